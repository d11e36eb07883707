#pragma once

#include "audio/midi/MIDIEvent.h"
#include "audio/streams/AudioStreams.h"
#include "foundation/core/Collection.h"
#include "foundation/system/Modules.h"
#include "hosting/vst/VSTHost.h"
#include "hosting/vst/VSTPluginAdapter.h"
#include "tests/hosting/vst/plugin/TestPluginControl.h"
#include "tests/support/XmlText.h"
#include "tests/support/main/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Quarx::Testing {

/// The shared object of the test plug-in.
inline const char* TestPluginPath() {
    return QUARX_TEST_VST_PLUGIN;
}

/// What steers the test plug-in and what it saw; the same for every file that links to its shared object.
inline TestPluginControl& TestPlugin() {
    static TestPluginControl* const control = [] {
        Platform::CBundle* const bundle = System::LoadBundle(TestPluginPath());
        auto* const get =
            reinterpret_cast<TestPluginGetControlProc>(System::GetBundleFunction(bundle, "TestPluginGetControl"));
        System::ReleaseBundle(bundle);
        return get();
    }();
    return *control;
}

/// A folder "<name>.vst" that holds the test plug-in as a plug-in of its own.
inline std::string MakeTestBundle(const CTemporaryFolder& folder, const std::string& name) {
    const std::string bundle = folder.Path(name + ".vst");
    const std::string binaries = bundle + "/Contents/x86_64-linux";
    std::filesystem::create_directories(binaries);
    const std::string stem = std::filesystem::path(name).filename();
    std::filesystem::create_symlink(TestPluginPath(), binaries + "/" + stem + ".so");
    return bundle;
}

/// A plug-in of the system's packages, loaded and set up for blocks of at most `frames` at the rate; null, with a
/// failure, when it does not load.
inline std::unique_ptr<Audio::VSTHost::CVSTPluginAdapter> LoadInstalledPlugin(const std::string& path,
                                                                              double sampleRate, int frames) {
    auto adapter = Audio::VSTHost::InstantiateVSTPlugin(path.c_str(), 0);
    EXPECT_TRUE(adapter) << path;
    if (adapter)
        adapter->GetAudioProcessor().Init(sampleRate, {.maxBlockSize = frames});
    return adapter;
}

/// Starts every test with the plug-in's default settings and an empty record of its calls.
class CTestPluginTest : public ::testing::Test {
protected:
    void SetUp() override { TestPlugin().Reset(); }

    static TestPluginSettings& Settings() { return TestPlugin().settings; }

    static std::unique_ptr<Audio::VSTHost::CVSTPluginAdapter> Load(std::int32_t shellID = 0) {
        auto adapter = Audio::VSTHost::InstantiateVSTPlugin(TestPluginPath(), shellID);
        EXPECT_TRUE(adapter);
        return adapter;
    }

    /// Calls the host as the plug-in of that adapter would.
    static Platform::VST::VstIntPtr CallHost(std::int32_t opcode, std::int32_t index = 0,
                                             Platform::VST::VstIntPtr value = 0, void* ptr = nullptr) {
        return Audio::VSTHost::VSTHostCallback(TestPlugin().lastEffect, opcode, index, value, ptr, 0);
    }

    /// The calls since the last time, with spaces between.
    static std::string TakeCalls() {
        std::string text;
        for (const std::string& call : std::exchange(TestPlugin().calls, {}))
            text += (text.empty() ? "" : " ") + call;
        return text;
    }
};

/// The channels of one block, side by side or interleaved in one buffer.
class CTestBlock {
public:
    CTestBlock(int channels, int frames, bool interleaved = false)
        : m_frames(frames), m_stride(interleaved ? channels : 1),
          m_samples(static_cast<std::size_t>(channels * frames)), m_streams(channels) {
        m_records.reserve(static_cast<std::size_t>(channels));
        for (int channel = 0; channel < channels; ++channel) {
            const int offset = interleaved ? channel : channel * frames;
            m_records.emplace_back(m_samples.data(), frames * m_stride, offset, m_stride);
        }
        m_streams = Audio::DSP::CAudioStreams(channels, m_records.data(), false);
    }
    CTestBlock(const CTestBlock&) = delete;
    CTestBlock& operator=(const CTestBlock&) = delete;

    Audio::DSP::IAudioStreams& Streams() { return m_streams; }
    float& At(int channel, int frame) {
        const int offset = m_stride == 1 ? channel * m_frames + frame : frame * m_stride + channel;
        return m_samples[static_cast<std::size_t>(offset)];
    }
    /// Frame i of channel c holds c + 1 + i / 1000.
    CTestBlock& FillRamp() {
        for (int channel = 0; channel < Channels(); ++channel) {
            for (int frame = 0; frame < m_frames; ++frame)
                At(channel, frame) = static_cast<float>(channel + 1) + static_cast<float>(frame) / 1000;
        }
        return *this;
    }
    int Channels() const { return static_cast<int>(m_records.size()); }
    int Frames() const { return m_frames; }

private:
    int m_frames;
    int m_stride;
    std::vector<float> m_samples;
    std::vector<Audio::DSP::CAudioStream> m_records;
    Audio::DSP::CAudioStreams m_streams;
};

/// A list of note-ons at the given times.
inline CoreUtilities::TDynamicCollection<Audio::MIDI::CMIDIEvent, Audio::MIDI::IConstMIDIEvent>
MakeNotes(std::initializer_list<double> times, std::uint8_t note = 60) {
    CoreUtilities::TDynamicCollection<Audio::MIDI::CMIDIEvent, Audio::MIDI::IConstMIDIEvent> events;
    for (const double time : times) {
        Audio::MIDI::CMIDIEvent& event = events.Append({});
        event.GetData()[0] = 0x90;
        event.GetData()[1] = note;
        event.GetData()[2] = 100;
        event.SetTime(time);
    }
    return events;
}

/// Keeps the times of what it is sent.
class CMIDIRecorder : public Audio::MIDI::IMIDITarget {
public:
    bool SendEvent(const Audio::MIDI::IConstMIDIEvent& event) override {
        times.push_back(event.GetTime());
        statuses.push_back(event.GetData()[0]);
        return true;
    }
    bool SendEvents(const Audio::MIDI::IConstMIDIEvents& events) override {
        for (const auto& event : events)
            SendEvent(event);
        return true;
    }

    std::vector<double> times;
    std::vector<int> statuses;
};

} // namespace Quarx::Testing
