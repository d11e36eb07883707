#pragma once

#include "rtas-library/LibraryTypes.h"

class CProcessType;

/// The whole plug-in as the entry routines see it. Routines for a type or a process pass through `GetProcessType`.
/// An operation that names a type which the group lacks throws `CDAEError`.
class CProcessGroupInterface {
public:
    /// The level at which the routines, but for three, take the group's lock. At 0 none does.
    static constexpr int32_t kDefaultLockLevel = 99;

    virtual ~CProcessGroupInterface() = default;

    static int32_t GetLockLevel();
    static void SetLockLevel(int32_t level);

    virtual void Initialize() = 0;

    /// Answer how deep the calling thread holds the lock afterwards.
    virtual int32_t Lock() = 0;
    virtual int32_t Unlock() = 0;

    /// Lets the system process its events, with the lock set free meanwhile. For loops that track the mouse.
    virtual void YieldToHost() = 0;

    /// [any]
    virtual CProcessType& GetProcessType(TypeID type) const = 0;
    virtual Result CreateProcess(TypeID type, ProcessID* process) = 0;
    virtual Result DeleteProcess(TypeID type, ProcessID process) = 0;
    virtual Result GetEnabledTypeCount(int16_t* count) = 0;
    virtual Result EnableTypesOfKind(int32_t kind) = 0;

    /// Unlike the others, answers the kind and no result code.
    virtual int32_t GetGroupKind() { return 0; }
    virtual Result GetManufacturerName(int32_t /*maxLength*/, StringPtr name) { return Answer(name, 0); }

    /// `kWholePlugIn` asks for the product's name.
    virtual Result GetTypeName(TypeID type, int32_t maxLength, StringPtr name) = 0;
    virtual Result GetTypeIdentity(TypeID type, FourCharCode* manufacturer, FourCharCode* product,
                                   FourCharCode* typeCode) = 0;
    virtual Result GetGestaltValue(TypeID type, int32_t code, int32_t* value) = 0;
    virtual Result GetProcessString(TypeID type, ProcessID process, int32_t key, StringPtr text) = 0;

    /// Make the spec name a type that can stand in for the one that it names.
    virtual Result FindTypeForChannels(SFicPlugInSpec* spec, int32_t inputs, int32_t outputs) = 0;
    virtual Result FindCompatibleType(SFicPlugInSpec* spec, int32_t kind, int32_t inputs, int32_t outputs,
                                      int32_t inputFormat, int32_t outputFormat) = 0;

    virtual Result GetProcessChunk(TypeID type, ProcessID process, FourCharCode id, SFicPlugInChunk* chunk) = 0;
    virtual Result SetProcessChunk(TypeID type, ProcessID process, FourCharCode id, const SFicPlugInChunk* chunk) = 0;
    virtual Result CompareProcessChunk(TypeID type, ProcessID process, const SFicPlugInChunk* chunk, bool* isEqual) = 0;

    /// In Hz.
    virtual Result SetSampleRate(int32_t rate) = 0;
    virtual Result SetTimeCodeInfo(const SFicTimeCodeInfo* info) = 0;
    virtual Result SetHostContext(void* context) = 0;
    virtual Result SetHostCallback(HostCallback callback) = 0;

    // Operations to which the library gives no meaning, named by their selectors.
    virtual Result Op16() = 0;
    virtual Result Op18() = 0;
    virtual Result Op35(int32_t* answer, char** /*text*/) { return Answer(answer, 0); }
    virtual Result Op36(int32_t* first, int32_t* second, TypeID type, ProcessID process, int32_t) = 0;
    virtual Result Op69(uint8_t value) = 0;
    virtual Result Op70(uint8_t) { return kNoError; }
    virtual Result Op72(uint8_t value) = 0;
    virtual Result Op122(int32_t first, int32_t second) = 0;
    virtual Result Op123(TypeID, ProcessID, int32_t, SASPRegion*) { return kNoError; }
    virtual Result Op124(TypeID, ProcessID, int32_t, SASPRegion*) { return kNoError; }
    virtual Result Op125(int32_t value) = 0;
    virtual Result Op136(int16_t /*key*/, int32_t* found, int32_t /*count*/, uint32_t*) { return Answer(found, false); }

protected:
    /// Puts the lock level back to its default.
    CProcessGroupInterface();
};

/// [any] The group that the host has opened; null when there is none.
CProcessGroupInterface* GetPlugInGroup();

/// For the entry points. Answers the group before it.
CProcessGroupInterface* ExchangePlugInGroup(CProcessGroupInterface* group);
