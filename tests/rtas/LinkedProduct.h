#pragma once

#include "audio/control/MIDICCSetting.h"
#include "host-app/Instance.h"
#include "rtas-library/effect/entry/EntryPoints.h"
#include "rtas/RTASEffectProcess.h"
#include "tests/rtas/fixture/PlainEditor.h"
#include "tests/rtas/fixture/ProbeFilter.h"
#include "tests/rtas/fixture/TestProduct.h"

#include <gmock/gmock.h>

namespace Quarx::Testing {

using namespace HostApp;

/// Long enough for outputs to be due after every block.
constexpr int kBlockFrames = 1024;

/// A control change on the first channel.
inline SMIDIPacket ControlChange(uint8_t number, uint8_t value) {
    return {.length = 3, .data = {0xB0, number, value}};
}

/// Lets the controller move the setting.
inline void Tie(Audio::Plugin::IMIDICCSetting& setting, int controller) {
    setting.SetNumber(controller);
    setting.SetMIDIEnabled(true);
}

/// The adapter and the test product inside the test program, opened by the real host.
struct SLinkedProduct {
    explicit SLinkedProduct(const STestProduct& product = {}, SHostSettings settings = {.bufferFrames = kBlockFrames})
        : host((GetTestProduct() = product, settings)) {}

    CHost host;
    CPlugIn plugIn{host, {NewMachOPlugIn, CloseMachOPlugIn, &_PI_GetRoutineDescriptor}};
};

/// An instance that a test can look into, with its requests to the host written down.
struct SOpenInstance : CInstance {
    explicit SOpenInstance(CPlugIn& plugIn, TypeID type = 1) : CInstance(plugIn, type) {}

    /// Each as its code, its subject and its control.
    void ListenToRequests() {
        SetRequestListener([this](const SHostRequest& request) {
            requests.push_back(CodeToText(request.code) + ' ' + CodeToText(request.subject) + ' ' +
                               std::to_string(request.control));
        });
    }

    /// Answers the first sample of the left output.
    float RenderConstant(float sample) {
        std::vector<float> left(kBlockFrames, sample);
        std::vector<float> right = left;
        float* const buffers[] = {left.data(), right.data()};
        Render({buffers, 2}, buffers, kBlockFrames);
        return left[0];
    }

    CProbeFilter& GetFilter() { return dynamic_cast<CProbeFilter&>(core.GetFilter()); }
    CPlainEditor& GetEditor() { return dynamic_cast<CPlainEditor&>(*core.GetGUI()); }
    DataModel::ICaptureParam& GetParam(int32_t control) { return core.GetInputParams()[control - 1]; }

    QuarxExt::RTASPlugin::CRTASEffectProcess& process = dynamic_cast<QuarxExt::RTASPlugin::CRTASEffectProcess&>(
        *GetPlugInGroup()->GetProcessType(GetType().id).FindProcess(GetProcessID()));
    Audio::Plugin::CAudioPluginInternals& core = process.GetCore();
    std::vector<std::string> requests;
};

/// The test product opened once.
struct SRenderingTest : testing::Test, SLinkedProduct {
    SOpenInstance instance{plugIn};
    CProbeFilter& filter = instance.GetFilter();
};

/// The test product with its editor, opened once.
struct SControlsTest : testing::Test, SLinkedProduct {
    SControlsTest() : SLinkedProduct({.hasEditor = true}) {}

    Audio::Plugin::IMIDICCSetting& GetMapping(int32_t control) {
        return instance.core.GetMIDIController().GetInputCCSettings()[control - 1];
    }

    SOpenInstance instance{plugIn};
};

} // namespace Quarx::Testing
