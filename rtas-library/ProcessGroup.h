#pragma once

#include "rtas-library/ProcessGroupInterface.h"
#include "rtas-library/ProcessType.h"

/// The procedure that the host has installed; null until it does.
extern std::atomic<HostCallback> HostCallbackProc;

/// Keeps a plug-in's types and hands the host's calls on to them.
class CProcessGroup : public CProcessGroupInterface {
public:
    /// Thrown for a null type, and for one that comes before `Initialize`.
    struct AddProcessTypeEx {};

    ~CProcessGroup() override;

    /// Creates the types. Throws `CDAEError` when the host has no session.
    void Initialize() override;

    /// Takes a reference of its own. The type's id is its place in the order of adding, from 1.
    void AddProcessType(CProcessType* type);
    TypeID GetTypeCount() const { return static_cast<TypeID>(m_types.size()); }
    int32_t GetSampleRate() const { return m_sampleRate; }
    void* const& GetHostContext() const { return m_hostContext; }

    virtual int32_t GetProductVersion() { return 0; }
    virtual Result GetProductName(StringPtr name, int32_t /*maxLength*/) { return Answer(name, 0); }

    int32_t Lock() override;
    int32_t Unlock() override;
    void YieldToHost() override;

    CProcessType& GetProcessType(TypeID type) const override;
    Result CreateProcess(TypeID type, ProcessID* process) override;
    Result DeleteProcess(TypeID type, ProcessID process) override;
    Result GetEnabledTypeCount(int16_t* count) override;
    Result EnableTypesOfKind(int32_t kind) override;

    Result GetTypeName(TypeID type, int32_t maxLength, StringPtr name) override;
    Result GetTypeIdentity(TypeID, FourCharCode*, FourCharCode*, FourCharCode*) override { return kErrorWrongKind; }
    Result GetGestaltValue(TypeID type, int32_t code, int32_t* value) override;
    Result GetProcessString(TypeID type, ProcessID process, int32_t key, StringPtr text) override;
    Result FindTypeForChannels(SFicPlugInSpec*, int32_t, int32_t) override { return kErrorNoCompatibleType; }
    Result FindCompatibleType(SFicPlugInSpec*, int32_t, int32_t, int32_t, int32_t, int32_t) override;

    Result GetProcessChunk(TypeID type, ProcessID process, FourCharCode id, SFicPlugInChunk* chunk) override;
    Result SetProcessChunk(TypeID type, ProcessID process, FourCharCode id, const SFicPlugInChunk* chunk) override;
    Result CompareProcessChunk(TypeID type, ProcessID process, const SFicPlugInChunk* chunk, bool* isEqual) override;

    Result SetSampleRate(int32_t rate) override;
    Result SetTimeCodeInfo(const SFicTimeCodeInfo* info) override;
    Result SetHostContext(void* context) override { return Answer(&m_hostContext, context); }
    Result SetHostCallback(HostCallback callback) override;

    Result Op16() override;
    Result Op18() override;
    Result Op36(int32_t* first, int32_t* second, TypeID type, ProcessID process, int32_t) override;
    Result Op69(uint8_t value) override;
    Result Op72(uint8_t value) override;
    Result Op122(int32_t first, int32_t second) override;
    Result Op125(int32_t value) override;

protected:
    /// The moment to call `AddProcessType`.
    virtual void CreateProcessTypes() {}

    /// Called when the host has enabled more types.
    virtual void RefreshTypes() {}

    uint32_t m_hostSession = 0;
    SFicTimeCodeInfo m_timeCode;
    int32_t m_value122 = 0;

private:
    template <class Operation, class... Arguments>
    Result TellEveryType(Operation operation, const Arguments&... arguments);

    bool m_takesTypes = false;
    int32_t m_sampleRate = kDefaultSampleRate;
    void* m_hostContext = nullptr;
    std::unique_ptr<ICriticalSection> m_criticalSection;
    std::vector<DOA::TReference<CProcessType>> m_types;
};
