#pragma once

#include "rtas-library/effect/ConnectedEffectProcess.h"

/// An effect that the host's real-time engine renders block by block.
class CEffectProcessRTAS : public CConnectedEffectProcess {
public:
    void Initialize() override;

    /// The size of the tables of connections and of buffers. Ignored once the process is initialised.
    virtual void SetMaxConnections(int32_t count);
    int32_t GetMaxConnections() const { return m_maxConnections; }

    Result CreateHostPlugIn(SHostPlugInDescription description) override;

    /// The most frames that a block has.
    static int32_t GetHostBufferFrames();

protected:
    /// [audio] Both tables have `GetMaxConnections` entries: the side-chain follows the main inputs, the auxiliary
    /// stems the main outputs. An entry is null when nothing is connected there; such an input is silent, and such an
    /// output is not wanted. Whatever this throws ends the block and no more.
    virtual void RenderAudio(float** inputs, float** outputs, int32_t frames) = 0;

    /// [audio] Those of the block being rendered; null before the first.
    const SRenderInfo* GetRenderInfo() const { return m_renderInfo; }

    Result AdjustProcessString(char*) override { return kNoError; }

private:
    static void RenderCallback(void* const* words, const SRenderInfo* info) noexcept;
    void Render(const SConnectionRecord& record, void* const* slots, const SRenderInfo& info) noexcept;

    // What a block reads and writes comes first, together.
    const SConnectionRecord* m_connectionRecord = nullptr;
    const SRenderInfo* m_renderInfo = nullptr;
    /// The render inputs, then as many render outputs, in one allocation; null before the process is initialised.
    std::unique_ptr<float*[]> m_renderTables;
    /// The length of each render table, 0 before the process is initialised.
    int32_t m_renderTableSize = 0;
    int32_t m_filledInputs = 0;
    int32_t m_filledOutputs = 0;
    bool m_initialized = false;
    int32_t m_maxConnections = kDefaultMaxConnections;
};
