/*
 * Builds forms out of layout cells and the widgets that they place. The free functions hand each
 * new cell to its parent, and the form's `Add` ends in one of two `Adopt` overloads, picked by the
 * type of what was made. Native controls are kept in the form's own list, light widgets under its
 * root light widget. The cells only refer to both, so they have to go first.
 */
#include "widgets/forms/Form.h"

#include "graphics/drawers/ColorDrawer.h"
#include "gui/light/GraphicsLightWidget.h"
#include "gui/light/TextLightWidget.h"
#include "gui/macos/CocoaUtilities.h"

namespace Quarx::DataModel::GUIWidgets {
namespace {

using namespace Layout;
using GUI::LightWidgets::CTextLightWidget;

// The parent owns the cell from here on, so the reference is good only while the parent keeps it.
template <class Cell>
Cell& AddOwned(IGroupLayoutCell& parent, Cell* cell, const CLayoutOptions& options) {
    parent.AddCell(cell, options, true);
    return *cell;
}

/// It is never hit, so the wheel reaches a scrollable pane behind it.
GUI::ILightWidget* MakeBackground() {
    using namespace GUI::OSXGUIUtils;
    auto* fill = new Graphics::CColorDrawer(GetSystemColor(kSystemColorEditBackground), false);
    return new GUI::LightWidgets::CGraphicsLightWidget(fill, true);
}

} // namespace

CLayoutOptions AlignedTo(Core::Align::EHAlign side) {
    CLayoutOptions options;
    options.SetHAlign(side);
    return options;
}

CLayoutOptions AlignedTo(Core::Align::EVAlign side) {
    CLayoutOptions options;
    options.SetVAlign(side);
    return options;
}

CGroupLayoutCell& AddGroup(IGroupLayoutCell& parent, ELayoutType type, int spacing, const CLayoutOptions& options) {
    return AddOwned(parent, new CGroupLayoutCell(0, 0, 0, 0, spacing, type), options);
}

void AddEmptyCells(IGroupLayoutCell& parent, int count) {
    // A count of zero or less adds nothing.
    for (int index = 0; index < count; ++index)
        AddGroup(parent, kVertical, 0);
}

GUI::CWidgetLayoutCell& AddWidgetCell(IGroupLayoutCell& parent, GUI::IWidget& widget, const CLayoutOptions& options) {
    return AddOwned(parent, new GUI::CWidgetLayoutCell(widget, 0, 0, 0, kVertical), options);
}

std::unique_ptr<GUI::CWidgetLayoutCell> MakeFittingColumn(GUI::IWidget& widget, int hMargin, int vMargin, int spacing) {
    auto column = std::make_unique<GUI::CWidgetLayoutCell>(widget, hMargin, vMargin, spacing, kVertical);
    column->SetAutoSize(true, true);
    return column;
}

CForm::CForm() : CLightWidgetAdapter(MakeBackground(), true) {
}

CForm::~CForm() {
    DetachContent();
}

CTextLightWidget& CForm::AddLabel(IGroupLayoutCell& parent, const char* text, const Graphics::IFont* font,
                                  const CLayoutOptions& options) {
    auto& label = Add<CTextLightWidget>(parent, options, true);
    label.SetMouseSensitive(false);
    if (font)
        label.GetGraphics().SetFont(*font);
    label.GetText().SetValue(text);
    return label;
}

void CForm::Adopt(IGroupLayoutCell& parent, const CLayoutOptions& options, std::unique_ptr<GUI::CWidget> control) {
    // The control gets its view before it joins the list. The cell may refer to it for good, since
    // the list holds pointers and moves no control when it grows.
    control->CreateForWidget(*this);
    AddWidgetCell(parent, *m_controls.emplace_back(std::move(control)), options);
}

void CForm::Adopt(IGroupLayoutCell& parent, const CLayoutOptions& options, std::unique_ptr<GUI::ILightWidget> widget) {
    // The cell takes its reference while the pointer still holds the widget; `release` then leaves
    // the pointer empty and the root light widget as the owner.
    AddOwned(parent, new GUI::CLightWidgetLayoutCell(*widget, 0, 0, 0, kVertical), options);
    GetRootLightWidget()->AddChild(widget.release(), true);
}

void CForm::Clear() {
    // All views go before the first control is deleted, so an edit that ends here can still reach
    // the other controls.
    for (const auto& control : m_controls)
        control->Destroy();
    m_controls.clear();
    DetachContent();
}

} // namespace Quarx::DataModel::GUIWidgets
