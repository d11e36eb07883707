#pragma once

#include "gui/light/LightWidget.h"

namespace Quarx::DataModel::GUIWidgets {

/// A light widget that only shows something: a model, and a drawing that is built over it. The mouse passes through.
template <class Model, class Drawing>
class TGraphWidget : public GUI::CLightWidget {
public:
    ~TGraphWidget() override { DisconnectGraphics(); }

    Drawing& GetGraphics() override { return m_graphics; }

protected:
    template <class... Arguments>
    explicit TGraphWidget(const Arguments&... arguments) : m_model(arguments...), m_graphics(m_model) {
        ConnectGraphics();
        SetMouseSensitive(false);
    }

    Model m_model;

private:
    Drawing m_graphics;
};

/// Such a widget over a curve or surface viewer.
template <class Viewer, class Drawing>
class TViewerWidget : public TGraphWidget<Viewer, Drawing> {
public:
    /// For connecting another object and configuring the axes.
    Viewer& GetViewer() { return this->m_model; }

protected:
    using TGraphWidget<Viewer, Drawing>::TGraphWidget;
};

/// The model of a widget that has one of a kind for each direction.
template <class T>
struct TXYPair {
    TXYPair(const auto& xSource, const auto& ySource) : x(xSource), y(ySource) {}

    T x;
    T y;
};

} // namespace Quarx::DataModel::GUIWidgets
