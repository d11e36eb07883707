#pragma once

#include "datamodel/controls/StringControl.h"
#include "foundation/core/Holder.h"
#include "gui/controls/TextEditBoxBase.h"
#include "gui/controls/TooltipBase.h"

// [main] The system's controls, bound to a string. It is borrowed and never null; `Connect` on the widget's control or
// viewer binds another.
namespace Quarx::DataModel::GUIWidgets {

/// Writes the string on every keystroke, unless that is switched off.
class CGUISysStringEditBox : private Core::TRefHolder<Controls::CStringControl>, public GUI::Widgets::CTextEditBoxBase {
public:
    explicit CGUISysStringEditBox(ICaptureString* string) : THolder(string), CTextEditBoxBase(&GetHeld()) {}

    Controls::CStringControl& GetControl() { return GetHeld(); }
};

class CGUISysStringTooltip : private Core::TRefHolder<Controls::CStringViewer>, public GUI::Widgets::CTooltipBase {
public:
    CGUISysStringTooltip(IConstCaptureString* string, bool balloon)
        : THolder(string), CTooltipBase(&GetHeld(), balloon) {}

    Controls::CStringViewer& GetViewer() { return GetHeld(); }
};

} // namespace Quarx::DataModel::GUIWidgets
