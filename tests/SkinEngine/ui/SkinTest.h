#pragma once

#include "gui/light/LightWidgetAdapter.h"
#include "tests/support/EventCounter.h"
#include "tests/support/GeometryPrinters.h"
#include "tests/support/skin/SkinStage.h"
#include "tests/support/system/ManualTimerProvider.h"

#include <gtest/gtest.h>

namespace Quarx::Testing {

/// A stage whose folder has the single pixels r.png, g.png and b.png, and strip.png, with a red, a green and a blue
/// frame of 20 by 20.
class CSkinTest : public ::testing::Test, public CSkinStage {
protected:
    CSkinTest() {
        WriteImage("r.png", {"R"});
        WriteImage("g.png", {"G"});
        WriteImage("b.png", {"B"});
        Sketch strip;
        for (const char color : {'R', 'G', 'B'})
            strip.insert(strip.end(), 20, std::string(20, color));
        WriteImage("strip.png", strip);
    }

    bool Reports(const char* text) const { return GetReport().find(text) != std::string::npos; }

    std::vector<GUI::IWidget*> GetNativeChildren() {
        std::vector<GUI::IWidget*> children;
        const std::unique_ptr<Containers::I2WaysIterator<GUI::IWidget>> child(GetSkin().CreateChildIterator());
        for (child->First(); !child->IsEnd(); child->Next())
            children.push_back(&child->Get());
        return children;
    }

    /// The widget of one of the elements directly inside SKIN, or inside its layout elements.
    template <class Widget = GUI::ILightWidget>
    Widget& GetWidget(int index) {
        const auto& host = dynamic_cast<GUI::CLightWidgetAdapter&>(*GetNativeChildren().at(0));
        for (GUI::ILightWidget& widget : GUI::CLightChildren(*host.GetRootLightWidget())) {
            if (index-- == 0)
                return dynamic_cast<Widget&>(widget);
        }
        throw std::out_of_range("No such widget");
    }

    Pixels GetPixelsOf(int index) {
        const Core::C2DRectangle bounds = GUI::GetBounds(GetWidget(index));
        const Pixels all = GetPixels();
        Pixels part;
        for (int y = bounds.origin.y; y < bounds.GetBottom(); ++y) {
            const auto row = all.begin() + y * GetSkin().GetSize().width;
            part.insert(part.end(), row + bounds.origin.x, row + bounds.GetRight());
        }
        return part;
    }
};

} // namespace Quarx::Testing
