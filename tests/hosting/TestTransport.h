/*
 * Answers a transport's queries from public fields, so that a test writes a field and the next
 * query returns it. Looping, recording, the bar and loop positions, the time in seconds and the
 * SMPTE values are fixed and follow no field.
 */
#pragma once

#include "audio/TransportInfo.h"

namespace Quarx::Testing {

/// A transport whose every answer a test may set.
class CTestTransport : public Audio::DSP::ITransportInfo {
public:
    double GetTempo() const override { return tempo; }
    int GetTimeSignatureNumerator() const override { return numerator; }
    int GetTimeSignatureDenominator() const override { return denominator; }
    bool IsPlaying() const override { return playing; }
    bool IsLooping() const override { return false; }
    bool IsRecording() const override { return false; }
    int64_t GetSamplePosition() const override { return samplePosition; }
    double GetTimeInSeconds() const override { return 0.1; }
    double GetQuarterNotePosition() const override { return quarterNotes; }
    double GetBarStartPosition() const override { return 0; }
    double GetLoopStartPosition() const override { return 0; }
    double GetLoopEndPosition() const override { return 0; }
    int GetSMPTEFrameRate() const override { return Audio::DSP::kSMPTE25; }
    double GetSMPTEOffset() const override { return 1.5; }

    double tempo = 0;
    int numerator = 0;
    int denominator = 0;
    bool playing = false;
    // At 48 kHz, 4800 samples are the 0.1 seconds that GetTimeInSeconds returns; setting another
    // position leaves the seconds at 0.1.
    int64_t samplePosition = 4800;
    double quarterNotes = 2.5;
};

} // namespace Quarx::Testing
