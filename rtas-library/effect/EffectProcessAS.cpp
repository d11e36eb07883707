#include "rtas-library/effect/EffectProcessAS.h"

#include "rtas-library/DAEError.h"

void CEffectProcessAS::Initialize() {
    CEffectProcess::Initialize();
    AfterInitialize();
}

Result CEffectProcessAS::CreateHostPlugIn(SHostPlugInDescription description) {
    return ActivateHostPlugIn(description, nullptr, nullptr);
}

Result CEffectProcessAS::CopyInputTiming() {
    int16_t outputs = 0;
    if (const Result result = GetNumOutputs(&outputs))
        throw CDAEError(result);
    const SAudioConnection* input = GetInputBuffer(0);
    for (int32_t index = 0; input && index < outputs; ++index) {
        if (SAudioConnection* output = GetOutputBuffer(index))
            output->timing = input->timing;
    }
    return kNoError;
}
