#include "tests/hosting/vst3/TestModuleFixture.h"

#include "foundation/system/Modules.h"
#include "tests/audio/Signals.h"

namespace Quarx::Testing::VST3 {

CTestBundle::CTestBundle() {
    m_path = m_folder.Path(".vst3/Test.vst3");
    const std::string library = m_folder.Write(".vst3/Test.vst3/Contents/x86_64-linux/Test.so",
                                               ReadFile(BuildPath("lib/libvst3_test_module.so")));
    m_library = System::OpenLibrary(library.c_str());
    auto getProbe = reinterpret_cast<GetTestProbeFunction>(System::GetLibrarySymbol(m_library, "GetTestProbe"));
    if (getProbe)
        m_probe = getProbe();
    EXPECT_TRUE(m_probe) << library;
}

CTestBundle::~CTestBundle() = default;

std::unique_ptr<Audio::VST3Host::CVST3PluginAdapter> CTestBundle::Load(const Steinberg::FUID& id) const {
    return Audio::VST3Host::InstantiateVST3Plugin(m_path.c_str(), id);
}

void Render(Audio::Plugin::IAudioProcessor& processor, const std::vector<float>& inputs, int outputCount, int frames,
            SBlock& block, const Audio::MIDI::IConstMIDIEvents* events) {
    Channels inputChannels;
    for (float value : inputs)
        inputChannels.emplace_back(frames, value);
    SBuffers in(inputChannels);
    SBuffers out(Channels(outputCount, Samples(frames, -99.0f)));
    Audio::DSP::ProcessContext context{.inputs = &in.streams,
                                       .outputs = &out.streams,
                                       .frames = frames,
                                       .midiEvents = events,
                                       .midiTarget = &block.midiOut};
    processor.Process(context);
    block.outputs = out.channels;
}

Audio::MIDI::CMIDIEvent MakeNoteOn(int channel, int note, int velocity, double time) {
    Audio::MIDI::CMIDIEvent event;
    event.SetLength(3);
    event.GetData()[0] = static_cast<uint8_t>(0x90 | (channel - 1));
    event.GetData()[1] = static_cast<uint8_t>(note);
    event.GetData()[2] = static_cast<uint8_t>(velocity);
    event.SetTime(time);
    return event;
}

} // namespace Quarx::Testing::VST3
