/*
 * Builds counted entries around a preset's number and name, and gets the record back from a plain
 * value by a checked cast.
 */
#include "platform/au/FactoryPresets.h"

#include "platform/au/LibraryClasses.h"
#include "platform/ui/runtime/NativeClass.h"

namespace Quarx::Platform::AU {

QUARX_PLAIN_NATIVE_CLASS(CPresetValue, "AUPresetValue", CObject);

namespace {

const CClassesOfLibrary kClasses{&CPresetValue::StaticClass};

} // namespace

TRef<CPresetValue> CPresetValue::Create(SInt32 number, const char* name) {
    auto value = Make<CPresetValue>();
    value->m_name = CString::Create(name ? name : "");
    // The record only borrows the string; m_name holds the reference that keeps it alive.
    value->record = {number, value->m_name.Get()};
    return value;
}

const AUPreset* GetPresetRecord(CFTypeRef value) {
    const CPresetValue* entry = As<CPresetValue>(value);
    return entry ? &entry->record : nullptr;
}

} // namespace Quarx::Platform::AU
