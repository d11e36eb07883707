#include "rtas-library/effect/EffectProcessRTAS.h"

#include "rtas-library/HostCalls.h"

namespace {

constexpr uint32_t kTooManyConnections = 1u << 30;

void FillBuffers(std::vector<float*>& buffers, void* const* slots, int32_t slotCount) {
    std::ranges::fill(buffers, nullptr);
    for (ptrdiff_t i = 0; i < std::min<ptrdiff_t>(slotCount, std::ssize(buffers)); ++i) {
        if (slots[i])
            buffers[i] = *static_cast<float* const*>(slots[i]);
    }
}

} // namespace

void CEffectProcessRTAS::Initialize() {
    CEffectProcess::Initialize();
    if (static_cast<uint32_t>(m_maxConnections) >= kTooManyConnections)
        throw std::bad_alloc();
    AllocateConnections(m_maxConnections);
    m_renderInputs.assign(m_maxConnections, nullptr);
    m_renderOutputs.assign(m_maxConnections, nullptr);
    m_initialized = true;
}

void CEffectProcessRTAS::SetMaxConnections(int32_t count) {
    if (!m_initialized)
        m_maxConnections = count;
}

Result CEffectProcessRTAS::CreateHostPlugIn(SHostPlugInDescription description) {
    return ActivateHostPlugIn(description, &RenderCallback);
}

int32_t CEffectProcessRTAS::GetHostBufferFrames() {
    int32_t frames = 0;
    const bool isKnown =
        HostHasFacility(kQueryVariableBuffers) && CallHost(&SHostLibrary::getBufferFrames, &frames) == kNoError;
    return isKnown && frames > 0 ? frames : kFixedBlockFrames;
}

void CEffectProcessRTAS::RenderCallback(void* const* words, const SRenderInfo* info) noexcept {
    const auto& record = *static_cast<const SConnectionRecord*>(words[kConnectionRecordWord]);
    if (auto* process = dynamic_cast<CEffectProcessRTAS*>(record.process))
        process->Render(record, words + kFirstSlotWord, *info);
}

void CEffectProcessRTAS::Render(const SConnectionRecord& record, void* const* slots, const SRenderInfo& info) noexcept {
    m_connectionRecord = &record;
    m_renderInfo = &info;
    const int32_t inputs = record.layout.inputs + record.layout.hasExtraInput;
    FillBuffers(m_renderInputs, slots, inputs);
    FillBuffers(m_renderOutputs, slots + inputs, record.layout.outputs);
    try {
        RenderAudio(m_renderInputs.data(), m_renderOutputs.data(),
                    record.hasFrameCount ? info.frames : kFixedBlockFrames);
        m_rendered = true;
    } catch (...) {
        auto* const failed = reinterpret_cast<float*>(uintptr_t{info.failedOutput});
        std::fill_n(m_renderOutputs.begin(), std::min(record.layout.outputs, m_maxConnections), failed);
    }
}
