#include "gui/macos/HostWindows.h"
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

// The platform's query, as the linker names it; this program's link sends every call of it to `CountedQuery`.
#define QUARX_QUERY_SYMBOL                                                                                             \
    "_ZNK5Quarx8Platform12CApplication21GetProcessInformationESt17basic_string_viewIcSt11char_traitsIcEE"

namespace Quarx::Testing {
namespace {

int asks = 0;

} // namespace

std::optional<int32_t> RealQuery(const Platform::CApplication* application,
                                 std::string_view key) asm("__real_" QUARX_QUERY_SYMBOL);
// The query is a const member function, whose object arrives as the first argument, so a free
// function taking the application pointer can replace it.
std::optional<int32_t> CountedQuery(const Platform::CApplication* application,
                                    std::string_view key) asm("__wrap_" QUARX_QUERY_SYMBOL);

std::optional<int32_t> CountedQuery(const Platform::CApplication* application, std::string_view key) {
    ++asks;
    return RealQuery(application, key);
}

namespace {

TEST(ProcessFlavor, IsAskedOfThePlatformOnlyUntilItIsKnown) {
    const int flavor = GUI::GetProcessFlavor();
    ASSERT_NE(flavor, -1);
    // The first call may have asked, so counting starts only after it.
    asks = 0;
    EXPECT_EQ(GUI::GetProcessFlavor(), flavor);
    EXPECT_EQ(GUI::GetProcessFlavorKind(), 2);
    EXPECT_EQ(asks, 0);
}

} // namespace
} // namespace Quarx::Testing
