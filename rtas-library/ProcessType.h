#pragma once

#include "platform/host/IDTable.h"
#include "rtas-library/Process.h"

#include <map>

class CProcessGroup;

/// [main] One variant of a plug-in as the host lists it. It makes and owns the processes of that variant.
class CProcessType : public virtual DOA::IUnknown, public CReservedTypeOperations {
public:
    virtual ~CProcessType();

    /// For the group that takes the type.
    void Join(CProcessGroup& group, TypeID id);

    /// Null until the type has joined a group.
    CProcessGroup* GetGroup() const { return m_group; }
    TypeID GetTypeID() const { return m_id; }
    Result GetKind(int32_t* kind) const { return Answer(kind, m_kind); }
    bool IsEnabled() const { return m_enabled; }
    void Enable() { m_enabled = true; }

    /// Makes a process and initialises it. A failure leaves none behind.
    virtual Result AddProcess(ProcessID* id);
    virtual Result RemoveProcess(ProcessID id);
    void RemoveAllProcesses();

    /// [any] Null when there is none.
    CProcess* FindProcess(ProcessID id) const { return m_processes.Find(id); }

    /// Answers what the operation answers for the process of that id.
    template <class Operation>
    Result WithProcess(ProcessID id, Operation operation) const {
        CProcess* process = FindProcess(id);
        return process ? operation(*process) : kErrorNoSuchProcess;
    }

    virtual Result GetTypeCode(FourCharCode*) { return kErrorNotSupported; }

    /// Empty when the type has no code.
    virtual Result GetTypeCodeString(StringPtr text);
    virtual Result GetName(int32_t /*maxLength*/, StringPtr name) { return Answer(name, 0); }
    virtual Result GetGestaltValue(int32_t /*code*/, int32_t* value) { return Answer(value, 0); }
    virtual Result GetNumInputs(int16_t* count) { return Answer(count, 0); }
    virtual Result GetNumOutputs(int16_t* count) { return Answer(count, 0); }
    virtual Result GetStemFormats(SFicPlugInStemFormats* formats) { return Answer(formats, SFicPlugInStemFormats()); }
    virtual Result HandleProcessEvent(ProcessID, const EventRecord*) { return kErrorNoSuchProcess; }

    virtual Result GetProcessChunk(ProcessID id, FourCharCode chunkID, SFicPlugInChunk* chunk);
    virtual Result SetProcessChunk(ProcessID id, FourCharCode chunkID, const SFicPlugInChunk* chunk);
    virtual Result CompareProcessChunk(ProcessID id, const SFicPlugInChunk* chunk, bool* isEqual);

    /// See PageTable.h. A code that has a table keeps it.
    void AddPageTable(FourCharCode code, std::vector<int16_t> words) { m_pageTables.emplace(code, std::move(words)); }
    const int16_t* GetPageTable(FourCharCode code) const;

    // Settings of the host, which the type hands on to all its processes.
    int32_t GetSampleRate() const { return m_sampleRate; }
    virtual void SetSampleRate(int32_t rate);
    virtual void SetTimeCodeInfo(const SFicTimeCodeInfo& info);
    virtual void Op69(uint8_t value);
    virtual void Op72(uint8_t value);
    virtual void Op122(int32_t first, int32_t second);
    virtual Result Op125(int32_t value);

protected:
    CProcessType() = default;

    void SetKind(int32_t kind) { m_kind = kind; }

    /// A new process with one reference, the caller's; or null.
    virtual CProcess* CreateProcess() = 0;

    /// The moment to call `AddPageTable`: before each process is made.
    virtual void RefreshPageTables() {}

    SFicTimeCodeInfo m_timeCode;
    int32_t m_value122 = 0;
    int32_t m_value125 = 0;

private:
    CProcessGroup* m_group = nullptr;
    TypeID m_id = 0;
    int32_t m_kind = 0;
    bool m_enabled = false;
    int32_t m_sampleRate = kDefaultSampleRate;
    std::map<FourCharCode, std::vector<int16_t>> m_pageTables;
    TIDTable<CProcess> m_processes;
};
