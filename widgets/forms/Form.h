#pragma once

#include "gui/layout/WidgetLayoutCell.h"
#include "gui/light/LightWidgetAdapter.h"

#include <memory>
#include <vector>

namespace Quarx::GUI::LightWidgets {
class CTextLightWidget;
}

namespace Quarx::Graphics {
class IFont;
}

namespace Quarx::DataModel::GUIWidgets {

/// Options that centre a cell but for the named side.
Layout::CLayoutOptions AlignedTo(Core::Align::EHAlign side);
Layout::CLayoutOptions AlignedTo(Core::Align::EVAlign side);

/// Each adds a cell that belongs to the parent. A group starts without margins.
Layout::CGroupLayoutCell& AddGroup(Layout::IGroupLayoutCell& parent, Layout::ELayoutType type, int spacing,
                                   const Layout::CLayoutOptions& options = {});
void AddEmptyCells(Layout::IGroupLayoutCell& parent, int count = 1);
GUI::CWidgetLayoutCell& AddWidgetCell(Layout::IGroupLayoutCell& parent, GUI::IWidget& widget,
                                      const Layout::CLayoutOptions& options = {});

/// The root of a layout: a column that gives the widget the size of what is put into it.
std::unique_ptr<GUI::CWidgetLayoutCell> MakeFittingColumn(GUI::IWidget& widget, int hMargin, int vMargin, int spacing);

/// [main] A sheet in the system's background colour, with labels, light widgets and native controls on it. Create its
/// view, add to it, and lay the cells out; the cells are the caller's and go before the form is cleared.
class CForm : public GUI::CLightWidgetAdapter {
public:
    CForm();
    /// Open gestures end, and text that was typed but not yet written is dropped.
    ~CForm() override;

    /// Without a font the label has the system's.
    GUI::LightWidgets::CTextLightWidget& AddLabel(Layout::IGroupLayoutCell& parent, const char* text,
                                                  const Graphics::IFont* font = nullptr,
                                                  const Layout::CLayoutOptions& options = {});

    /// Makes a native control with its view, or a light widget. Either lasts until `Clear`.
    template <class Control, class... Arguments>
    Control& Add(Layout::IGroupLayoutCell& parent, const Layout::CLayoutOptions& options, Arguments... arguments) {
        auto control = std::make_unique<Control>(arguments...);
        Control& added = *control;
        Adopt(parent, options, std::move(control));
        return added;
    }

    /// Ends unfinished edits, which writes them, and then deletes all that was added.
    void Clear();

private:
    void Adopt(Layout::IGroupLayoutCell& parent, const Layout::CLayoutOptions& options,
               std::unique_ptr<GUI::CWidget> control);
    void Adopt(Layout::IGroupLayoutCell& parent, const Layout::CLayoutOptions& options,
               std::unique_ptr<GUI::ILightWidget> widget);

    std::vector<std::unique_ptr<GUI::CWidget>> m_controls;
};

} // namespace Quarx::DataModel::GUIWidgets
