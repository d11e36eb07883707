/*
 * Lays out the words through which the host's engine reaches a process's buffers, and registers
 * them with it. One word points to the connection record, and the slots lead to the inputs and
 * then the outputs. The constructor fills them, so they are ready before `Activate`.
 */
#include "rtas-library/AdaptorPlugIn.h"

#include "rtas-library/HostCalls.h"
#include "rtas-library/Process.h"

#include <algorithm>
#include <new>

namespace {

IProcessLink& RequireLink(const CProcess& process) {
    if (!process.GetHostLink())
        throw long{kErrorHostLibraryMissing};
    return *process.GetHostLink();
}

// A slot holds the address of the connection's buffer field, not the buffer itself. Returns the
// slot after the last one filled, where the next run starts.
void** BindSlots(void** slot, const ConnectionTable& table, int32_t count) {
    for (int32_t index = 1; index <= count; ++index) {
        SAudioConnection* connection = GetIndexedSlot(index, table);
        *slot++ = connection ? &connection->buffer : nullptr;
    }
    return slot;
}

} // namespace

// Room for an extra input is always counted, so `Rebind` never has to grow the block. The line
// count is rounded up: 4 record words and 9 others take (13 + 7) / 8 = 2 lines.
CAdaptorPlugIn::CAdaptorPlugIn(const SHostPlugInDescription& description, CProcess& process,
                               const ConnectionTable& inputs, const ConnectionTable& outputs, RenderProc callback,
                               void* renderer)
    : m_description(description), m_link(RequireLink(process)), m_inputs(inputs), m_outputs(outputs),
      m_callback(callback),
      m_wordCount(kFirstSlotWord + process.GetRenderLayout().inputs + 1 + process.GetRenderLayout().outputs),
      m_lines(static_cast<std::size_t>((kRecordWords + m_wordCount + kLineWords - 1) / kLineWords)),
      m_record(*new (m_lines.data()) SConnectionRecord{&process, renderer, process.GetRenderLayout(),
                                                       HostHasFacility(kQueryVariableBuffers)}) {
    GetWordsData()[kConnectionRecordWord] = &m_record;
    Rebind();
}

CAdaptorPlugIn::~CAdaptorPlugIn() {
    m_link.Deactivate();
}

void CAdaptorPlugIn::Activate() {
    m_link.Activate(m_description, *this, m_callback);
}

void CAdaptorPlugIn::Rebind() {
    SRenderLayout& layout = m_record.layout;
    // Only this flag is read anew; the other counts stay as the block was sized for.
    layout.hasExtraInput = m_record.process->GetRenderLayout().hasExtraInput;
    void** outputSlots = BindSlots(GetWordsData() + kFirstSlotWord, m_inputs, layout.inputs + layout.hasExtraInput);
    // Without the extra input, the last slot is left over.
    void** const end = BindSlots(outputSlots, m_outputs, layout.outputs);
    std::fill(end, GetWordsData() + m_wordCount, nullptr);
}

void* const* CAdaptorPlugIn::GetWords() {
    return GetWordsData();
}
