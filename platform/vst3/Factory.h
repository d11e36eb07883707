#pragma once

#include "platform/vst3/Base.h"

namespace Steinberg {

struct PFactoryInfo {
    char8 vendor[64];
    char8 url[256];
    char8 email[128];
    int32 flags;
};

struct PClassInfo {
    TUID cid;
    int32 cardinality;
    char8 category[32];
    char8 name[64];
};

struct PClassInfo2 {
    TUID cid;
    int32 cardinality;
    char8 category[32];
    char8 name[64];
    uint32 classFlags;
    char8 subCategories[128];
    char8 vendor[64];
    char8 version[64];
    char8 sdkVersion[64];
};

static_assert(sizeof(PFactoryInfo) == 452 && sizeof(PClassInfo) == 116 && sizeof(PClassInfo2) == 440);

/// The categories of the classes that matter to a host.
inline constexpr const char* kVstAudioEffectClass = "Audio Module Class";
inline constexpr const char* kVstComponentControllerClass = "Component Controller Class";

class IPluginFactory : public FUnknown {
public:
    static constexpr FUID iid{0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F};

    virtual tresult getFactoryInfo(PFactoryInfo* info) = 0;
    virtual int32 countClasses() = 0;
    virtual tresult getClassInfo(int32 index, PClassInfo* info) = 0;
    virtual tresult createInstance(FIDString classId, FIDString interfaceId, void** object) = 0;
};

class IPluginFactory2 : public IPluginFactory {
public:
    static constexpr FUID iid{0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB};

    virtual tresult getClassInfo2(int32 index, PClassInfo2* info) = 0;
};

/// The exports of a module's shared object. Entry takes the loader's handle of that object; each successful entry is
/// balanced by one exit.
namespace Module {

inline constexpr const char* kEntryName = "ModuleEntry";
inline constexpr const char* kExitName = "ModuleExit";
inline constexpr const char* kFactoryName = "GetPluginFactory";

using EntryFunction = bool (*)(void* libraryHandle);
using ExitFunction = bool (*)();
using FactoryFunction = IPluginFactory* (*)();

} // namespace Module

} // namespace Steinberg
