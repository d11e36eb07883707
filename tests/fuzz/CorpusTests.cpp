#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/support/main/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace Quarx::Fuzzing {

void PrintTo(const SFuzzTarget& target, std::ostream* out) {
    *out << target.name;
}

namespace {

// Each kept input once made a reader crash, hang, leak or overrun, or is a seed that reaches deep into it. Under the
// sanitizers any of those faults fails the test.
class FuzzCorpus : public testing::TestWithParam<SFuzzTarget> {};

std::vector<std::filesystem::path> KeptInputs(std::string_view target) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(Testing::SourcePath("tests/fuzz/corpus/" + std::string(target))))
        files.push_back(entry.path());
    std::ranges::sort(files);
    return files;
}

TEST_P(FuzzCorpus, EveryKeptInputIsReadSafely) {
    const std::vector<std::filesystem::path> files = KeptInputs(GetParam().name);
    EXPECT_FALSE(files.empty());
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string bytes = Testing::ReadFile(file.string());
        GetParam().run({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, testing::ValuesIn(GetFuzzTargets().begin(), GetFuzzTargets().end()),
                         [](const auto& info) {
                             std::string name(info.param.name);
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
} // namespace Quarx::Fuzzing
