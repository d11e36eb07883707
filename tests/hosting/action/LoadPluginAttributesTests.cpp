/*
 * Checks how a skin's attributes for a slot are read and how their identifiers are looked up. The
 * first test reads a set of attributes directly, without a skin; the second loads a small skin
 * with the action's factory registered and searches the report for the identifiers that failed.
 */
#include "foundation/core/Capture.h"
#include "foundation/core/Command.h"
#include "foundation/core/NamedAttributes.h"
#include "hosting/action/LoadAudioPluginActionFactory.h"
#include "hosting/action/LoadPluginAttributes.h"
#include "tests/support/skin/SkinStage.h"

#include <gmock/gmock.h>

#include <string>

namespace Quarx::Testing {
namespace {

using namespace Audio::PluginHost;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// An empty attribute counts as a missing one, so the sample rate falls back to its default as the
// absent block size does. Lists are split at each semicolon and keep empty pieces, so positions
// stay in step: "a;;c" gives three pieces and ";" gives two empty ones. An absent list has no
// pieces.
TEST(LoadPluginAttributes, ListsKeepEmptyPiecesAndTheAudioSetUpHasDefaults) {
    const Containers::CNamedAttributes attributes{{"plugin_property_id", "dsp.input_property3"},
                                                  {"sample_rate_param_id", ""},
                                                  {"mapping_parameters_ids", "a;;c"},
                                                  {"midi_input_ports", "Keys"},
                                                  {"midi_output_ports", ";"}};
    const SLoadPluginAttributes read = SLoadPluginAttributes::Read(attributes);
    EXPECT_EQ(read.pluginPropertyId, "dsp.input_property3");
    EXPECT_EQ(read.sampleRateParamId, "dsp.sample_rate");
    EXPECT_EQ(read.maxBlockSizeParamId, "dsp.max_block_size");
    EXPECT_TRUE(read.pluginNameStringId.IsEmpty());
    EXPECT_THAT(read.mappingParametersIds, ElementsAre("a", "", "c"));
    EXPECT_THAT(read.midiInputPorts, ElementsAre("Keys"));
    EXPECT_THAT(read.midiOutputPorts, ElementsAre("", ""));
    EXPECT_TRUE(read.mappingEnabledParamIds.empty());
}

TEST(LoadPluginAttributes, UnknownAndMistypedIdentifiersAreReported) {
    CSkinStage stage;
    Core::CCapture changeHost;
    Core::CLambdaCommand changed([] {});
    stage.GetSkin().GetModelFactory().RegisterCustomActionFactory(
        "load_plugin_action", MakeLoadPluginActionFactory(changeHost, changed, nullptr).release(), true);
    // The name is a string used where a parameter is needed, the list's middle piece is empty and
    // its last names nothing. Each gets its own line in the report, and the load fails.
    EXPECT_FALSE(stage.Load(R"(<PROPERTY id="slot"/> <PARAM id="rate"/> <STRING id="name"/>
        <ACTION id="Slot" type="load_plugin_action" plugin_property_id="slot" sample_rate_param_id="rate"
            plugin_name_string_id="name" plugin_error_param_id="name" mapping_parameters_ids="rate;;gone"
            exposed="true"/>)"));
    const std::string& report = stage.GetReport();
    EXPECT_THAT(report, HasSubstr("name: Unknown object identifier (wrong object type)."));
    EXPECT_THAT(report, HasSubstr("error: : Unknown identifier (object does not exist)."));
    EXPECT_THAT(report, HasSubstr("gone: Unknown identifier (object does not exist)."));
    // This one exists with the right type, so it must not be reported along with the others.
    EXPECT_THAT(report, Not(HasSubstr("rate: Unknown")));
}

} // namespace
} // namespace Quarx::Testing
