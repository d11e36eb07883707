/*
 * Builds the form for the skin path and, where the caller passed them, the global-skin switch and
 * the refresh rate. Controls are bound straight to the caller's values, so an edit lands there at
 * once and nothing has to be collected at the end. The switch overrides the path box and the
 * browse button, so it has to exist before that row is built and has to outlast its controls.
 */
#include "plugin-gui/settings/GeneralSettingsPane.h"

#include "foundation/system/Files.h"
#include "gui/controls/Button.h"
#include "gui/dialogs/FileDialogs.h"
#include "widgets/native/GUISysParamWidgets.h"

namespace Quarx::Audio::Plugin {
namespace {

using namespace DataModel::GUIWidgets;
using Core::Align::kLeft;

constexpr int kSpacing = 5;
constexpr int kBrowseSpacing = 10;
constexpr Core::C2DSize kPathBoxSize(450, 20);
constexpr int kRateBoxWidth = 35;

constexpr double kLowestRate = 1;
constexpr double kMaxRate = 500;
constexpr double kDefaultRate = 20;
/// The label's, which messages of the box name.
constexpr const char* kRateName = "Output data refresh rate";
constexpr const char* kRateUnit = "Hz";

} // namespace

CGeneralSettingsPane::CGeneralSettingsPane(DataModel::CCaptureText& skinPath, Core::TIValue<bool>* useGlobalSkin,
                                           Core::TIValue<double>* refreshRate)
    : CFormPane(kSpacing), m_skinPath(skinPath), m_useGlobalSkin(useGlobalSkin) {
    using namespace DataModel::Objects;
    // The wrapper turns the caller's plain value into a parameter with a range, a default and a
    // name, which the text box needs. It goes through the value's own getter and setter and holds
    // no copy.
    if (refreshRate) {
        m_refreshRate.emplace(refreshRate, &Core::TIValue<double>::GetValue, &Core::TIValue<double>::SetValue);
        m_refreshRate->GetInfo().CopyFrom(
            CParamInfo(kParamTypeReal, kLowestRate, kMaxRate, kDefaultRate, kRateName, kRateUnit));
    }
}

void CGeneralSettingsPane::BuildContent(Layout::IGroupLayoutCell& column) {
    // Comes before the path row: `BindEnableToUseGlobal` finds the switch through this member and
    // would leave the controls unbound without it.
    if (m_useGlobalSkin)
        m_useGlobalSwitch.emplace(*m_useGlobalSkin).AddTo(GetForm(), column, "Use global skin");
    AddEmptyCells(column);
    GetForm().AddLabel(column, "Skin file path:", nullptr, AlignedTo(kLeft));
    AddSkinPathRow(column);
    if (m_refreshRate)
        AddRefreshRateRow(column);
}

void CGeneralSettingsPane::ClearContent() {
    // The controls go before the switch that they were bound to.
    CFormPane::ClearContent();
    m_useGlobalSwitch.reset();
}

void CGeneralSettingsPane::AddSkinPathRow(Layout::IGroupLayoutCell& column) {
    auto& row = AddGroup(column, Layout::kHorizontal, kBrowseSpacing, AlignedTo(kLeft));
    auto& box = GetForm().Add<GUI::Widgets::CTextEditBoxBase>(row, {}, &m_skinPath);
    box.SetSize(kPathBoxSize);
    BindEnableToUseGlobal(box);

    auto& browse = GetForm().Add<GUI::Widgets::CButton>(row, {});
    browse.SetText("Browse...");
    m_browseClicked = {browse.GetClickEvent(), [this] { OnBrowse(); }};
    BindEnableToUseGlobal(browse);
}

void CGeneralSettingsPane::AddRefreshRateRow(Layout::IGroupLayoutCell& column) {
    auto& row = AddGroup(column, Layout::kHorizontal, kSpacing, AlignedTo(kLeft));
    GetForm().AddLabel(row, (std::string(kRateName) + ':').c_str());
    auto& box = GetForm().Add<CGUISysParamTextEditBox>(row, {}, &*m_refreshRate);
    // Shows whole numbers, so 29.6 reads as 30; the unit has a label of its own after the box.
    box.GetControl().GetConverter().SetFormat("%.0f");
    box.GetControl().GetConverter().SetTemplate("{value}");
    box.SetSize({kRateBoxWidth, box.GetSize().height});
    GetForm().AddLabel(row, kRateUnit);
}

void CGeneralSettingsPane::BindEnableToUseGlobal(Core::IEnable& control) {
    if (m_useGlobalSwitch)
        m_useGlobalSwitch->Override(control);
}

void CGeneralSettingsPane::OnBrowse() {
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.SetFilter("Skin Files (*.xml)", "*.xml");
    if (System::FileExists(m_skinPath.GetValue()))
        dialog.SetInitialFile(m_skinPath.GetValue());

    // The pane can be destroyed while the dialog is open. The array is owned here and freed in
    // either case, but `m_skinPath` may be touched only if the pane still lives.
    const auto lifetime = WatchLifetime();
    char* chosen = nullptr;
    dialog.Show(GetParentNativeWindow(), chosen);
    if (const std::unique_ptr<char[]> path(chosen); path && !lifetime.expired())
        m_skinPath.SetValue(path.get());
}

} // namespace Quarx::Audio::Plugin
