#pragma once

#include "datamodel/controls/ParamTextViewer.h"
#include "datamodel/controls/StringControl.h"
#include "graphics/drawers/TextDrawer.h"
#include "gui/light/LightWidget.h"
#include "widgets/input/FineEditor.h"
#include "widgets/input/ValueText.h"

namespace Quarx::DataModel::GUIWidgets {

/// Gives a drawer the colours of a text field.
void UseSystemColors(Graphics::CTextDrawer& drawer);

/// Shows the text of a viewer or control. Its model object is borrowed and never null.
template <class Source>
class TTextWidget : public GUI::CLightWidget {
public:
    ~TTextWidget() override { DisconnectGraphics(); }

    Graphics::CTextDrawer& GetGraphics() override { return m_drawer; }

protected:
    TTextWidget(auto* object, bool transparent) : m_source(object), m_drawer(m_source) {
        m_drawer.SetTransparent(transparent);
        ConnectGraphics();
    }

    Source m_source;

private:
    Graphics::CTextDrawer m_drawer;
};

/// A parameter's value as text. The mouse passes through.
class CGUIParamTextWidget : public TTextWidget<Controls::CParamTextViewer>, public IValueText {
public:
    explicit CGUIParamTextWidget(IConstCaptureParam* param, bool transparent = false);

    const IConstCaptureParam* GetShownParam() const override { return m_source.GetParam(); }

    Controls::CParamTextViewer& GetTextViewer() { return m_source; }
};

class CGUIStringViewer : public TTextWidget<Controls::CStringViewer> {
public:
    CGUIStringViewer(IConstCaptureString* string, bool transparent) : TTextWidget(string, transparent) {}

    Controls::CStringViewer& GetViewer() { return m_source; }
};

/// A string that a click opens for typing and the right button resets.
class CGUIStringEditableViewer : public TTextWidget<Controls::CStringControl> {
public:
    CGUIStringEditableViewer(ICaptureString* string, bool transparent);

    Controls::CStringControl& GetControl() { return m_source; }
    /// Otherwise it takes a double click.
    void SetEditOnSingleClick(bool singleClick) { m_editOnSingleClick = singleClick; }

    GUI::IMouseTarget& GetUserMouseTarget() override { return m_mouseEvents; }

private:
    class CMouseEvents : public GUI::CMouseTarget {
    public:
        CMouseEvents(GUI::IMouseTarget& next, CGUIStringEditableViewer& owner)
            : CMouseTarget(&next), m_owner(owner), m_editor(owner) {}

        void OnLeftClick(const GUI::IMouseEvent& event) override;
        void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
        void OnRightButtonDown(const GUI::IMouseEvent& event) override;

    private:
        CGUIStringEditableViewer& m_owner;
        CFineEditor m_editor;
    };

    CMouseEvents m_mouseEvents;
    bool m_editOnSingleClick = true;
};

} // namespace Quarx::DataModel::GUIWidgets
