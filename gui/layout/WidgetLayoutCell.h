#pragma once

#include "gui/layout/GroupLayoutCell.h"

namespace Quarx::GUI {

class ILightWidget;
class IObject;
class IWidget;
class IWidgetBase;

/// A group that places, sizes and hides a widget, and lays out its own children in that widget's coordinates.
/// The widget is not owned and must live for as long as the cell is laid out.
class CBoundLayoutCell : public Layout::CGroupLayoutCell {
public:
    void Relayout() override;
    void SetPosition(const Core::C2DPoint& origin, const Core::C2DPoint& position) override;
    /// Until this is called, the first layout takes the explicit size from the widget.
    void SetExplicitSize(const Core::C2DSize& size) override;

    /// Unlike a hidden cell, a hidden widget keeps its room.
    void SetWidgetVisible(bool visible);
    bool GetWidgetVisible() const { return m_widgetVisible; }

protected:
    CBoundLayoutCell(IObject& widget, int hMargin, int vMargin, int spacing, Layout::ELayoutType type);

    /// From the coordinates of the layout tree to those of the widget's parent.
    virtual Core::C2DVector GetShiftToParent() const { return {}; }

private:
    IObject& m_widget;
    bool m_explicitSizeTaken = false;
    bool m_widgetVisible;
};

/// The cell of a native widget.
class CWidgetLayoutCell : public CBoundLayoutCell {
public:
    CWidgetLayoutCell(IWidget& widget, int hMargin, int vMargin, int spacing, Layout::ELayoutType type);

    /// For a native widget inside a tree of light widgets: the widget whose position in the host the cell's origin
    /// is relative to. Not owned.
    void SetLightWidgetAdapter(const IWidgetBase* adapter) { m_adapter = adapter; }

    /// An automatic extent also makes room for the widget's frame.
    void Relayout() override;

private:
    Core::C2DVector GetShiftToParent() const override;

    IWidget& m_nativeWidget;
    const IWidgetBase* m_adapter = nullptr;
};

/// The cell of a light widget.
class CLightWidgetLayoutCell : public CBoundLayoutCell {
public:
    CLightWidgetLayoutCell(ILightWidget& widget, int hMargin, int vMargin, int spacing, Layout::ELayoutType type);
};

} // namespace Quarx::GUI
