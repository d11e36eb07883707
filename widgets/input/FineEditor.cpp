#include "widgets/input/FineEditor.h"

#include "widgets/native/FineEditDialogs.h"

namespace Quarx::DataModel::GUIWidgets {

CFineEditor::CFineEditor(const GUI::CLightWidget& widget) : m_widget(widget) {
}

CFineEditor::~CFineEditor() = default;

void CFineEditor::Edit(Controls::IParamControl& control, const Core::C2DPoint& point) {
    Open(std::make_unique<CGUISysParamFineEditDialog>(&control), point);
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
