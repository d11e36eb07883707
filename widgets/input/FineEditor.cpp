/*
 * Turns an edit request into a typing dialog on the screen. Both kinds of edit build their dialog,
 * convert a point from the widget's coordinates to the screen's, and leave the dialog in one
 * shared member, where it replaces the one before. A parameter edit first searches the widget and
 * its siblings for the text of the value, and falls back to the given point when there is none.
 */
#include "widgets/input/FineEditor.h"

#include "widgets/input/ValueText.h"
#include "widgets/native/FineEditDialogs.h"

#include <memory>

namespace Quarx::DataModel::GUIWidgets {

CFineEditor::CFineEditor(const GUI::CLightWidget& widget) : m_widget(widget) {
}

// Defined here because the header only declares the dialog's class, and deleting the dialog needs
// the complete type.
CFineEditor::~CFineEditor() = default;

namespace {

// Without the check of the parameter, a control connected to nothing would match a text that shows
// nothing, as null equals null.
bool ShowsValueOf(const GUI::ILightWidget& widget, const IConstCaptureParam* param) {
    const auto* text = dynamic_cast<const IValueText*>(&widget);
    return param && text && widget.IsShown() && text->GetShownParam() == param;
}

} // namespace

void CFineEditor::Edit(Controls::IParamControl& control, const Core::C2DPoint& point) {
    auto dialog = std::make_unique<CGUISysParamFineEditDialog>(&control);
    const GUI::ILightWidget* text = FindValueText(control.GetConnectedObject());
    if (!text)
        return Open(std::move(dialog), point);
    // The text is the widget, or they have one parent.
    const Core::C2DVector offset =
        text == &m_widget ? Core::C2DVector() : Core::C2DVector(m_widget.GetPosition(), text->GetPosition());
    // In the widget's own coordinates, as PointToScreen is called on the widget. With the widget
    // at (10, 20) and a text of 40 by 16 at (50, 20), the offset is (40, 0) and the centre (60,
    // 8).
    Core::C2DPoint center = Core::C2DPoint() + offset;
    center += Core::C2DVector(text->GetSize().width / 2, text->GetSize().height / 2);
    m_dialog = std::move(dialog);
    m_widget.PointToScreen(center);
    m_dialog->OpenOver(m_widget.GetParentNativeWindow(), center);
}

const GUI::ILightWidget* CFineEditor::FindValueText(const IConstCaptureParam* param) const {
    if (ShowsValueOf(m_widget, param))
        return &m_widget;
    const GUI::ILightWidget* parent = m_widget.GetParent();
    if (!parent)
        return nullptr;
    const std::unique_ptr<Containers::I2WaysIterator<GUI::ILightWidget>> siblings(parent->CreateChildIterator());
    // The first match in the parent's order wins.
    for (siblings->First(); !siblings->IsEnd(); siblings->Next())
        if (ShowsValueOf(siblings->Get(), param))
            return &siblings->Get();
    return nullptr;
}

void CFineEditor::Edit(ICaptureString& string, const Core::C2DPoint& point) {
    Open(std::make_unique<CGUISysStringFineEditDialog>(&string), point);
}

void CFineEditor::Open(std::unique_ptr<CFineEditDialog> dialog, Core::C2DPoint point) {
    // The previous dialog ends its gesture before this one begins its own.
    m_dialog = std::move(dialog);
    m_widget.PointToScreen(point);
    m_dialog->OpenAt(m_widget.GetParentNativeWindow(), point);
}

} // namespace Quarx::DataModel::GUIWidgets
