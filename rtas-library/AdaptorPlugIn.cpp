#include "rtas-library/AdaptorPlugIn.h"

#include "rtas-library/HostCalls.h"
#include "rtas-library/Process.h"

namespace {

IProcessLink& RequireLink(const CProcess& process) {
    if (!process.GetHostLink())
        throw long{kErrorHostLibraryMissing};
    return *process.GetHostLink();
}

void** BindSlots(void** slot, const ConnectionTable& table, int32_t count) {
    for (int32_t index = 1; index <= count; ++index) {
        SAudioConnection* connection = GetIndexedSlot(index, table);
        *slot++ = connection ? &connection->buffer : nullptr;
    }
    return slot;
}

} // namespace

CAdaptorPlugIn::CAdaptorPlugIn(const SHostPlugInDescription& description, CProcess& process,
                               const ConnectionTable& inputs, const ConnectionTable& outputs, RenderProc callback,
                               void* renderer)
    : m_description(description), m_link(RequireLink(process)), m_inputs(inputs), m_outputs(outputs),
      m_callback(callback), m_record{&process, renderer, process.GetRenderLayout(),
                                     HostHasFacility(kQueryVariableBuffers)},
      m_extraInput(process.GetExtraInputFlag()),
      m_words(kFirstSlotWord + m_record.layout.inputs + 1 + m_record.layout.outputs) {
    m_words[kConnectionRecordWord] = &m_record;
}

CAdaptorPlugIn::~CAdaptorPlugIn() {
    m_link.Deactivate();
}

void CAdaptorPlugIn::Activate() {
    m_link.Activate(m_description, *this, m_callback);
}

void* const* CAdaptorPlugIn::BindWords() {
    SRenderLayout& layout = m_record.layout;
    layout.hasExtraInput = m_extraInput && m_extraInput->load(std::memory_order_relaxed);
    void** outputSlots = BindSlots(m_words.data() + kFirstSlotWord, m_inputs, layout.inputs + layout.hasExtraInput);
    BindSlots(outputSlots, m_outputs, layout.outputs);
    return m_words.data();
}
