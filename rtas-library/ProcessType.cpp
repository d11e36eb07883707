/*
 * Makes the processes of one plug-in variant, owns them through an id table and passes the host's
 * calls on to them. A call for one process goes through `WithProcess`, which looks up the id and
 * answers `kErrorNoSuchProcess` when it is missing. A host setting goes to each process in the
 * table, and some settings are also kept in the type.
 */
#include "rtas-library/ProcessType.h"

#include "rtas-library/ProcessGroup.h"

CProcessType::~CProcessType() {
    RemoveAllProcesses();
}

void CProcessType::Join(CProcessGroup& group, TypeID id) {
    m_group = &group;
    m_id = id;
    m_sampleRate = group.GetSampleRate();
}

Result CProcessType::AddProcess(ProcessID* id) {
    RefreshPageTables();
    // Owns the reference from `CreateProcess` until the release below, so an early return or a
    // throw gives it back.
    DOA::TReference<CProcess> process(CreateProcess());
    if (!process)
        return kErrorNullEntry;

    // The process is listed before it initialises, since the host answers its requests through the routines.
    const ProcessID newID = m_processes.Add(process.get());
    try {
        process->Join(*this, newID);
        process->Initialize();
    } catch (...) {
        // Only the table entry is undone here; the local reference releases the process as the
        // exception unwinds.
        m_processes.Remove(newID);
        throw;
    }
    // From here on the table entry stands for the creator's reference, which `RemoveProcess` takes
    // back.
    process.release();
    return Answer(id, newID);
}

Result CProcessType::RemoveProcess(ProcessID id) {
    // The holder releases the process on return; for an unknown id it is null and releases
    // nothing.
    const DOA::TReference<CProcess> process(m_processes.Remove(id));
    return process ? kNoError : kErrorNoSuchProcess;
}

// The qualified call bypasses overrides of `RemoveProcess`, so removal works the same from the
// destructor, where the derived part is already gone.
void CProcessType::RemoveAllProcesses() {
    for (const CProcess* process : m_processes.GetAll())
        CProcessType::RemoveProcess(process->GetProcessID());
}

Result CProcessType::GetTypeCodeString(StringPtr text) {
    FourCharCode code = 0;
    SetLengthPrefixedString(text, GetTypeCode(&code) == kNoError ? CodeToText(code) : "");
    return kNoError;
}

Result CProcessType::GetProcessChunk(ProcessID id, FourCharCode chunkID, SFicPlugInChunk* chunk) {
    return WithProcess(id, [&](CProcess& process) { return process.GetChunk(chunkID, chunk); });
}

Result CProcessType::SetProcessChunk(ProcessID id, FourCharCode chunkID, const SFicPlugInChunk* chunk) {
    return WithProcess(id, [&](CProcess& process) { return process.SetChunk(chunkID, chunk); });
}

Result CProcessType::CompareProcessChunk(ProcessID id, const SFicPlugInChunk* chunk, bool* isEqual) {
    return WithProcess(id, [&](CProcess& process) { return process.CompareChunk(chunk, isEqual); });
}

// The pointer stays valid for the life of the type, since map entries do not move and a table is
// never replaced.
const int16_t* CProcessType::GetPageTable(FourCharCode code) const {
    const auto table = m_pageTables.find(code);
    return table == m_pageTables.end() ? nullptr : table->second.data();
}

void CProcessType::SetSampleRate(int32_t rate) {
    m_sampleRate = rate;
    for (CProcess* process : m_processes.GetAll())
        process->SetSampleRate(rate);
}

void CProcessType::SetTimeCodeInfo(const SFicTimeCodeInfo& info) {
    m_timeCode = info;
    for (CProcess* process : m_processes.GetAll())
        process->SetTimeCodeInfo(info);
}

void CProcessType::Op69(uint8_t value) {
    for (CProcess* process : m_processes.GetAll())
        process->Op69(value);
}

void CProcessType::Op72(uint8_t value) {
    for (CProcess* process : m_processes.GetAll())
        process->Op72(value);
}

void CProcessType::Op122(int32_t first, int32_t second) {
    // Only the second value is kept; the first just reaches the processes.
    m_value122 = second;
    for (CProcess* process : m_processes.GetAll())
        process->Op122(first, second);
}

Result CProcessType::Op125(int32_t value) {
    m_value125 = value;
    Result firstFailure = kNoError;
    for (CProcess* process : m_processes.GetAll()) {
        const Result result = process->Op125(value);
        // A failure does not stop the loop, so each process gets the value. Results of no error, A
        // and B answer A.
        firstFailure = firstFailure != kNoError ? firstFailure : result;
    }
    return firstFailure;
}
