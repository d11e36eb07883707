#pragma once

#include "rtas-library/views/ControlView.h"

class CItemListView;

/// A control view whose value is that of a control of the process; unbound, it keeps its own.
class CProcessControlView : public CControlView {
public:
    /// Serves the host's requests while the mouse is tracked.
    void Idle(const EventRecord* event) override;
    bool IsProcessControl() const override { return true; }
    void GetControlIndex(int32_t* index) const override { *index = m_index; }

    /// Takes the control's value; with `notify` the editors show it.
    void SetProcess(CProcess* process, int32_t index, bool notify) override;
    CProcess* GetProcess() const { return m_process; }

    int32_t GetNumSteps() const override;
    int32_t GetDefaultValue() const override;
    int32_t GetValue() const override;
    void SetValue(int32_t value) override;
    std::string ValueToText(int32_t value, int32_t maxLength) const override;
    Result TextToValue(int32_t* value, const std::string& text) const override;
    bool IsCharAllowed(char character) const override;

private:
    CProcess* m_process = nullptr;
    int32_t m_index = 0;
};

/// A control view whose value is the scroll position of a list, one step a page: the smallest value shows the start,
/// the largest the end.
class CScrollControlView : public CControlView {
public:
    enum EOrientation : int16_t { kNone, kHorizontal, kVertical };

    /// Null forgets the list. Throws `CDAEError` for a list scrolled before its start.
    void SetScrolledView(CItemListView* view, EOrientation orientation);

    int32_t GetNumSteps() const override { return m_pages; }

    /// Scrolls the list.
    void SetValue(int32_t value) override;

private:
    struct SMeasure {
        int content;
        int frame;
        int offset;
    };

    SMeasure Measure() const;

    CItemListView* m_scrolledView = nullptr;
    EOrientation m_orientation = kNone;
    int32_t m_pages = 0;
};
