#pragma once

#include "audio/filter/BaseCoreDSPFilter.h"
#include "audio/filter/ProductInfo.h"
#include "audio/layout/ProcessInfo.h"
#include "hosting/action/LoadAudioPluginAction.h"
#include "hosting/action/PluginEditorWindow.h"
#include "hosting/tables/ParamsMappingTable.h"
#include "tests/hosting/vst/VSTTestSupport.h"
#include "tests/support/editor/EditorTest.h"

namespace Quarx::Testing {

/// A product that hosts plug-ins: two slots, the parameter map and the MIDI routes as its custom properties, and
/// three controls for mapped parameters ("dsp.input1" to "dsp.input3"; "dsp.input0" is the bypass).
class CHostingFilter : public Audio::DSP::CBaseCoreDSPFilter {
public:
    enum EProperty : int { kFirstSlot, kSecondSlot, kParamsMap, kMIDIRoutes };
    static constexpr int kControls = 3;

    CHostingFilter();

    ~CHostingFilter() override;

    IFilter* Clone() const override;
    const Audio::DSP::IConstFilterProductInfo& GetProductInfo() const override;
    const Audio::DSP::IProcessInfo& GetProcessInfo() const override;

private:
    Audio::DSP::CFilterProductInfo m_productInfo;
    Audio::DSP::CProcessInfo m_processInfo{2, 2};
};

/// Empty folders, a factory skin, and the hosting product with the real editor, whose skin has two slots:
/// "Slot1" over "dsp.input_property0" with every binding, its objects named "slot1.*", and "Slot2" over
/// "dsp.input_property1" with a name, a custom name and the map. The test plug-in is steered as in the VST 2 tests.
struct SHostingTest : SEditorTest {
    SHostingTest();
    ~SHostingTest() override;

    /// The skin with more elements, opened.
    std::unique_ptr<CEditedInstance> Open(const std::string& elements = "", const std::string& slotAttributes = "");
    /// Chooses the items in order from the slot's menu, with these answers waiting for the panels.
    void Choose(CEditedInstance& instance, const char* slot, std::vector<std::string> titles);
    /// The slot's menu as `Describe` gives it, without choosing.
    std::string MenuOf(CEditedInstance& instance, const char* slot);
    static Audio::PluginHost::CLoadAudioPluginAction& ActionOf(CEditedInstance& instance, const char* slot);

    static Audio::PluginHost::CParamsMappingTable::Entries MapOf(CEditedInstance& instance);
    static const Audio::PluginHost::IAudioPluginPropertyValue* SlotValue(CEditedInstance& instance, int slot);
    static std::string Text(CEditedInstance& instance, const char* id) {
        return instance.Get<DataModel::IConstCaptureString>(id).GetValue();
    }
    static double Value(CEditedInstance& instance, const char* id) {
        return instance.Get<DataModel::IConstCaptureParam>(id).GetValue();
    }

    /// Loads the test plug-in, from a folder of its own, into the first slot through its menu.
    void LoadTestPlugin(CEditedInstance& instance);
    static Audio::PluginHost::CPluginEditorWindow* Window(CEditedInstance& instance) {
        return ActionOf(instance, "Slot1").GetEditorWindow();
    }
    static DataModel::ICaptureParam& HostedParam(CEditedInstance& instance, int slot, int index) {
        return SlotValue(instance, slot)->GetPlugin()->Get()->GetAudioProcessor().GetParams()[index];
    }

    /// Lets the user act in the next modal window, once it is open. The action must close it.
    void InNextModalWindow(std::function<void()> act);

    static TestPluginSettings& Settings() { return TestPlugin().settings; }
    /// Calls the host as the last instance of the test plug-in would.
    static Platform::VST::VstIntPtr CallHost(std::int32_t opcode, std::int32_t index = 0,
                                             Platform::VST::VstIntPtr value = 0) {
        return Audio::VSTHost::VSTHostCallback(TestPlugin().lastEffect, opcode, index, value, nullptr, 0);
    }

    CTemporaryFolder bundles;
    /// The test plug-in in the user's plug-in folder, from which documents may load it.
    std::string bundle;

private:
    std::function<void()> m_actInModal;
    std::function<void()> m_waitForModal;
};

} // namespace Quarx::Testing
