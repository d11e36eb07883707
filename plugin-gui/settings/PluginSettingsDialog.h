#pragma once

#include "foundation/serialization/Serializable.h"
#include "gui/controls/TabWidget.h"
#include "plugin-gui/settings/GeneralSettingsPane.h"
#include "plugin-gui/settings/MIDICCSettingsPane.h"
#include "widgets/forms/OkCancelWindow.h"

namespace Quarx::Audio::Plugin {

/// [main] The window for a preset's settings or the global ones. It edits what it is given at once, so give it copies
/// and keep them when `DoModal` answers true.
class CPluginSettingsDialog : public DataModel::GUIWidgets::COkCancelWindow,
                              public virtual Serialization::ISerializable {
public:
    /// All are borrowed. What is null has no control, and a direction without settings has no tab.
    CPluginSettingsDialog(const IConstMIDICCMessage& lastMessage, DataModel::CCaptureText& skinPath,
                          SControlledParams inputs, SControlledParams outputs, Core::TIValue<double>* refreshRate,
                          Core::TIValue<bool>* useGlobalSkin);

    /// The state is which tab is selected. Restore it after the window was created.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    void OnClose(const GUI::IEvent& event) override;

private:
    void AddTabs();

    mutable GUI::Widgets::CTabWidget m_tabs;
    CGeneralSettingsPane m_generalPane;
    CMIDICCSettingsPane m_inputPane;
    CMIDICCSettingsPane m_outputPane;
};

} // namespace Quarx::Audio::Plugin
