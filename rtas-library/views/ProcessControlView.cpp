/*
 * Connects views to two sources of a control value: a control of the process, or the scroll
 * position of a list. While a process is set, the first view passes queries, edits and text
 * conversion to it by index; without one, each such method falls back to the base class. The
 * second view measures how far the list's content lies before its frame and converts between that
 * pixel offset and the control range, in both directions. Its list must be set before scrolling
 * has an effect.
 */
#include "rtas-library/views/ProcessControlView.h"

#include "rtas-library/ControlValues.h"
#include "rtas-library/DAEError.h"
#include "rtas-library/LengthPrefixedString.h"
#include "rtas-library/Process.h"
#include "rtas-library/ProcessGroup.h"
#include "rtas-library/views/ItemListView.h"

#include <array>
#include <cmath>
#include <optional>

namespace {

constexpr int16_t kIdleSelector = 16;

} // namespace

void CProcessControlView::Idle(const EventRecord* event) {
    if (m_process)
        m_process->ServiceHostRequests();
    // The pointer is loaded once, so the test and the call use the same one.
    if (const HostCallback callback = HostCallbackProc.load())
        callback(kIdleSelector, nullptr, nullptr);
    CControlView::Idle(event);
}

void CProcessControlView::SetProcess(CProcess* process, int32_t index, bool notify) {
    m_process = process;
    m_index = index;
    if (process) {
        int32_t value = 0;
        process->GetControlValue(index, &value);
        // The base setter is called on purpose: the class's own SetValue would send the value just
        // read back to the process.
        CControlView::SetValue(value);
    }
    if (notify)
        NotifyEditors();
}

int32_t CProcessControlView::GetNumSteps() const {
    int32_t steps = 0;
    if (!m_process)
        return CControlView::GetNumSteps();
    // The result stays 0 unless the process writes a count.
    m_process->GetNumControlSteps(m_index, &steps);
    return steps;
}

int32_t CProcessControlView::GetDefaultValue() const {
    int32_t value = 0;
    if (!m_process)
        return CControlView::GetDefaultValue();
    m_process->GetControlDefaultValue(m_index, &value);
    return value;
}

int32_t CProcessControlView::GetValue() const {
    int32_t value = 0;
    if (!m_process)
        return CControlView::GetValue();
    m_process->GetControlValue(m_index, &value);
    return value;
}

void CProcessControlView::SetValue(int32_t value) {
    CControlView::SetValue(value);
    if (m_process)
        m_process->SetControlValueFromPlugIn(m_index, value);
}

std::string CProcessControlView::ValueToText(int32_t value, int32_t maxLength) const {
    if (!m_process)
        return CControlView::ValueToText(value, maxLength);
    // One length byte and up to 255 characters fill the 256 bytes, hence the clamp. The text is
    // read back by its length byte, so no terminator is needed.
    std::array<unsigned char, 256> text = {};
    m_process->ControlValueToText(m_index, value, text.data(), std::clamp(maxLength, 0, 255));
    return std::string(reinterpret_cast<const char*>(text.data() + 1), text[0]);
}

Result CProcessControlView::TextToValue(int32_t* value, const std::string& text) const {
    if (!m_process)
        return CControlView::TextToValue(value, text);
    std::array<unsigned char, 256> typed = {};
    // Longer text is cut to 255 characters, the most that the length byte can express.
    typed[0] = static_cast<unsigned char>(std::min<size_t>(text.size(), 255));
    std::copy_n(text.begin(), typed[0], typed.begin() + 1);
    return m_process->TextToControlValue(m_index, value, typed.data());
}

bool CProcessControlView::IsCharAllowed(char character) const {
    bool allowed = false;
    if (!m_process)
        return CControlView::IsCharAllowed(character);
    m_process->IsControlChar(m_index, character, &allowed);
    return allowed;
}

// Needs a list. With the frame's top at 10 and the content's at -30, the offset is 40 pixels
// scrolled.
CScrollControlView::SMeasure CScrollControlView::Measure() const {
    const Rect frame = m_scrolledView->GetFrame();
    const Rect content = m_scrolledView->GetContentBounds();
    const bool horizontal = m_orientation == kHorizontal;
    const SMeasure measure = horizontal ? SMeasure{content.Width(), frame.Width(), frame.left - content.left}
                                        : SMeasure{content.Height(), frame.Height(), frame.top - content.top};
    DAEThrowIfFalse(measure.offset >= 0);
    return measure;
}

void CScrollControlView::SetScrolledView(CItemListView* view, EOrientation orientation) {
    m_scrolledView = view;
    m_orientation = orientation;
    if (!view)
        return;
    const SMeasure measure = Measure();
    // Content that fits has no scroll range, so it counts as one page at the smallest value.
    if (measure.content <= measure.frame) {
        m_pages = 1;
        CControlView::SetValue(kSmallestValue);
        return;
    }
    // Rounds up: 250 pixels of content in a frame of 100 give 349 / 100 = 3 pages.
    m_pages = (measure.content + measure.frame - 1) / measure.frame;
    CControlView::SetValue(RangeValueToControlLong(measure.offset, 0, measure.content - measure.frame));
}

void CScrollControlView::SetValue(int32_t value) {
    if (m_scrolledView) {
        const SMeasure measure = Measure();
        if (measure.content > measure.frame) {
            const int target = ControlLongToRangeValue(value, 0, measure.content - measure.frame);
            // The shift the content needs: from offset 40 to target 100 it is -60.
            const int by = measure.offset - target;
            // Held in an optional so that the focus, taken only when there is a port, lasts
            // through the scrolling below.
            std::optional<CFocusScope> focus;
            if (m_scrolledView->GetPort())
                focus.emplace(*m_scrolledView);
            if (m_orientation == kHorizontal)
                m_scrolledView->ScrollBy(by, 0);
            else
                m_scrolledView->ScrollBy(0, by);
        }
    }
    CControlView::SetValue(value);
}
