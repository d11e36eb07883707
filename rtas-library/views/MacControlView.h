#pragma once

#include "platform/port/Control.h"
#include "rtas-library/views/CustomView.h"

/// A standard control of the port in the view tree. It exists while the tree is attached; its value is its own.
class CMacControlView : public CCustomView {
public:
    using CControl = Quarx::Platform::Port::CControl;

    ~CMacControlView() override;

    void SetPort(CGrafPort* port) override;
    void MoveBy(int dh, int dv) override;

    /// Tracks the control; the value stays as it was.
    void Click(const EventRecord& event) override;

    /// Reads the title, the minimum, the maximum and the initial value.
    void ReadDescription(CDescriptionTree& description) override;

    /// Throws `CDAEError` here; each kind answers its own.
    virtual CControl::EKind GetControlKind() const;

    void SetTitle(std::string title);
    const std::string& GetTitle() const { return m_title; }
    void SetMinimum(int16_t value) { m_minimum = value; }
    void SetMaximum(int16_t value) { m_maximum = value; }
    void SetInitialValue(int16_t value) { m_initialValue = value; }

    /// Null while detached.
    CControl* GetControl() const { return m_control.get(); }

protected:
    /// The first draw shows the control.
    void DrawSelf(const Rect& rect) override;

    virtual std::unique_ptr<CControl> CreateMacControl();

private:
    std::unique_ptr<CControl> m_control;
    std::string m_title;
    int16_t m_minimum = 0;
    int16_t m_maximum = 1;
    int16_t m_initialValue = 0;
    bool m_showPending = true;
};

class CButtonView : public CMacControlView {
public:
    CControl::EKind GetControlKind() const override { return CControl::kPushButton; }
};

class CCheckBoxView : public CMacControlView {
public:
    CControl::EKind GetControlKind() const override { return CControl::kCheckBox; }
};

class CRadioButtonView : public CMacControlView {
public:
    CControl::EKind GetControlKind() const override { return CControl::kRadioButton; }
};

/// A control from a control resource ('CNTL'), which also decides the view's size.
class CResControlView : public CMacControlView {
public:
    CResControlView();

    void SetResourceID(int16_t id) { m_resourceID = id; }

protected:
    std::unique_ptr<CControl> CreateMacControl() override;

private:
    int16_t m_resourceID = -1;
};
