#pragma once

#include "rtas-library/views/CustomView.h"

class CControlEditor;

/// One value in the host's form, shown and changed by the editors attached to it. The tree owns the editors; the
/// list only refers to them.
class CControlView : public CCustomView, public IControlView {
public:
    static constexpr int32_t kSmallestValue = INT32_MIN;
    static constexpr size_t kMaxNameLength = 63;
    static constexpr size_t kMaxHighlightTextLength = 255;

    ~CControlView() override;

    /// Of the process's controls, only a process control view is bound; any other ignores the process.
    void SetProcess(CProcess*, int32_t, bool) override {}
    void NotifyEditors() override;

    bool IsHighlighted() const override { return m_highlighted; }
    void GetHighlightInfo(int16_t* color, int16_t* value, std::string* text) const override;
    void SetHighlighted(bool on) override;
    void SetHighlightInfo(int16_t color, int16_t value, const std::string& text) override;

    /// Reads the name, the step count, the value and, optionally, the default value.
    void ReadDescription(CDescriptionTree& description) override;

    /// Below 2 means that the value is continuous.
    virtual int32_t GetNumSteps() const { return m_steps; }
    virtual int32_t GetDefaultValue() const { return m_defaultValue; }
    virtual int32_t GetValue() const { return m_value; }

    /// Does not tell the editors.
    virtual void SetValue(int32_t value) { m_value = value; }
    virtual std::string GetName() const { return m_name; }
    virtual std::string ValueToText(int32_t value, int32_t maxLength) const;

    /// Answers 0, or the code of a failed conversion.
    virtual Result TextToValue(int32_t* value, const std::string& text) const;
    virtual bool IsCharAllowed(char character) const;

    void SetNumSteps(int32_t steps) { m_steps = steps; }
    void SetDefaultValue(int32_t value) { m_defaultValue = value; }

    /// Throws `CDAEError` for an editor that is bound to another view.
    void AttachEditor(CControlEditor* editor);
    void DetachEditor(CControlEditor* editor);
    void DetachAllEditors();
    void RedrawEditors();

    /// The middle step of an odd count is the value 0.
    int32_t IndexToValue(int32_t index) const;
    int32_t ValueToIndex(int32_t value) const;
    int32_t GetIndex() const { return ValueToIndex(GetValue()); }
    void SetIndex(int32_t index) { SetValue(IndexToValue(index)); }

private:
    CControlEditor* m_firstEditor = nullptr;
    int32_t m_steps = 1;
    int32_t m_value = kSmallestValue;
    int32_t m_defaultValue = 0;
    std::string m_name;
    bool m_highlighted = false;
    int16_t m_highlightColor = 0;
    int32_t m_highlightValue = 0;
    std::string m_highlightText;
};

/// A view that shows a control's value and lets the user change it. It names its control view by id and binds to it
/// when the tree connects; unbound, it keeps a value of its own.
class CControlEditor : public CCustomView {
public:
    ~CControlEditor() override;

    void GetControlIndex(int32_t* index) const override;
    bool IsHighlighted() const override;
    void GetHighlightInfo(int16_t* color, int16_t* value, std::string* text) const override;
    void Connect() override;
    void Disconnect() override;
    void Click(const EventRecord& event) override;

    /// Reads the id of the control view.
    void ReadDescription(CDescriptionTree& description) override;

    virtual int32_t GetDefaultValue() const;
    virtual void SetValue(int32_t value);

    /// The value may have changed: draw it now, or quietly only mark it for the next update.
    virtual void ValueChanged() {}
    virtual void ValueChangedQuietly() {}

    /// Where the host draws its attention.
    virtual Point GetHotPoint() const;

    int32_t GetValue() const;
    int32_t GetNumSteps() const;
    int32_t IndexToValue(int32_t index) const;
    int32_t ValueToIndex(int32_t value) const;
    int32_t GetIndex() const { return ValueToIndex(GetValue()); }
    void SetIndex(int32_t index) { SetValue(IndexToValue(index)); }

    void SetControlViewID(FourCharCode id) { m_controlViewID = id; }
    CControlView* GetControlView() const { return m_controlView; }
    void SetControlView(CControlView* view) { m_controlView = view; }
    CControlEditor* GetNextEditor() const { return m_nextEditor; }
    void SetNextEditor(CControlEditor* editor) { m_nextEditor = editor; }

private:
    friend class CControlView;

    CControlView* FindOrMakeControlView();

    FourCharCode m_controlViewID = kNoViewID;
    CControlView* m_controlView = nullptr;
    int32_t m_ownValue = 0;
    CControlEditor* m_nextEditor = nullptr;
};
