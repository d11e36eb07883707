#pragma once

#include "datamodel/objects/CaptureText.h"
#include "foundation/core/Holder.h"
#include "gui/controls/TooltipBase.h"

namespace Quarx::GUI::Widgets {

/// A tooltip with a text of its own, which is empty at first.
class CTooltip : private Core::THolder<DataModel::CCaptureText>, public CTooltipBase {
public:
    explicit CTooltip(bool balloon = false) : CTooltipBase(&GetHeld(), balloon) {}

    void SetText(const char* text) { GetHeld().SetValue(text); }
};

} // namespace Quarx::GUI::Widgets
