/*
 * Answers the filter's questions about the transport by asking the host through `Ask`. An answer
 * that fails leaves the zeros that each getter starts with. Tempo, meter and positions are asked
 * for at each call, while the loop and the bar's start are kept until `StartBlock` drops them.
 */
#include "rtas/RTASTransportInfo.h"

#include "rtas-library/effect/MIDINodeTable.h"

namespace QuarxExt::RTASPlugin {
namespace {

constexpr auto kAskTempo = &CHostMIDIHandle::CallHostMIDIOperation10;
constexpr auto kAskMeter = &CHostMIDIHandle::CallHostMIDIOperation11;
constexpr auto kAskPlaying = &CHostMIDIHandle::CallHostMIDIOperation12;
constexpr auto kAskTicks = &CHostMIDIHandle::CallHostMIDIOperation16;
constexpr auto kAskLoop = &CHostMIDIHandle::CallHostMIDIOperation17;
constexpr auto kAskCursorSample = &CHostMIDIHandle::CallHostMIDIOperation21;
constexpr auto kAskPlayingSample = &CHostMIDIHandle::CallHostMIDIOperation22;
constexpr auto kAskBarAndBeat = &CHostMIDIHandle::CallHostMIDIOperation27;

double ToQuarterNotes(int64_t ticks) {
    return static_cast<double>(ticks) / kTicksPerQuarterNote;
}

} // namespace

template <class Operation, class... Arguments>
bool CRTASTransportInfo::Ask(Operation operation, Arguments... arguments) const {
    // A null host counts as one that did not answer.
    return m_host && (m_host->*operation)(arguments...) == kNoError;
}

double CRTASTransportInfo::GetTempo() const {
    double tempo = 0;
    Ask(kAskTempo, &tempo);
    return tempo;
}

CRTASTransportInfo::SMeter CRTASTransportInfo::GetMeter() const {
    SMeter meter;
    Ask(kAskMeter, &meter.numerator, &meter.denominator);
    return meter;
}

bool CRTASTransportInfo::IsPlaying() const {
    uint8_t playing = 0;
    return Ask(kAskPlaying, &playing) && playing != 0;
}

int64_t CRTASTransportInfo::GetSamplePosition() const {
    int64_t sample = 0;
    // A stopped transport, or a host that does not tell whether it plays, gives the cursor's
    // position.
    Ask(IsPlaying() ? kAskPlayingSample : kAskCursorSample, &sample);
    return sample;
}

double CRTASTransportInfo::GetTimeInSeconds() const {
    // The rate is 0 until the first `StartBlock`. At 48000 Hz, sample 96000 is at 2 seconds.
    return m_sampleRate == 0 ? 0 : static_cast<double>(GetSamplePosition()) / m_sampleRate;
}

double CRTASTransportInfo::GetQuarterNotePosition() const {
    int64_t ticks = 0;
    Ask(kAskTicks, &ticks);
    return ToQuarterNotes(ticks);
}

const CRTASTransportInfo::SLoop& CRTASTransportInfo::GetLoop() const {
    if (!m_loop) {
        uint8_t looping = 0;
        int64_t start = 0;
        int64_t end = 0;
        // Without an answer the loop is off and runs from 0 to 0. That too is kept, so the host is
        // not asked again in this block.
        Ask(kAskLoop, &looping, &start, &end);
        m_loop = {looping != 0, ToQuarterNotes(start), ToQuarterNotes(end)};
    }
    return *m_loop;
}

double CRTASTransportInfo::GetBarStartPosition() const {
    if (!m_barStart)
        m_barStart = AskBarStart();
    return *m_barStart;
}

// Every beat counts as a quarter note, whatever the meter.
double CRTASTransportInfo::AskBarStart() const {
    int64_t ticks = 0;
    int32_t bar = 0;
    int32_t beat = 0;
    int64_t ticksSinceBeat = 0;
    if (!Ask(kAskTicks, &ticks) || !Ask(kAskBarAndBeat, &bar, &beat, &ticksSinceBeat, GetSamplePosition()))
        return 0;
    // Beats count from 1. On beat 3, 100 ticks after it began, the bar started 100 ticks and two
    // quarter notes ago.
    return ToQuarterNotes(ticks - ticksSinceBeat - (int64_t{beat} - 1) * kTicksPerQuarterNote);
}

} // namespace QuarxExt::RTASPlugin
