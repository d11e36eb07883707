#pragma once

#include "rtas-library/LibraryTypes.h"

#include <atomic>
#include <memory>
#include <span>
#include <vector>

class CProcess;

/// Peaks are held apart for each reader, so that neither takes them from the other.
enum class EMeterReader { kHost = 101, kView = 105 };

/// Holds the highest level since a reader last looked.
class CProcessMeter {
public:
    explicit CProcessMeter(uint8_t kind) : m_kind(kind) {}

    uint8_t GetKind() const { return m_kind; }

    /// [audio] The level runs from 0 to `kMaxHostValue`.
    void Report(int32_t level, bool clipped);

private:
    friend class CProcessMeters;

    struct SHold {
        std::atomic<int32_t> peak = 0;
        std::atomic<bool> clipped = false;
        int32_t shown = 0;
        bool rendered = false;
    };

    SHold& GetHold(EMeterReader reader) { return m_holds[reader == EMeterReader::kView]; }

    uint8_t m_kind;
    std::array<SHold, 2> m_holds;
};

/// [main] The meters of a process. Indexes count from 1.
class CProcessMeters {
public:
    static constexpr int32_t kAllMeters = -1;

    void Attach(CProcess& process) { m_process = &process; }
    void Add(std::unique_ptr<CProcessMeter> meter) { m_meters.push_back(std::move(meter)); }
    int32_t GetCount() const { return static_cast<int32_t>(m_meters.size()); }

    /// Null for a bad index.
    CProcessMeter* Get(int32_t index) const;
    int32_t CountMetersOfKind(uint8_t kind) const;

    /// The meter's index; 0 when there are fewer than `n` of the kind.
    int32_t FindNthMeterOfKind(uint8_t kind, int32_t n) const;

    /// Reads all meters, or that of the index, into the arrays; the one also into `value`, when given. A real-time
    /// process that has not rendered since the last reading shows that reading again. Clip flags stay until a reset.
    void Update(EMeterReader reader, std::span<int32_t> values, std::span<uint8_t> clips, int32_t index, int32_t* value,
                bool reset);

private:
    void NoteRenderedBlocks();

    CProcess* m_process = nullptr;
    std::vector<std::unique_ptr<CProcessMeter>> m_meters;
};
