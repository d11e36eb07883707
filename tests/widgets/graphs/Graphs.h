/*
 * Supplies the curve, parameter infos and rendering helpers that the graph tests share. A test
 * computes a CTestCurve from a formula, hands its address to a widget, and compares the widget's
 * drawing with expected rows of letters. The canvas takes its size from the widget, so the widget
 * must be sized before a CPicture or SketchOf is made.
 */
#pragma once

#include "datamodel/objects/CaptureCurve.h"
#include "graphics/2DGraphics.h"
#include "gui/light/LightWidget.h"
#include "math/formula/FormulaBuilder.h"
#include "tests/support/EventCounter.h"
#include "tests/support/GeometryPrinters.h"
#include "tests/support/graphics/Pictures.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Quarx::DataModel::GUIWidgets {

using Objects::CParamInfo;
using Testing::CCanvas;
using Testing::CEventCounter;
using Testing::Sketch;

inline constexpr Graphics::CRGBColor kRedColor(255, 0, 0);
inline constexpr Graphics::CRGBColor kGreenColor(0, 255, 0);
inline constexpr Graphics::CRGBColor kBlueColor(0, 0, 255);

inline CParamInfo Range(double minimum, double maximum, double defaultValue = 0) {
    return CParamInfo(Objects::kParamTypeReal, minimum, maximum, defaultValue);
}

/// A curve of x, given as a formula.
class CTestCurve : public Objects::CCaptureCurve {
public:
    explicit CTestCurve(const char* formula, const CParamInfo& x = Range(0, 1), const CParamInfo& y = Range(0, 1)) {
        GetInfo().SetXInfo(x);
        GetInfo().SetYInfo(y);
        Set(formula);
    }

    // The formula must be one the builder accepts, since its result is dereferenced at once.
    void Set(const char* formula) { SetValue(*Math::CFunctionFormulaBuilder("x").BuildFromFormula(formula)); }
};

/// What a widget draws on a clear bitmap of its size.
struct CPicture : CCanvas {
    explicit CPicture(GUI::CLightWidget& widget) : CCanvas(widget.GetSize().width, widget.GetSize().height) {
        // Drawn once, here: a later change of the widget needs a new CPicture.
        widget.GetRecursiveGraphics().Draw(*surface, nullptr);
    }

    bool IsBlank() const { return Testing::GetInkBounds(bitmap).IsEmpty(); }
};

inline Sketch SketchOf(GUI::CLightWidget& widget) {
    return CPicture(widget).GetSketch();
}

} // namespace Quarx::DataModel::GUIWidgets
