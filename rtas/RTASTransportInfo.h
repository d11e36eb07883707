#pragma once

#include "audio/TransportInfo.h"

#include <optional>

class CHostMIDIHandle;

namespace QuarxExt::RTASPlugin {

/// The host's transport, block by block. The loop and the bar are asked for once a block at most.
class CRTASTransportInfo final : public Quarx::Audio::DSP::ITransportInfo {
public:
    /// The handle is borrowed and may be null.
    explicit CRTASTransportInfo(const CHostMIDIHandle* host) : m_host(host) {}

    /// Before each block, which asks the host anew; the rate is in Hz. Inline, as every block calls it.
    void StartBlock(double sampleRate) {
        m_sampleRate = sampleRate;
        m_loop.reset();
        m_barStart.reset();
    }

    double GetTempo() const override;
    int GetTimeSignatureNumerator() const override { return GetMeter().numerator; }
    int GetTimeSignatureDenominator() const override { return GetMeter().denominator; }

    bool IsPlaying() const override;
    bool IsLooping() const override { return GetLoop().isOn; }
    bool IsRecording() const override { return false; }

    int64_t GetSamplePosition() const override;
    double GetTimeInSeconds() const override;

    double GetQuarterNotePosition() const override;
    double GetBarStartPosition() const override;
    double GetLoopStartPosition() const override { return GetLoop().start; }
    double GetLoopEndPosition() const override { return GetLoop().end; }

    int GetSMPTEFrameRate() const override { return Quarx::Audio::DSP::kSMPTENone; }
    double GetSMPTEOffset() const override { return 0; }

private:
    struct SMeter {
        int32_t numerator = 0;
        int32_t denominator = 0;
    };

    struct SLoop {
        bool isOn;
        double start;
        double end;
    };

    /// False when the host did not answer, which leaves the arguments untouched.
    template <class Operation, class... Arguments>
    bool Ask(Operation operation, Arguments... arguments) const;

    SMeter GetMeter() const;
    const SLoop& GetLoop() const;
    double AskBarStart() const;

    const CHostMIDIHandle* m_host;
    double m_sampleRate = 0;
    mutable std::optional<SLoop> m_loop;
    mutable std::optional<double> m_barStart;
};

} // namespace QuarxExt::RTASPlugin
