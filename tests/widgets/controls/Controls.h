/*
 * Supplies what the widget tests share: a parameter that writes its own journal, images made of
 * plain colours, and the drawing of graphics without a window. A test names a colour for each
 * frame or look, and then tells from one pixel which of them is shown.
 */
#pragma once

#include "datamodel/objects/CaptureParam.h"
#include "graphics/2DGraphics.h"
#include "tests/support/Journal.h"
#include "tests/support/graphics/Pictures.h"
#include "widgets/looks/WidgetStates.h"

#include <gtest/gtest.h>

namespace Quarx::Testing {

using namespace DataModel::GUIWidgets;
using DataModel::Objects::kParamTypeInteger;
using DataModel::Objects::kParamTypeReal;

/// A parameter from 0 up, with its journal.
class CParam : public DataModel::Objects::CCaptureParam, public CJournal {
public:
    // The journal listens to the parameter that is its sibling base, which is complete by then
    // because bases are constructed in the order of their declaration.
    explicit CParam(double maximum, double defaultValue = 0, int type = kParamTypeReal)
        : CCaptureParam(DataModel::Objects::CParamInfo(type, 0, maximum, defaultValue, "Level")),
          CJournal(static_cast<const CCaptureParam&>(*this)) {}
};

/// An image of equal blocks of these colours, from the top down.
inline std::unique_ptr<Graphics::ISharedImage> MakeStrip(const Core::C2DSize& frame, const Pixels& colors) {
    // Rows follow one another, so equal blocks of pixels stack downwards: a frame of 40 by 40 and
    // three colours give an image of 40 by 120 with 4800 pixels.
    Pixels pixels;
    for (const uint32_t color : colors)
        pixels.insert(pixels.end(), static_cast<size_t>(frame.width * frame.height), color);
    return MakeImage({frame.width, frame.height * static_cast<int>(colors.size())}, pixels);
}

inline Sketch DrawSketch(Graphics::I2DGraphics& graphics, const Graphics::ISimple2DRegion* region = nullptr) {
    // The canvas is as large as the graphics, so the sketch covers them whole.
    CCanvas canvas(graphics.GetSize().width, graphics.GetSize().height);
    graphics.Draw(*canvas.surface, region);
    return canvas.GetSketch();
}

} // namespace Quarx::Testing
