#include "audio/layout/ProcessInfo.h"
#include "hosting/vst3/VST3Module.h"
#include "hosting/vst3/VST3PluginAdapter.h"
#include "tests/audio/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Quarx;
using namespace Quarx::Audio::VST3Host;

namespace {

std::string ZamBundle(const char* name) {
    return std::string("/usr/lib/vst3/") + name + ".vst3";
}

} // namespace

TEST(RealModules, SmokeTest) {
    const auto classes = EnumerateVST3Bundle(ZamBundle("ZamEQ2").c_str());
    ASSERT_EQ(classes.size(), 1u);
    EXPECT_STREQ(classes[0].name, "ZamEQ2");
    auto plugin = InstantiateVST3Plugin(ZamBundle("ZamEQ2").c_str(), classes[0].classId);
    ASSERT_TRUE(plugin);
    auto& processor = plugin->GetAudioProcessor();
    auto& params = processor.GetParams();
    for (int i = 0; i < params.GetCount(); ++i)
        printf("%d %s %g [%g..%g] %s\n", i, params[i].GetInfo().GetName(), params[i].GetValue(),
               params[i].GetInfo().GetMin(), params[i].GetInfo().GetMax(), params[i].GetInfo().GetUnit());
    const auto& info = processor.GetProcessInfo();
    printf("configs %d in %d out %d\n", info.GetSupportedConfigurations().GetCount(), info.GetInputs().GetCount(),
           info.GetOutputs().GetCount());
    processor.Init(48000, {.maxBlockSize = 512});
    Testing::SBuffers in(Testing::Channels(2, Testing::Samples(512, 0.5f)));
    Testing::SBuffers out(Testing::Channels(2, Testing::Samples(512, 0.0f)));
    Audio::DSP::ProcessContext context{.inputs = &in.streams, .outputs = &out.streams, .frames = 512};
    processor.Process(context);
    printf("out %g %g\n", out.channels[0][511], out.channels[1][511]);
}
