#pragma once

#include "platform/host/HostLibrary.h"
#include "rtas-library/Connections.h"

#include <array>
#include <vector>

class CProcess;

/// How many buffers a block of the process has.
struct SRenderLayout {
    int32_t inputs = 0;
    int32_t outputs = 0;
    bool hasExtraInput = false; ///< One more input follows the main ones.
};

/// What the render callback finds behind the engine's words.
struct SConnectionRecord {
    CProcess* process = nullptr;
    void* renderer = nullptr; ///< What the callback renders, as the process gave it when it connected.
    SRenderLayout layout;
    bool hasFrameCount = false; ///< Without it every block has `kFixedBlockFrames` frames.
};

/// The object through which the host's engine drives one process. The process and its tables must outlive it.
class CAdaptorPlugIn : private IEnginePlugIn {
public:
    /// The callback is null for an offline process; the renderer is borrowed and handed back to it, so that it need not
    /// find its object again in every block. Throws a `long` code when the host does not know the process.
    CAdaptorPlugIn(const SHostPlugInDescription& description, CProcess& process, const ConnectionTable& inputs,
                   const ConnectionTable& outputs, RenderProc callback, void* renderer);
    ~CAdaptorPlugIn() override;
    CAdaptorPlugIn(const CAdaptorPlugIn&) = delete;
    CAdaptorPlugIn& operator=(const CAdaptorPlugIn&) = delete;

    /// Registers with the engine, which may render from then on.
    void Activate();

    /// [main] Points the slots at the connections as they are now. The process calls it whenever it changes them or
    /// its extra input, which the host does only while it does not render, so that a block need not look them up.
    void Rebind();

private:
    /// The record and, behind it, the engine's words share one block that starts on a cache line, so that a block
    /// finds the record on the line of the word that points to it.
    static constexpr int kLineWords = 8;
    struct alignas(64) SLine {
        std::array<void*, kLineWords> words{};
    };
    static constexpr int kRecordWords = (sizeof(SConnectionRecord) + sizeof(void*) - 1) / sizeof(void*);

    void* const* GetWords() override;
    void** GetWordsData() { return reinterpret_cast<void**>(m_lines.data()) + kRecordWords; }

    SHostPlugInDescription m_description;
    IProcessLink& m_link;
    const ConnectionTable& m_inputs;
    const ConnectionTable& m_outputs;
    RenderProc m_callback;
    int32_t m_wordCount;
    std::vector<SLine> m_lines;
    SConnectionRecord& m_record;
};
