#pragma once

#include <cstdint>

namespace Quarx::Audio::DSP {

enum ESMPTEFrameRate : int {
    kSMPTENone,
    kSMPTE24,
    kSMPTE25,
    kSMPTE2997,
    kSMPTE2997Drop,
    kSMPTE30,
    kSMPTE30Drop,
    kSMPTE23976,
    kSMPTE24976,
    kSMPTE5994,
    kSMPTE60
};

/// [audio] Where the host's transport stands at the start of a block, valid during that block only.
/// What the host does not tell is 0 or false.
class ITransportInfo {
public:
    virtual ~ITransportInfo() = default;

    /// In beats per minute.
    virtual double GetTempo() const = 0;
    virtual int GetTimeSignatureNumerator() const = 0;
    virtual int GetTimeSignatureDenominator() const = 0;

    virtual bool IsPlaying() const = 0;
    virtual bool IsLooping() const = 0;
    virtual bool IsRecording() const = 0;

    virtual int64_t GetSamplePosition() const = 0;
    virtual double GetTimeInSeconds() const = 0;

    /// All four in quarter notes.
    virtual double GetQuarterNotePosition() const = 0;
    virtual double GetBarStartPosition() const = 0;
    virtual double GetLoopStartPosition() const = 0;
    virtual double GetLoopEndPosition() const = 0;

    /// One of `ESMPTEFrameRate`.
    virtual int GetSMPTEFrameRate() const = 0;
    /// In SMPTE frames.
    virtual double GetSMPTEOffset() const = 0;
};

} // namespace Quarx::Audio::DSP
