/*
 * Fills a native panel with a skin. Creating the panel leads to OnCreate, which publishes the
 * product's texts and the close action and then loads the skin into the content widget; whatever
 * the skin needs has to be set before that. When the skin changes size, the content widget
 * follows.
 */
#include "plugin-gui/about/GUISkinAboutDialog.h"

#include "datamodel/actions/Action.h"
#include "foundation/system/AsyncCommand.h"

namespace Quarx::AppEngine {

// The connection is the last member: the skin window exists before its event is taken, and the
// connection ends before that window goes.
CGUISkinAboutDialog::CGUISkinAboutDialog(const char* skinPath)
    : CWidgetEventsTarget(CWindow::GetEventsHandler()), m_skinPath(skinPath),
      m_skinSizeChanged(m_skinWindow.GetSizeChangedEvent(), [this] { OnSkinSizeChanged(); }) {
}

void CGUISkinAboutDialog::SetSkinVariable(const char* name, const char* value) {
    m_skinWindow.GetModelFactory().GetVariables().SetValue(name, value);
}

bool CGUISkinAboutDialog::OnCreate(const GUI::IWindowCreateEvent& event) {
    SetCloseOnEscape(true);
    CWidgetEventsTarget::OnCreate(event);
    SetTitle(Core::CCharString("About ") + m_productInfo.GetName());

    GUI::IWidget* content = GetContentWidget();
    if (!content)
        return false;
    PublishToSkin();
    return m_skinWindow.ShowSkin(*content, m_skinPath, true);
}

void CGUISkinAboutDialog::PublishToSkin() {
    // A value given earlier under one of these four names is replaced here.
    SetSkinVariable("SOFTWARE_NAME", m_productInfo.GetName());
    SetSkinVariable("SOFTWARE_VERSION", m_productInfo.GetVersion());
    SetSkinVariable("SOFTWARE_COPYRIGHT", m_productInfo.GetCopyright());
    SetSkinVariable("SOFTWARE_COMMENT", m_productInfo.GetDescription());

    // Posted, since closing destroys the control that asks for it.
    auto* close =
        new System::TAsyncCommand<GUI::ISystemObject>(this, &GUI::ISystemObject::Destroy, &GetThreadInvoker());
    m_skinWindow.GetSkinModel().AddConstAction("CloseWindow", new DataModel::Objects::CAction(close, true), nullptr,
                                               true);
}

void CGUISkinAboutDialog::OnSkinSizeChanged() {
    if (GUI::IWidget* content = GetContentWidget())
        content->SetSize(m_skinWindow.GetSize());
}

} // namespace Quarx::AppEngine
