/*
 * Gives a plug-in the host's name, converted to UTF-16, and reports success.
 */
#include "hosting/vst3/VST3HostApplication.h"

#include "platform/vst3/StringConvert.h"

Steinberg::tresult CVST3HostApplication::getName(Steinberg::Vst::String128 name) {
    Steinberg::Vst::CopyToUTF16(kName, name);
    return Steinberg::kResultOk;
}
