/*
 * Builds a whole product around a filter with three controls and four custom properties, so that
 * tests can work plug-in slots through the skin, the menus and the panels. Open writes the skin
 * and starts an instance whose GUI gets the factory for the slot actions. The helpers then queue
 * the answers to menus and panels before running a slot's action, and the lookups at the end read
 * the outcome back from the instance's data.
 */
#include "tests/hosting/action/HostingProduct.h"

#include "datamodel/info/ParamInfo.h"
#include "hosting/action/LoadAudioPluginActionFactory.h"
#include "hosting/tables/MIDIRoutingTable.h"
#include "hosting/tables/ParamsMappingTable.h"
#include "platform/ui/Application.h"
#include "plugin-gui/CustomPluginGUI.h"

namespace Quarx::Testing {
namespace {

using namespace Audio;
using namespace DataModel::Objects;

// Both slots name dsp.input_property2 and dsp.input_property3, so they share one parameter map and
// one set of MIDI routes, as well as the three controls. The position parameters default to their
// maximum, 9999999, which stands for no position set.
constexpr const char* kSlotObjects = R"(
    <STRING id="slot1.name"/> <STRING id="slot1.custom_name"/> <STRING id="slot1.message"/> <STRING id="slot1.folder"/>
    <PARAM id="slot1.error" max="1"/> <PARAM id="slot1.loaded" max="1"/> <PARAM id="slot1.bypass" max="1"/>
    <PARAM id="slot1.show" max="1"/> <PARAM id="slot1.undo" max="1" default="1"/>
    <PARAM id="slot1.x" min="-100000" max="9999999" default="9999999"/>
    <PARAM id="slot1.y" min="-100000" max="9999999" default="9999999"/>
    <STRING id="ctl.name0"/> <STRING id="ctl.name1"/> <STRING id="ctl.name2"/>
    <PARAM id="ctl.on0" max="1"/> <PARAM id="ctl.on1" max="1"/> <PARAM id="ctl.on2" max="1"/>
    <STRING id="slot2.name"/> <STRING id="slot2.custom_name"/>
    <ACTION id="Slot2" type="load_plugin_action" plugin_property_id="dsp.input_property1"
        plugin_name_string_id="slot2.name" plugin_custom_name_string_id="slot2.custom_name"
        param_mapping_property_id="dsp.input_property2" midi_routing_property_id="dsp.input_property3"
        mapping_parameters_ids="dsp.input1;dsp.input2;dsp.input3"
        mapping_parameters_names_strings_ids="ctl.name0;ctl.name1;ctl.name2"/>)";

// The extra text lands inside the ACTION tag, just before it is closed, so it must be made of
// attributes and not elements. The space that ends the literal keeps the first of them apart from
// midi_output_ports.
std::string SlotAction(const std::string& more) {
    return R"(<ACTION id="Slot1" type="load_plugin_action" plugin_property_id="dsp.input_property0"
        plugin_name_string_id="slot1.name" plugin_custom_name_string_id="slot1.custom_name"
        plugin_error_param_id="slot1.error" plugin_loaded_param_id="slot1.loaded" plugin_bypass_param_id="slot1.bypass"
        plugin_show_editor_param_id="slot1.show" plugin_editor_h_position_param_id="slot1.x"
        plugin_editor_v_position_param_id="slot1.y" track_plugin_undo_param_id="slot1.undo"
        vst_path_string_id="slot1.folder" display_prefix="Host - " message_string_id="slot1.message"
        param_mapping_property_id="dsp.input_property2" midi_routing_property_id="dsp.input_property3"
        mapping_parameters_ids="dsp.input1;dsp.input2;dsp.input3"
        mapping_parameters_names_strings_ids="ctl.name0;ctl.name1;ctl.name2"
        mapping_enabled_param_ids="ctl.on0;ctl.on1;ctl.on2"
        midi_input_ports="Keys;Pads" midi_output_ports="Out A;Out B;Out C" )" +
           more + "/>";
}

Plugin::CAudioPluginDescriptor MakeHostingDescriptor() {
    Plugin::CAudioPluginDescriptor descriptor;
    descriptor.filter = std::make_unique<CHostingFilter>();
    descriptor.gui = Plugin::CreateSkinGUI(&PluginHost::MakeLoadPluginActionFactory);
    return descriptor;
}

} // namespace

CHostingFilter::CHostingFilter() : m_productInfo("Test Maker", "Hosting Filter", "1.0", "", "", 0) {
    // The range reaches to 10, so a hosted parameter at 0.5 puts the control mapped to it at 5.
    for (const char* name : {"Control A", "Control B", "Control C"})
        m_paramInfos.Append(std::make_unique<CParamInfo>(kParamTypeReal, 0, 10, 0, name));
    const auto addProperty = [this](const char* name, const IDynamicPropertyValue& value) {
        CCustomPropertyInfo& info = m_customPropertyInfos.Append(std::make_unique<CCustomPropertyInfo>());
        info.SetName(name);
        info.SetDefaultValue(value);
    };
    // The order is the numbering: these become dsp.input_property0 to dsp.input_property3 in the
    // skin and match EProperty, so a new property belongs at the end.
    addProperty("Slot 1", CEmptyDynamicPropertyValue());
    addProperty("Slot 2", CEmptyDynamicPropertyValue());
    addProperty("Params Map", PluginHost::CParamsMappingTable());
    addProperty("MIDI Routes", PluginHost::CMIDIRoutingTable());
}

CHostingFilter::~CHostingFilter() = default;

DSP::IFilter* CHostingFilter::Clone() const {
    // A clone starts from the defaults and takes over nothing from this filter.
    return new CHostingFilter;
}

const DSP::IConstFilterProductInfo& CHostingFilter::GetProductInfo() const {
    return m_productInfo;
}

const DSP::IProcessInfo& CHostingFilter::GetProcessInfo() const {
    return m_processInfo;
}

SHostingTest::SHostingTest() {
    // TestPlugin() is shared by the tests of the process, so settings and recorded calls of an
    // earlier test are cleared here.
    TestPlugin().Reset();
}

SHostingTest::~SHostingTest() = default;

std::unique_ptr<CEditedInstance> SHostingTest::Open(const std::string& elements, const std::string& slotAttributes) {
    // The skin has to be on disk before the instance opens its editor. Here elements are whole XML
    // elements, whereas slotAttributes go into the Slot1 tag.
    WriteSkin("data/Skins/default.xml", "Host", kSlotObjects + SlotAction(slotAttributes) + elements);
    auto instance = std::make_unique<CEditedInstance>(MakeHostingDescriptor());
    instance->Expose("Slot*;slot*;ctl*;alive");
    instance->Open();
    return instance;
}

void SHostingTest::LoadTestPlugin(CEditedInstance& instance) {
    // The bundle is made once for each fixture, so loading again in the same test uses the same
    // path.
    if (bundle.empty())
        bundle = MakeTestBundle(folders.Root(), "home/.vst/Gain");
    // The panel's answer must be waiting before the menu item runs, since that item asks for the
    // file at once.
    panels.Choose(bundle);
    Choose(instance, "Slot1", {"Load VST..."});
}

void SHostingTest::InNextModalWindow(std::function<void()> act) {
    // Kept in members because the work outlives this call: the fixture must still exist when the
    // loop runs it, and a second call before then replaces the first action.
    m_actInModal = std::move(act);
    // The loop may turn before the window opens, as while a menu is answered.
    m_waitForModal = [this] {
        // With no modal window yet, the check queues itself for a later turn; once there is one,
        // pending events are settled before the action runs.
        if (!Platform::CApplication::GetShared().GetModalWindow())
            return User::Later(m_waitForModal);
        User::Settle();
        m_actInModal();
    };
    User::Later(m_waitForModal);
}

void SHostingTest::Choose(CEditedInstance& instance, const char* slot, std::vector<std::string> titles) {
    // Several titles lead through submenus, as {"Params Map", "Low"} does. They are queued first
    // because the menu takes its answer while the action runs.
    menus.Choose(std::move(titles));
    Run(instance, slot);
}

std::string SHostingTest::MenuOf(CEditedInstance& instance, const char* slot) {
    // Comparing counts tells a new menu from an old one: with 2 shown before and 3 after, the last
    // is returned, but with 2 still there the answer is "(none)".
    const size_t shown = menus.GetShown().size();
    Run(instance, slot);
    return menus.GetShown().size() > shown ? menus.GetShown().back() : "(none)";
}

PluginHost::CLoadAudioPluginAction& SHostingTest::ActionOf(CEditedInstance& instance, const char* slot) {
    // The skin's action is a wrapper around the hosting one. The casts are to references, so a
    // slot id that names another kind of action throws std::bad_cast.
    auto& wrapper = dynamic_cast<AppEngine::CCustomActionWrapper&>(instance.Action(slot));
    return dynamic_cast<PluginHost::CLoadAudioPluginAction&>(*wrapper.GetCustomAction());
}

PluginHost::CParamsMappingTable::Entries SHostingTest::MapOf(CEditedInstance& instance) {
    const auto& value = instance.Get<DataModel::IConstCaptureCustomProperty>("dsp.input_property2").GetValue();
    const auto* table = Runtime::QueryInterface<PluginHost::CParamsMappingTable>(&value);
    // A property that holds no mapping table reads as an empty map.
    return table ? table->GetEntries() : PluginHost::CParamsMappingTable::Entries();
}

const PluginHost::IAudioPluginPropertyValue* SHostingTest::SlotValue(CEditedInstance& instance, int slot) {
    const std::string id = "dsp.input_property" + std::to_string(slot);
    const auto& value = instance.Get<DataModel::IConstCaptureCustomProperty>(id.c_str()).GetValue();
    // Null when the slot's property holds no plug-in value, so callers that expect an empty slot
    // must check before using it. Slot 1 reads dsp.input_property1, the one behind "Slot2".
    return Runtime::QueryInterface<PluginHost::IAudioPluginPropertyValue>(&value);
}

} // namespace Quarx::Testing
