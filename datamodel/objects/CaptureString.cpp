/*
 * Compares contents, not pointers, so setting an equal text neither stores nor notifies.
 */
#include "datamodel/objects/CaptureString.h"

#include <cstring>

namespace Quarx::DataModel::Objects {

void CCaptureString::SetValue(const char* text) {
    if (std::strcmp(GetValue(), TextOrEmpty(text)) == 0)
        return;
    StoreString(text);
    NotifyValueChanged();
}

} // namespace Quarx::DataModel::Objects
