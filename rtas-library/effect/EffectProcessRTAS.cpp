#include "rtas-library/effect/EffectProcessRTAS.h"

#include "rtas-library/HostCalls.h"

namespace {

constexpr uint32_t kTooManyConnections = 1u << 30;

/// The table has `size` entries. Those beyond the slots are cleared only as far as an earlier block filled them, which
/// `filled` tracks.
inline void FillBuffers(float** buffers, int32_t size, int32_t& filled, void* const* slots, int32_t slotCount) {
    const int32_t count = std::clamp(slotCount, 0, size);
    for (int32_t i = 0; i < count; ++i)
        buffers[i] = slots[i] ? *static_cast<float* const*>(slots[i]) : nullptr;
    if (filled > count)
        std::fill(buffers + count, buffers + filled, nullptr);
    filled = count;
}

} // namespace

void CEffectProcessRTAS::Initialize() {
    CEffectProcess::Initialize();
    if (static_cast<uint32_t>(m_maxConnections) >= kTooManyConnections)
        throw std::bad_alloc();
    AllocateConnections(m_maxConnections);
    m_renderTables = std::make_unique<float*[]>(2 * static_cast<size_t>(m_maxConnections));
    m_renderTableSize = m_maxConnections;
    m_filledInputs = 0;
    m_filledOutputs = 0;
    m_initialized = true;
}

void CEffectProcessRTAS::SetMaxConnections(int32_t count) {
    if (!m_initialized)
        m_maxConnections = count;
}

Result CEffectProcessRTAS::CreateHostPlugIn(SHostPlugInDescription description) {
    return ActivateHostPlugIn(description, &RenderCallback, this);
}

int32_t CEffectProcessRTAS::GetHostBufferFrames() {
    int32_t frames = 0;
    const bool isKnown =
        HostHasFacility(kQueryVariableBuffers) && CallHost(&SHostLibrary::getBufferFrames, &frames) == kNoError;
    return isKnown && frames > 0 ? frames : kFixedBlockFrames;
}

void CEffectProcessRTAS::RenderCallback(void* const* words, const SRenderInfo* info) noexcept {
    const auto& record = *static_cast<const SConnectionRecord*>(words[kConnectionRecordWord]);
    static_cast<CEffectProcessRTAS*>(record.renderer)->Render(record, words + kFirstSlotWord, *info);
}

// On a cache line of its own start, as every block passes here.
[[gnu::aligned(64)]] void CEffectProcessRTAS::Render(const SConnectionRecord& record, void* const* slots,
                                                     const SRenderInfo& info) noexcept {
    m_connectionRecord = &record;
    m_renderInfo = &info;
    const int32_t inputs = record.layout.inputs + record.layout.hasExtraInput;
    // The tables are as long as each other, and empty before the process is initialised.
    const int32_t size = m_renderTableSize;
    float** const renderInputs = m_renderTables.get();
    float** const renderOutputs = renderInputs + size;
    FillBuffers(renderInputs, size, m_filledInputs, slots, inputs);
    FillBuffers(renderOutputs, size, m_filledOutputs, slots + inputs, record.layout.outputs);
    try {
        RenderAudio(renderInputs, renderOutputs, record.hasFrameCount ? info.frames : kFixedBlockFrames);
        // Set only where the idle step took it, which spares a steady stream of blocks a locked write each.
        if (!m_rendered.load(std::memory_order_relaxed))
            m_rendered = true;
    } catch (...) {
        auto* const failed = reinterpret_cast<float*>(uintptr_t{info.failedOutput});
        std::fill_n(renderOutputs, std::clamp(record.layout.outputs, 0, size), failed);
    }
}
