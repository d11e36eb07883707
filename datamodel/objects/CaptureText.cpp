/*
 * Setting a text stores it before notifying, so a listener that reads it back gets the new one.
 */
#include "datamodel/objects/CaptureText.h"

#include "datamodel/Helpers.h"

namespace Quarx::DataModel {

CCaptureText& CCaptureText::operator=(const char* text) {
    m_text = TextOrEmpty(text);
    return *this;
}

void CCaptureText::SetValue(const char* text) {
    *this = text;
    NotifyValueChanged();
}

} // namespace Quarx::DataModel
