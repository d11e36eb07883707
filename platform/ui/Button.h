#pragma once

#include "platform/ui/ToolkitView.h"

namespace Quarx::Platform {

enum class EButtonType { Momentary = 0, PushOnPushOff = 1, Switch = 3 };

/// [main] A push button, toggle button or check box.
class CButton : public CToolkitView {
public:
    static CClass* StaticClass();

    CButton();

    EButtonType GetType() const { return m_type; }
    void SetType(EButtonType type);
    const std::string& GetTitle() const { return m_title; }
    void SetTitle(std::string_view title);
    /// A click toggles the state of all but a momentary button before the action is sent. Setting it sends nothing.
    bool IsOn() const { return m_on; }
    void SetOn(bool on);

    /// A click sends the action, with the button as its argument, to the target, which is retained.
    void SetAction(CObject* target, ObjectMessage action);
    /// As a click of the user's; nothing while disabled.
    void PerformClick(CObject* sender = nullptr);

protected:
    _GtkWidget* GetFocusWidget() const override { return m_button; }
    void WillDeallocate() override;
    void OnEvent(ObjectMessage message, CEvent& event) override;
    void DefaultButtonDidChange() override;

private:
    static void OnClicked(_GtkWidget*, CButton* self);
    void RebuildWidget();

    /// Inside the view's widget, because each type is a GTK class of its own.
    _GtkWidget* m_button = nullptr;
    TRef<CObject> m_target;
    std::string m_action;
    std::string m_title;
    EButtonType m_type = EButtonType::Momentary;
    bool m_on = false;
    bool m_updatingWidget = false;
};

} // namespace Quarx::Platform
