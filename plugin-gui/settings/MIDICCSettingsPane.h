#pragma once

#include "audio/connections/MIDICCSettingLists.h"
#include "foundation/core/Value.h"
#include "plugin-gui/midi/ParamInfoList.h"
#include "widgets/forms/FormPane.h"

namespace Quarx::Audio::Plugin {

class CCCSettingsTable;
class IConstMIDICCMessage;

/// The parameters of one direction with their controller settings, which are borrowed like the flag.
struct SControlledParams {
    ParamInfoList params;
    IMIDICCSettings& settings;
    /// Null where the settings cannot follow the global ones.
    Core::TIValue<bool>* useGlobal;
};

/// The settings dialog's page with a row for each parameter that has a setting, under a row that sets a column for all.
/// It edits the caller's settings in place, and does not follow what others write to them.
class CMIDICCSettingsPane : public DataModel::GUIWidgets::CFormPane {
public:
    /// The last message is borrowed, and must notify on the UI thread.
    CMIDICCSettingsPane(const IConstMIDICCMessage& lastMessage, SControlledParams controlled, bool isOutput);
    ~CMIDICCSettingsPane() override;

    bool HasSettings() const { return m_controlled.settings.GetCount() > 0; }

private:
    struct SModel;

    void BuildContent(Layout::IGroupLayoutCell& column) override;
    void ClearContent() override;
    void AddHeadRows(CCCSettingsTable& table);
    void AddParameterRow(CCCSettingsTable& table, int index);
    void StartRow(CCCSettingsTable& table, const char* title, const Graphics::IFont& font,
                  const Layout::CLayoutOptions& options);
    void BindEnableToUseGlobal(Core::IEnable& control);

    const IConstMIDICCMessage& m_lastMessage;
    SControlledParams m_controlled;
    bool m_isOutput;
    /// What the controls are bound to, while there are any.
    std::unique_ptr<SModel> m_model;
};

} // namespace Quarx::Audio::Plugin
