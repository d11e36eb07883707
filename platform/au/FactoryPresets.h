#pragma once

#include "platform/au/CoreFoundation.h"

namespace Quarx::Platform::AU {

/// One entry of the array that `kAudioUnitProperty_FactoryPresets` answers. The record's name lives as long as the
/// entry.
class CPresetValue : public CObject {
public:
    static CClass* StaticClass();
    static TRef<CPresetValue> Create(SInt32 number, const char* name);

    AUPreset record{};

private:
    TRef<CString> m_name;
};

/// The record of an array entry; null for anything else.
const AUPreset* GetPresetRecord(CFTypeRef value);

} // namespace Quarx::Platform::AU
