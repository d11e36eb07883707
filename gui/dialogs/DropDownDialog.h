#pragma once

#include "gui/Window.h"
#include "gui/controls/Button.h"
#include "gui/controls/DropDownList.h"
#include "gui/light/LightWidgetAdapter.h"
#include "gui/light/TextLightWidget.h"

namespace Quarx::GUI::Dialogs {

/// [main] Asks the user to pick one of several texts. Set the title, the message and the choices, create the window,
/// then call `Show`.
class CDropDownDialog : public CWindow, public CWidgetEventsTarget {
public:
    static constexpr int kNoChoice = -1;

    CDropDownDialog();
    ~CDropDownDialog() override;

    void SetMessage(const char* text) { m_message.GetText().SetValue(text); }
    void AddChoice(const char* text) { m_choices.emplace_back(text); }

    /// Runs modally until the window closes, and answers whether that was by "Ok". Both buttons give the list's
    /// selection as the index; any other closing gives `kNoChoice`.
    bool Show(int& chosenIndex);
    using CWindow::Show;

    bool Create(NativeWindowHandle owner) override { return CreateNativeWindow(owner); }
    IWidgetEventsTarget& GetEventsHandler() override { return *this; }
    bool OnCreate(const IWindowCreateEvent& event) override;

private:
    void CreateControls(IWidget& content);
    void LayOut(IWidget& content);
    void Finish(bool confirmed);

    LightWidgets::CTextLightWidget m_message{true};
    CLightWidgetAdapter m_messageHost{&m_message, false};
    Widgets::CDropDownList m_list;
    Widgets::CButton m_okButton;
    Widgets::CButton m_cancelButton;
    std::vector<Core::CCharString> m_choices;
    int m_chosenIndex = kNoChoice;
    bool m_confirmed = false;
    Core::CConnection m_okConnection{m_okButton.GetClickEvent(), [this] { Finish(true); }};
    Core::CConnection m_cancelConnection{m_cancelButton.GetClickEvent(), [this] { Finish(false); }};
};

} // namespace Quarx::GUI::Dialogs
