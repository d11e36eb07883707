// A synthesizer from the system's packages ("amsynth"), built as many plug-ins of other makers are: its programs
// are loaded over its parameters, its chunk is a text without a terminator, its programs have no indexed names, and
// its editor is made with GTK 2.
#include "hosting/vst/VSTHost.h"

#include "hosting/vst/Dispatch.h"
#include "hosting/vst/VSTPluginAdapter.h"
#include "tests/hosting/RecordedHostingLog.h"
#include "tests/hosting/vst/VSTTestSupport.h"

#include <gmock/gmock.h>

namespace Quarx::Audio::VSTHost {
namespace {

using Testing::CTestBlock;

constexpr const char* kSynth = "/usr/lib/vst/amsynth_vst.so";
constexpr double kSampleRate = 48000;
constexpr int kFrames = 512;
// Used as indexes without further checks. The first test shows that the synthesizer has more than
// 3 parameters and more than 128 programs.
constexpr int kProgram = 5;
constexpr int kEditedParam = 3;

std::unique_ptr<CVSTPluginAdapter> LoadSynth() {
    return Testing::LoadInstalledPlugin(kSynth, kSampleRate, kFrames);
}

// Copies the values, so that they can be compared after the adapter has changed or gone.
std::vector<double> ParamsOf(CVSTPluginAdapter& adapter) {
    std::vector<double> values;
    const auto& params = adapter.GetAudioProcessor().GetConstParams();
    for (int index = 0; index < params.GetCount(); ++index)
        values.push_back(params[index].GetValue());
    return values;
}

/// The samples of a note held for some blocks and then released.
std::vector<float> PlayNote(CVSTPluginAdapter& adapter) {
    auto& processor = adapter.GetAudioProcessor();
    const int channels = processor.GetProcessInfo().GetOutputs().GetCount();
    CTestBlock out(channels, kFrames);
    std::vector<float> sound;
    const auto note = Testing::MakeNotes({0}, 64);
    for (int block = 0; block < 8; ++block) {
        // The event goes with the first block only; passing it again would strike the note anew in
        // each block.
        processor.Process({.outputs = &out.Streams(), .frames = kFrames, .midiEvents = block == 0 ? &note : nullptr});
        // Each block is appended channel after channel, not interleaved. The result serves to
        // compare two performances and is no playable stream.
        for (int channel = 0; channel < channels; ++channel) {
            for (int frame = 0; frame < kFrames; ++frame)
                sound.push_back(out.At(channel, frame));
        }
    }
    return sound;
}

bool IsSilent(const std::vector<float>& sound) {
    return std::ranges::all_of(sound, [](float sample) { return sample == 0; });
}

TEST(InstalledSynth, HasChunksAndManyPrograms) {
    const auto adapter = LoadSynth();
    ASSERT_TRUE(adapter);
    EXPECT_EQ(adapter->GetProductInfo().GetCategory(), 7);
    EXPECT_GT(adapter->GetAudioProcessor().GetConstParams().GetCount(), kEditedParam);
    EXPECT_GT(adapter->GetPresets().GetCount(), 128);
}

/// A copy of the adapter's state in a new instance.
std::unique_ptr<CVSTPluginAdapter> Restore(const std::string& xml) {
    // A failed load gives null, which callers must check. A failed reading is reported here, but
    // the instance is still returned.
    auto restored = LoadSynth();
    if (restored) {
        EXPECT_TRUE(Testing::ReadXml(*restored, xml)) << xml;
    }
    return restored;
}

void ExpectNear(const std::vector<double>& values, const std::vector<double>& expected) {
    // Ends only this helper when the sizes differ, which protects the indexing below; the calling
    // test goes on.
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t index = 0; index < values.size(); ++index)
        EXPECT_NEAR(values[index], expected[index], 1e-5) << index;
}

TEST(InstalledSynth, ItsStateWithAnEditAfterAProgramChangeComesBackInANewInstance) {
    std::string xml;
    std::vector<double> saved;
    {
        const auto adapter = LoadSynth();
        ASSERT_TRUE(adapter);
        // The program must be applied before the edit, since it loads its own values over all
        // parameters and would wipe the edit out.
        ASSERT_TRUE(adapter->GetPresets()[kProgram].Apply());
        auto& edited = adapter->GetAudioProcessor().GetParams()[kEditedParam];
        // Moves to the other half of the range, so the edit differs from the program's value by at
        // least 0.375, far more than the tolerance: 0.4 becomes 0.875 and 0.6 becomes 0.125.
        edited.SetValue(edited.GetValue() < 0.5 ? 0.875 : 0.125);
        saved = ParamsOf(*adapter);
        xml = Testing::ToXml(*adapter);
    }
    const auto restored = Restore(xml);
    ASSERT_TRUE(restored);
    // The plug-in writes its values as texts of six digits.
    ExpectNear(ParamsOf(*restored), saved);
    // The program number comes back too, even though the parameters no longer match that program.
    EXPECT_EQ(Dispatch(restored->GetEffect(), Platform::VST::effGetProgram), kProgram);

    // The first trip rounded the values to text. The second starts from values that are already
    // rounded, so here exact equality can be asked for.
    const auto again = Restore(Testing::ToXml(*restored));
    ASSERT_TRUE(again);
    EXPECT_EQ(ParamsOf(*again), ParamsOf(*restored));
    const std::vector<float> sound = PlayNote(*restored);
    EXPECT_FALSE(IsSilent(sound));
    // Both instances have just been restored and have played nothing before, so they start from
    // the same state.
    EXPECT_EQ(PlayNote(*again), sound) << "the same sound, bit for bit";
}

TEST(InstalledSynth, ProgramNamesAreReadWithoutChangingTheSound) {
    const auto adapter = LoadSynth();
    ASSERT_TRUE(adapter);
    // The raw effect lets the test ask the plug-in directly and compare its answers with what the
    // adapter says.
    AEffect* const effect = adapter->GetEffect();
    ASSERT_TRUE(adapter->GetPresets()[kProgram].Apply());
    auto& edited = adapter->GetAudioProcessor().GetParams()[kEditedParam];
    edited.SetValue(edited.GetValue() < 0.5 ? 0.875 : 0.125);
    const std::vector<double> before = ParamsOf(*adapter);

    auto& presets = adapter->GetPresets();
    // Takes in the current program and one beyond the first 128.
    for (const int index : {0, 1, kProgram, 130}) {
        // Read while kProgram is current and copied before the program changes below. The plug-in
        // names only its current program, so checking the name requires switching to it.
        const std::string name = presets[index].GetName();
        EXPECT_FALSE(name.empty()) << index;
        Dispatch(effect, Platform::VST::effSetProgram, 0, index);
        EXPECT_EQ(name, AskText(effect, Platform::VST::effGetProgramName, 0, kProgramNameSize).c_str()) << index;
        // Going back loads the program over the parameters again, so the next line has to repeat
        // the edit. Without it the last comparison would fail because of the test's own steps.
        Dispatch(effect, Platform::VST::effSetProgram, 0, kProgram);
        adapter->GetAudioProcessor().GetParams()[kEditedParam].SetValue(before[kEditedParam]);
    }
    // These names are read after the last repair of the state, so a reading that switched programs
    // would show in the two checks that follow.
    EXPECT_STRNE(presets[0].GetName(), presets[1].GetName());
    EXPECT_EQ(Dispatch(effect, Platform::VST::effGetProgram), kProgram);
    EXPECT_EQ(ParamsOf(*adapter), before) << "the edit made after the program change stays";
}

TEST(InstalledSynth, HasNoEditorSinceItsEditorIsMadeWithGTK2AndTheLogSaysWhy) {
    // Created before the synthesizer is loaded, so that every line written from then on is caught;
    // exactly one is expected.
    const Testing::CRecordedHostingLog log;
    const auto adapter = LoadSynth();
    ASSERT_TRUE(adapter);
    // The plug-in does claim an editor, so the null below is the host's decision.
    EXPECT_TRUE(adapter->GetEffect()->flags & Platform::VST::effFlagsHasEditor);
    EXPECT_EQ(adapter->GetEditor(), nullptr);
    EXPECT_THAT(log.GetLines(), testing::ElementsAre(std::string("Warning: \"amsynth\" (") + kSynth +
                                                     "): its editor is made with GTK 2 (libgtk-x11-2.0.so.0), which "
                                                     "cannot run beside this program's GTK 3, so the plug-in is "
                                                     "hosted without it."));
}

} // namespace
} // namespace Quarx::Audio::VSTHost
