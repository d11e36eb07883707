#pragma once

#include "rtas-library/effect/ConnectedEffectProcess.h"

/// An effect that the host runs offline, on a selection of a track.
class CEffectProcessAS : public CConnectedEffectProcess {
public:
    void Initialize() override;
    Result CreateHostPlugIn(SHostPlugInDescription description) override;

    /// Gives every connected output the timing of the first input.
    Result CopyInputTiming() override;

    /// Add the increments below to two counts of the host.
    virtual Result AddCountA(int32_t* count) { return Answer(count, *count + GetCountIncrementA(IsRenderBypassed())); }
    virtual Result AddCountB(int32_t* count) { return Answer(count, *count + GetCountIncrementB(IsRenderBypassed())); }
    Result AddToCountA(int32_t* count) final { return AddCountA(count); }
    Result AddToCountB(int32_t* count) final { return AddCountB(count); }

protected:
    CEffectProcessAS() { AllocateConnections(kDefaultMaxConnections); }

    virtual void AfterInitialize() {}
    virtual int32_t GetCountIncrementA(bool bypassed) = 0;
    virtual int32_t GetCountIncrementB(bool /*bypassed*/) { return 0; }
    Result AdjustProcessString(char*) override { return kErrorNotSupported; }
};
