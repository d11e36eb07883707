/*
 * Turns the text attributes of one element into a filled struct. The helpers differ in how they
 * treat an empty value, and each leaves its target alone when `GetValue` returns null, so an
 * absent attribute keeps what the struct's member initialisers set. Texts are taken as they stand,
 * without trimming.
 */
#include "hosting/action/LoadPluginAttributes.h"

#include "foundation/core/NamedAttributes.h"

#include <string_view>

namespace Quarx::Audio::PluginHost {
namespace {

constexpr char kListSeparator = ';';

void ReadText(const Containers::IConstNamedAttributes& attributes, const char* name, Core::CCharString& text) {
    if (const char* value = attributes.GetValue(name))
        text = value;
}

/// Keeps the default for an absent or empty attribute.
void ReadTextOrDefault(const Containers::IConstNamedAttributes& attributes, const char* name, Core::CCharString& text) {
    // An attribute that is present but empty is non-null with a terminator as its first character,
    // so the second test is what keeps "dsp.sample_rate" in that case.
    if (const char* value = attributes.GetValue(name); value && *value)
        text = value;
}

// Adds at least one entry whenever the attribute is present: "a;b;" gives "a", "b" and an empty
// text, and an empty attribute gives one empty text. An absent one leaves the list empty.
void ReadList(const Containers::IConstNamedAttributes& attributes, const char* name,
              SLoadPluginAttributes::Texts& list) {
    const char* value = attributes.GetValue(name);
    if (!value)
        return;
    std::string_view rest = value;
    for (;;) {
        const std::size_t end = rest.find(kListSeparator);
        // For the last piece `end` is npos and `substr` takes all that remains, so the piece must
        // be added before the test that leaves the loop.
        list.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos)
            return;
        // A separator was found at `end`, so `end + 1` is at most the length; after a trailing
        // separator the rest is empty and makes one more round.
        rest.remove_prefix(end + 1);
    }
}

} // namespace

SLoadPluginAttributes SLoadPluginAttributes::Read(const Containers::IConstNamedAttributes& attributes) {
    SLoadPluginAttributes read;
    ReadText(attributes, "plugin_property_id", read.pluginPropertyId);
    ReadTextOrDefault(attributes, "sample_rate_param_id", read.sampleRateParamId);
    ReadTextOrDefault(attributes, "max_block_size_param_id", read.maxBlockSizeParamId);
    ReadText(attributes, "plugin_name_string_id", read.pluginNameStringId);
    ReadText(attributes, "plugin_custom_name_string_id", read.pluginCustomNameStringId);
    ReadText(attributes, "plugin_error_param_id", read.pluginErrorParamId);
    ReadText(attributes, "plugin_bypass_param_id", read.pluginBypassParamId);
    ReadText(attributes, "plugin_show_editor_param_id", read.pluginShowEditorParamId);
    ReadText(attributes, "plugin_editor_h_position_param_id", read.pluginEditorHPositionParamId);
    ReadText(attributes, "plugin_editor_v_position_param_id", read.pluginEditorVPositionParamId);
    ReadText(attributes, "plugin_loaded_param_id", read.pluginLoadedParamId);
    ReadText(attributes, "track_plugin_undo_param_id", read.trackPluginUndoParamId);
    ReadText(attributes, "vst_path_string_id", read.vstPathStringId);
    ReadText(attributes, "message_string_id", read.messageStringId);
    ReadText(attributes, "param_mapping_property_id", read.paramMappingPropertyId);
    ReadText(attributes, "midi_routing_property_id", read.midiRoutingPropertyId);
    ReadText(attributes, "display_prefix", read.displayPrefix);
    ReadText(attributes, "generic_editor_skin_path", read.genericEditorSkinPath);
    // Empty pieces hold their place: in "a;;c" the third entry stays at index 2.
    ReadList(attributes, "mapping_parameters_ids", read.mappingParametersIds);
    ReadList(attributes, "mapping_parameters_names_strings_ids", read.mappingParametersNamesStringsIds);
    ReadList(attributes, "mapping_enabled_param_ids", read.mappingEnabledParamIds);
    ReadList(attributes, "midi_input_ports", read.midiInputPorts);
    ReadList(attributes, "midi_output_ports", read.midiOutputPorts);
    return read;
}

} // namespace Quarx::Audio::PluginHost
