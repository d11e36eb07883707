#pragma once

#include "audio/streams/AudioStreams.h"
#include "plugin/AudioPluginFromCore.h"
#include "tests/support/plugin/TestFilter.h"
#include "tests/support/plugin/TestGUI.h"
#include "tests/support/system/ManualTimerProvider.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace Quarx::Testing {

/// The test filter with the test editor.
Audio::Plugin::CAudioPluginDescriptor MakeTestDescriptor(STestFilterOptions options = {});

/// A connected stereo plug-in at 48 kHz, with a small host around it.
class CTestInstance : private Audio::MIDI::IMIDITarget {
public:
    static constexpr double kSampleRate = 48000;
    static constexpr int kMaxFrames = 4096;

    /// One output period at the usual refresh rate.
    static constexpr int kPeriodFrames = 960;

    using MIDIBytes = std::array<int, 3>;
    enum class ETimers { kManual, kOwnThread };

    explicit CTestInstance(Audio::Plugin::CAudioPluginDescriptor descriptor = MakeTestDescriptor(),
                           ETimers timers = ETimers::kManual);
    ~CTestInstance() override;

    /// Runs the periodic work, unless that has its own thread.
    CManualTimerProvider& Timers() { return m_timers; }

    Audio::Plugin::CAudioPluginFromCore& Plugin() { return m_plugin; }
    Audio::Plugin::CAudioPluginInternals& Core() { return m_plugin.GetCore(); }
    const Audio::Plugin::IPluginGUIConnections& Connections() { return Core().GetConnections(); }

    /// By the filter's index, which does not count the bypass.
    DataModel::ICaptureParam& Param(int index);

    /// These two are for an instance of the test descriptor.
    const CTestFilter::SSeen& Seen() { return dynamic_cast<CTestFilter&>(Core().GetFilter()).GetSeen(); }
    CTestGUI& GUI() { return dynamic_cast<CTestGUI&>(*Core().GetGUI()); }

    /// One block of constant samples; answers the last one of the left output. Allocates nothing.
    float Render(float left, float right, int frames = kPeriodFrames, std::initializer_list<MIDIBytes> midi = {});

    /// What the plug-in sent since the last call.
    std::vector<MIDIBytes> TakeSentMIDI();

    std::string SaveState();
    bool LoadState(const std::string& text);

private:
    static constexpr int kMaxEvents = 64;

    bool SendEvent(const Audio::MIDI::IConstMIDIEvent& event) override;
    bool SendEvents(const Audio::MIDI::IConstMIDIEvents& events) override;

    CManualTimerProvider m_timers;
    Audio::Plugin::CAudioPluginFromCore m_plugin;
    std::vector<float> m_left = std::vector<float>(kMaxFrames);
    std::vector<float> m_right = std::vector<float>(kMaxFrames);
    Audio::DSP::CAudioStreams m_inputs{2};
    Audio::DSP::CAudioStreams m_outputs{2};
    CoreUtilities::TDynamicCollection<Audio::MIDI::CMIDIEvent, Audio::MIDI::IConstMIDIEvent> m_events{kMaxEvents};
    std::vector<MIDIBytes> m_sent;
};

} // namespace Quarx::Testing
