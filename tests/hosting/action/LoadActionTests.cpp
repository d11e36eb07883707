#include "hosting/action/PluginEditorWindow.h"
#include "tests/hosting/action/HostingProduct.h"

namespace Quarx::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct LoadAction : SHostingTest {};

TEST_F(LoadAction, AnEmptySlotOffersLoadingAndPasting) {
    auto instance = Open();
    ASSERT_THAT(TakeAlerts(), IsEmpty());
    EXPECT_EQ(Text(*instance, "slot1.name"), "No Plug-in");
    EXPECT_EQ(Value(*instance, "slot1.loaded"), 0);
    EXPECT_EQ(MenuOf(*instance, "Slot1"), "Load VST..., (Paste), (Paste with Map), -, *Track Undo");
}

} // namespace
} // namespace Quarx::Testing
