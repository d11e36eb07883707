/*
 * Hands each host call on to the plug-in's types: to one, found by its id, or to all in turn.
 * Calls about one process go through its type, so a bad type id throws before a process is looked
 * up. The types are made during `Initialize`, and their order of adding fixes their ids. Locking
 * pairs the host's critical section with a depth counted per thread, which lets `YieldToHost` give
 * up the lock completely and take it back equally deep.
 */
#include "rtas-library/ProcessGroup.h"

#include "rtas-library/DAEError.h"
#include "rtas-library/HostCalls.h"

#include <functional>

std::atomic<HostCallback> HostCallbackProc = nullptr;

namespace {

constexpr int32_t kChannelModeKey = 2;

// A bundle has one group.
thread_local int32_t lockDepth = 0;

// The result code is dropped, so a type that fails without writing an answer counts as kind 0.
int32_t GetKind(const CProcessType& type) {
    int32_t kind = 0;
    type.GetKind(&kind);
    return kind;
}

bool IsStereo(CProcessType& type) {
    int16_t inputs = 0;
    int16_t outputs = 0;
    type.GetNumInputs(&inputs);
    type.GetNumOutputs(&outputs);
    return inputs == 2 && outputs == 2;
}

} // namespace

CProcessGroup::~CProcessGroup() {
    // While their types are still whole.
    for (const auto& type : m_types)
        type->RemoveAllProcesses();
    // Cleared after the processes are gone, so the callback stays in place while they are removed.
    HostCallbackProc = nullptr;
}

void CProcessGroup::Initialize() {
    // Must come before `CreateProcessTypes`, since `AddProcessType` throws until this is set.
    m_takesTypes = true;
    CreateProcessTypes();
    m_criticalSection = AskHost(&SHostLibrary::newCriticalSection);
    m_hostSession = AskHost(&SHostLibrary::getSession);
    if (m_hostSession == 0)
        throw CDAEError(kErrorNoHostSession);
}

void CProcessGroup::AddProcessType(CProcessType* type) {
    if (!type || !m_takesTypes)
        throw AddProcessTypeEx();
    m_types.emplace_back(type);
    type->AddRef();
    // The type is already in the list, so the count is its id: the first gets 1, which
    // `GetProcessType` maps back to slot 0.
    type->Join(*this, GetTypeCount());
}

int32_t CProcessGroup::Lock() {
    if (m_criticalSection)
        m_criticalSection->Enter();
    // Counted even without a critical section, so each `Lock` needs its `Unlock` on the same
    // thread.
    return ++lockDepth;
}

int32_t CProcessGroup::Unlock() {
    if (m_criticalSection)
        m_criticalSection->Leave();
    return --lockDepth;
}

void CProcessGroup::YieldToHost() {
    // Kept because `Unlock` lowers the counter. At depth 2 the lock is left twice, the events run,
    // and it is entered twice again; at depth 0 neither loop runs.
    const int32_t depth = lockDepth;
    while (lockDepth > 0)
        Unlock();
    CallHost(&SHostLibrary::processEvents);
    while (lockDepth < depth)
        Lock();
}

CProcessType& CProcessGroup::GetProcessType(TypeID type) const {
    // With three types, ids 1 to 3 pass, and 0 and 4 throw.
    if (type < 1 || type > GetTypeCount())
        throw CDAEError(kErrorNoSuchType);
    return *m_types[type - 1];
}

Result CProcessGroup::CreateProcess(TypeID type, ProcessID* process) {
    const CResourceScope resources;
    return GetProcessType(type).AddProcess(process);
}

Result CProcessGroup::DeleteProcess(TypeID type, ProcessID process) {
    return GetProcessType(type).RemoveProcess(process);
}

Result CProcessGroup::GetEnabledTypeCount(int16_t* count) {
    // Types of kind 0 count even when not enabled: an enabled type of kind 2, a disabled one of
    // kind 2 and a disabled one of kind 0 make 2.
    const auto counts = [](const auto& type) { return type->IsEnabled() || GetKind(*type) == 0; };
    return Answer(count, std::ranges::count_if(m_types, counts));
}

Result CProcessGroup::EnableTypesOfKind(int32_t kind) {
    bool changed = false;
    for (const auto& type : m_types) {
        if (GetKind(*type) == kind && !type->IsEnabled()) {
            type->Enable();
            changed = true;
        }
    }
    // Once after the loop, however many types changed, and not at all when every match was enabled
    // already.
    if (changed)
        RefreshTypes();
    return kNoError;
}

Result CProcessGroup::GetTypeName(TypeID type, int32_t maxLength, StringPtr name) {
    // The whole plug-in is singled out first, as it is not looked up as a type.
    return type == kWholePlugIn ? GetProductName(name, maxLength) : GetProcessType(type).GetName(maxLength, name);
}

Result CProcessGroup::GetGestaltValue(TypeID type, int32_t code, int32_t* value) {
    return GetProcessType(type).GetGestaltValue(code, value);
}

Result CProcessGroup::GetProcessString(TypeID typeID, ProcessID processID, int32_t key, StringPtr text) {
    CProcessType& type = GetProcessType(typeID);
    return type.WithProcess(processID, [&](CProcess& process) {
        const Result result = process.GetProcessString(key, text);
        // The process's own answer comes first. The fallback text serves just the channel mode
        // key, for a type with two inputs and two outputs; otherwise the process's result stands.
        if (result == kNoError || key != kChannelModeKey || !IsStereo(type))
            return result;
        SetLengthPrefixedString(text, "stereo mode");
        return kNoError;
    });
}

Result CProcessGroup::FindCompatibleType(SFicPlugInSpec*, int32_t, int32_t, int32_t, int32_t, int32_t) {
    return kErrorNoCompatibleType;
}

Result CProcessGroup::GetProcessChunk(TypeID type, ProcessID process, FourCharCode id, SFicPlugInChunk* chunk) {
    return GetProcessType(type).GetProcessChunk(process, id, chunk);
}

Result CProcessGroup::SetProcessChunk(TypeID type, ProcessID process, FourCharCode id, const SFicPlugInChunk* chunk) {
    return GetProcessType(type).SetProcessChunk(process, id, chunk);
}

Result CProcessGroup::CompareProcessChunk(TypeID type, ProcessID process, const SFicPlugInChunk* chunk, bool* isEqual) {
    return GetProcessType(type).CompareProcessChunk(process, chunk, isEqual);
}

template <class Operation, class... Arguments>
Result CProcessGroup::TellEveryType(Operation operation, const Arguments&... arguments) {
    // Results are dropped, so a type that fails does not keep the later ones from hearing the
    // call. `Op125` has its own loop because it reports failures.
    for (const auto& type : m_types)
        std::invoke(operation, *type, arguments...);
    return kNoError;
}

Result CProcessGroup::SetSampleRate(int32_t rate) {
    // Stored before the types are told, so one that asks the group meanwhile gets the new rate.
    m_sampleRate = rate;
    return TellEveryType(&CProcessType::SetSampleRate, rate);
}

Result CProcessGroup::SetTimeCodeInfo(const SFicTimeCodeInfo* info) {
    m_timeCode = *info;
    return TellEveryType(&CProcessType::SetTimeCodeInfo, *info);
}

Result CProcessGroup::SetHostCallback(HostCallback callback) {
    HostCallbackProc = callback;
    return kNoError;
}

Result CProcessGroup::Op16() {
    return TellEveryType(&CProcessType::Op16);
}

Result CProcessGroup::Op18() {
    return TellEveryType(&CProcessType::Op18);
}

Result CProcessGroup::Op36(int32_t* first, int32_t* second, TypeID type, ProcessID id, int32_t) {
    return GetProcessType(type).WithProcess(id, [&](const CProcess& process) {
        *first = process.GetValues36()[0];
        return Answer(second, process.GetValues36()[1]);
    });
}

Result CProcessGroup::Op69(uint8_t value) {
    return TellEveryType(&CProcessType::Op69, value);
}

Result CProcessGroup::Op72(uint8_t value) {
    return TellEveryType(&CProcessType::Op72, value);
}

Result CProcessGroup::Op122(int32_t first, int32_t second) {
    m_value122 = second;
    return TellEveryType(&CProcessType::Op122, first, second);
}

Result CProcessGroup::Op125(int32_t value) {
    Result firstFailure = kNoError;
    for (const auto& type : m_types) {
        const Result result = type->Op125(value);
        // Keeps the first failure but still calls the remaining types: success, failure A, failure
        // B answers A.
        firstFailure = firstFailure != kNoError ? firstFailure : result;
    }
    return firstFailure;
}
