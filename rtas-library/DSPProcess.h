#pragma once

#include "rtas-library/ProcessGroup.h"

// The counted forms of process, type and group, and the interfaces under which a host can query them.

class IProcessType2 : public virtual DOA::IUnknown {
public:
    static constexpr DOA::InterfaceID kID = MakeCode("PTy2");
};

class IProcess2 : public virtual DOA::IUnknown {
public:
    static constexpr DOA::InterfaceID kID = MakeCode("Prc2");
};

class IProcessGroup : public virtual DOA::IUnknown {
public:
    static constexpr DOA::InterfaceID kID = MakeCode("PGrp");
};

class CDSPProcess : public virtual CProcess, public DOA::TUnknown<IProcess2> {
public:
    using CProcess::GetProcessType;

    /// Hands the type out with a reference for the caller.
    static Result GetProcessType(CProcessType& type, CProcessType** answer);

    /// What selectors 36 and 37 answer to the key `CDSPProcessGroup::kDSPValueKey`.
    virtual int32_t GetDSPValue() { return 0; }
};

class CDSPProcessType : public virtual CProcessType, public DOA::TUnknown<IProcessType2> {
protected:
    CProcess* CreateProcess() override { return nullptr; }
};

class CDSPProcessGroup : public CProcessGroup, public DOA::TUnknown<IProcessGroup> {
public:
    static constexpr int32_t kDSPValueKey = 0x47892354;

    Result Op36(int32_t* first, int32_t* second, TypeID type, ProcessID process, int32_t value) override;
    Result Op136(int16_t key, int32_t* found, int32_t count, uint32_t* value) override;
};
