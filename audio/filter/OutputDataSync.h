#pragma once

#include <atomic>
#include <cstdint>

namespace Quarx::Audio::DSP {

/// Says when a filter's outputs are due to be published.
class IOutputDataSync {
public:
    virtual ~IOutputDataSync() = default;

    /// Stays true until `Reset`, which starts the next period.
    virtual bool IsTimeToOutput() const = 0;
    virtual void Reset() = 0;

    /// In outputs per second.
    virtual void SetRefreshRate(double rate) = 0;
    virtual double GetRefreshRate() const = 0;

    virtual void SetSampleRate(double sampleRate) = 0;
};

/// [any] Counts frames up to sample rate / refresh rate, and never waits. Only its owner advances and resets it, which
/// spares every block a locked addition.
class COutputDataSync : public virtual IOutputDataSync {
public:
    static constexpr double kDefaultRefreshRate = 50;
    static constexpr double kDefaultSampleRate = 44100;

    /// [owner]
    void Advance(int frames) {
        m_frames.store(m_frames.load(std::memory_order_relaxed) + frames, std::memory_order_relaxed);
    }

    bool IsTimeToOutput() const override { return static_cast<double>(m_frames) * m_refreshRate >= m_sampleRate; }
    /// [owner]
    void Reset() override { m_frames = 0; }
    void SetRefreshRate(double rate) override { m_refreshRate = rate; }
    double GetRefreshRate() const override { return m_refreshRate; }
    void SetSampleRate(double sampleRate) override { m_sampleRate = sampleRate; }

private:
    std::atomic<int64_t> m_frames = 0;
    std::atomic<double> m_refreshRate = kDefaultRefreshRate;
    std::atomic<double> m_sampleRate = kDefaultSampleRate;
};

} // namespace Quarx::Audio::DSP
