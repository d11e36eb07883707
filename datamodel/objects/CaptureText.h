#pragma once

#include "datamodel/CaptureEvents.h"

#include <string>

namespace Quarx::DataModel {

/// An observable text without a description, for labels and tooltips. Null counts as the empty text.
class CCaptureText : public CCaptureEvents, public virtual TICaptureValue<const char*> {
public:
    explicit CCaptureText(const char* text = "") { *this = text; }

    /// Replaces the text without notifying.
    CCaptureText& operator=(const char* text);

    const char* GetValue() const override { return m_text.c_str(); }
    /// Notifies also when the text is unchanged.
    void SetValue(const char* text) override;
    void Capture() override { SetCaptured(true); }
    void Release() override { SetCaptured(false); }

private:
    std::string m_text;
};

} // namespace Quarx::DataModel
