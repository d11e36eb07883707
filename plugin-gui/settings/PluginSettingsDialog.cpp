/*
 * Puts the three settings panes on tabs above the OK and Cancel buttons. The panes are members
 * that the tab widget only shows: `OnCreate` adds them once the tab widget exists, and `OnClose`
 * takes them out before the window goes. The stored state is the index of the selected tab, so it
 * can be restored only after the tabs were added.
 */
#include "plugin-gui/settings/PluginSettingsDialog.h"

#include "foundation/serialization/DataStream.h"
#include "graphics/resources/Cursor.h"
#include "gui/macos/CocoaUtilities.h"

namespace Quarx::Audio::Plugin {
namespace {

using namespace DataModel::GUIWidgets;

constexpr Core::C2DSize kTabsSize(700, 540);
constexpr int kMargin = 4;
constexpr int kButtonMargin = 2;
constexpr int kButtonSpacing = 5;

constexpr int kStateVersion = 0;
constexpr const char* kVersionItem = "v";
constexpr const char* kTabItem = "tab";

/// Keeps a reference to the cursor that it gives back, as the application lets go of a cursor that it stops showing.
class CWorkingCursor {
public:
    CWorkingCursor() { GUI::OSXGUIUtils::SetCursor(GUI::OSXGUIUtils::GetSystemCursor(GUI::kCursorWorking)); }
    ~CWorkingCursor() { GUI::OSXGUIUtils::SetCursor(m_previous.get()); }

private:
    // Initialized before the constructor's body runs, so it holds the cursor from before the
    // change.
    const Platform::TCountedPtr<Platform::CNativeCursor> m_previous{
        Platform::Retained(GUI::OSXGUIUtils::GetCurrentCursor())};
};

} // namespace

CPluginSettingsDialog::CPluginSettingsDialog(const IConstMIDICCMessage& lastMessage, DataModel::CCaptureText& skinPath,
                                             SControlledParams inputs, SControlledParams outputs,
                                             Core::TIValue<double>* refreshRate, Core::TIValue<bool>* useGlobalSkin)
    : m_generalPane(skinPath, useGlobalSkin, refreshRate), m_inputPane(lastMessage, std::move(inputs), false),
      m_outputPane(lastMessage, std::move(outputs), true) {
    m_tabs.SetSize(kTabsSize);
}

bool CPluginSettingsDialog::OnCreate(const GUI::IWindowCreateEvent& event) {
    // Building the panes' tables can take a while; the previous cursor comes back on every way
    // out, including the early return.
    const CWorkingCursor cursor;
    CWidgetEventsTarget::OnCreate(event);
    GUI::IWidget* content = GetContentWidget();
    if (!content || !m_tabs.CreateForWidget(*content))
        return false;
    AddTabs();

    const auto column = MakeFittingColumn(*content, kMargin, kMargin, kMargin);
    AddWidgetCell(*column, m_tabs);
    auto& buttons = AddButtons(*column, *content, kButtonSpacing);
    buttons.SetHMargin(kButtonMargin);
    buttons.SetVMargin(kButtonMargin);
    column->Layout();
    return true;
}

void CPluginSettingsDialog::AddTabs() {
    m_tabs.AddTab(m_generalPane, "General");
    // Tabs left out here shift the later ones: without input settings, "Control Output" has index
    // 1 instead of 2. The stored index counts the tabs that are present.
    if (m_inputPane.HasSettings())
        m_tabs.AddTab(m_inputPane, "Control Input");
    if (m_outputPane.HasSettings())
        m_tabs.AddTab(m_outputPane, "Control Output");
}

void CPluginSettingsDialog::OnClose(const GUI::IEvent& event) {
    // The panes have to leave the tab widget while the window still exists, so this comes before
    // the base class handles the closing.
    m_tabs.RemoveAllTabs();
    CWidgetEventsTarget::OnClose(event);
}

bool CPluginSettingsDialog::SerializeTo(Serialization::IWriteDataStream& stream) const {
    // Written into a variable first, so that a failure here does not skip the tab; the answer is
    // true only if both were written.
    const bool versionWritten = stream.WriteInt(kVersionItem, kStateVersion);
    return stream.WriteInt(kTabItem, m_tabs.GetSelectedTabIndex()) && versionWritten;
}

bool CPluginSettingsDialog::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    int version = 0;
    int tab = 0;
    // With an item missing, as in the empty state before the first showing, the selection stays as
    // it is.
    if (!stream.ReadInt(kVersionItem, version) || !stream.ReadInt(kTabItem, tab))
        return false;
    m_tabs.SelectTab(tab);
    return true;
}

} // namespace Quarx::Audio::Plugin
