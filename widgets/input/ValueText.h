#pragma once

#include "datamodel/CaptureObject.h"

namespace Quarx::DataModel::GUIWidgets {

/// A widget that shows a parameter's value as text. The box for typing that value opens over it, also when a widget
/// beside it, on the same parameter, asks for the box.
class IValueText {
public:
    virtual ~IValueText() = default;

    /// [main] The parameter whose value the widget shows; null for none.
    virtual const IConstCaptureParam* GetShownParam() const = 0;
};

} // namespace Quarx::DataModel::GUIWidgets
