#pragma once

#include "foundation/core/CharString.h"
#include "gui/ButtonInterface.h"
#include "gui/Widget.h"

namespace Quarx::Platform {
class CButton;
}

namespace Quarx::GUI {

class IButtonEventsHandler {
public:
    virtual ~IButtonEventsHandler() = default;

    virtual void OnClick() = 0;
};

namespace Widgets {

/// [main] What the push button and the check box share.
class CButtonBase : public CWidget {
public:
    ~CButtonBase() override;

    /// UTF-8. A view that is created later does not show it: set the text afterwards.
    void SetText(const char* text);
    /// Valid until the next call of either.
    const char* GetText() const;
    Core::IEventProvider& GetClickEvent() { return m_clickEvent; }

protected:
    explicit CButtonBase(const Core::C2DSize& size);

    bool CreateNativeButton(IWidget& parent, const char* className);
    /// Null without a view.
    Platform::CButton* GetNativeButton() const;
    void PerformClick();
    virtual void HandleClick() { m_clickEvent.Notify(); }

private:
    Core::CEventProvider m_clickEvent;
    Core::TCommand<CButtonBase> m_actionCommand{this, &CButtonBase::HandleClick};
    Platform::TRef<Platform::CObject> m_actionTarget;
    mutable Core::CCharString m_text;
};

/// The system's push button.
class CButton : public CButtonBase, public virtual IButton {
public:
    CButton();

    void SetDefault(bool isDefault) override;
    void Click() override { PerformClick(); }

protected:
    bool DoCreateForWidget(IWidget& parent) override { return CreateNativeButton(parent, "CButton"); }
};

/// The system's check box or toggle button. The state lives in the view, so it is off while there is none.
class CCheckBoxBase : public CButtonBase {
public:
    void SetPushButtonStyle(bool pushButton);
    /// Tells nobody.
    void SetChecked(bool checked);
    bool IsChecked() const;
    /// Acts as a click of the user's.
    void Click() { PerformClick(); }

protected:
    CCheckBoxBase();

    /// Hears of a click after the state has toggled, and before the click event fires.
    virtual IButtonEventsHandler& GetButtonEventsHandler() = 0;

    bool DoCreateForWidget(IWidget& parent) override;

private:
    void HandleClick() override;

    bool m_pushButtonStyle = false;
};

} // namespace Widgets
} // namespace Quarx::GUI
