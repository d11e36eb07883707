#pragma once

#include "datamodel/objects/CaptureText.h"
#include "widgets/forms/FormPane.h"
#include "widgets/forms/Switches.h"

#include <optional>

namespace Quarx::Audio::Plugin {

/// The settings dialog's page for the skin and the refresh rate. It edits the caller's values in place.
class CGeneralSettingsPane : public DataModel::GUIWidgets::CFormPane {
public:
    /// All are borrowed. The flag and the rate, in Hz, may be null, and then have no row.
    CGeneralSettingsPane(DataModel::CCaptureText& skinPath, Core::TIValue<bool>* useGlobalSkin,
                         Core::TIValue<double>* refreshRate);
    ~CGeneralSettingsPane() override { CGeneralSettingsPane::ClearContent(); }

private:
    void BuildContent(Layout::IGroupLayoutCell& column) override;
    void ClearContent() override;
    void AddSkinPathRow(Layout::IGroupLayoutCell& column);
    void AddRefreshRateRow(Layout::IGroupLayoutCell& column);
    void BindEnableToUseGlobal(Core::IEnable& control);
    void OnBrowse();

    DataModel::CCaptureText& m_skinPath;
    Core::TIValue<bool>* m_useGlobalSkin;
    std::optional<DataModel::CParamWrapper> m_refreshRate;
    std::optional<DataModel::GUIWidgets::COverrideSwitch> m_useGlobalSwitch;
    Core::CConnection m_browseClicked;
};

} // namespace Quarx::Audio::Plugin
