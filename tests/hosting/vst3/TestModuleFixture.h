#pragma once

#include "audio/midi/MIDIEvent.h"
#include "hosting/processing/BufferMIDITarget.h"
#include "hosting/vst3/VST3Module.h"
#include "hosting/vst3/VST3PluginAdapter.h"
#include "tests/hosting/vst3/module/TestProbe.h"
#include "tests/support/main/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Quarx::Testing::VST3 {

/// A copy of the test module in a bundle of its own, with its probe. The bundle lies in the plug-in folder ".vst3" of
/// a home of its own, from which documents may load it while that is the user's home.
class CTestBundle {
public:
    CTestBundle();
    ~CTestBundle();

    const std::string& GetPath() const { return m_path; }
    const std::string& GetHome() const { return m_folder.Path(); }
    Probe& GetProbe() const { return *m_probe; }

    /// The test module's first audio class, loaded with the probe's settings.
    std::unique_ptr<Audio::VST3Host::CVST3PluginAdapter> Load(const Steinberg::FUID& id = kEffectClass) const;

private:
    CTemporaryFolder m_folder;
    std::string m_path;
    void* m_library = nullptr;
    Probe* m_probe = nullptr;
};

/// A test with its own copy of the test module.
class CTestModuleTest : public testing::Test {
protected:
    CTestBundle bundle;
    Probe& probe = bundle.GetProbe();
};

/// One block through a processor: given inputs, outputs of the same length, events in and out.
struct SBlock {
    std::vector<std::vector<float>> outputs;
    Audio::MIDI::CBufferMIDITarget midiOut{256};
};

/// Renders `frames` frames of constant inputs, one value per channel, into `outputCount` outputs.
void Render(Audio::Plugin::IAudioProcessor& processor, const std::vector<float>& inputs, int outputCount, int frames,
            SBlock& block, const Audio::MIDI::IConstMIDIEvents* events = nullptr);

/// A note-on on the channel (1 to 16) at the frame.
Audio::MIDI::CMIDIEvent MakeNoteOn(int channel, int note, int velocity, double time);

} // namespace Quarx::Testing::VST3
