// The skin's MIDI settings and commands, and the model files.
#include "tests/SkinEngine/exposure/ExposureTest.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace Quarx::Audio::Plugin {
namespace {

using namespace DataModel;
using testing::ElementsAre;
// The suite's tests are in two files.
using Exposure = CExposureTest;

constexpr int kControlChange = 0xB0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST_F(Exposure, AControllerTiedByTheSkinMovesItsParameterAndShowsAsTheLastMessage) {
    Build();
    m_skin.Param("midi.input0.cc").SetValue(20);
    m_skin.Param("midi.input0.enabled").SetValue(1);
    CEventCounter messages(m_skin.Get<IConstCaptureParam>("midi.last_message.cc").GetValueChangedEvent());

    // The low four bits of the status byte hold the channel counted from 0, so adding 2 addresses
    // the third channel, which the model shows as 3. The value 127 is the highest a controller can
    // send and takes the parameter to 1.
    m_instance.Render(0, 0, 64, {{kControlChange + 2, 20, 127}});
    // The audio side raises no event in the model; the message waits for the tick.
    EXPECT_EQ(messages.Take(), 0);
    m_skin.timers.Tick();

    EXPECT_EQ(m_skin.Value("dsp.input0"), 1);
    EXPECT_EQ(messages.Take(), 1);
    EXPECT_EQ(m_skin.Value("midi.last_message.cc"), 20);
    EXPECT_EQ(m_skin.Value("midi.last_message.channel"), 3);
    EXPECT_STREQ(Info("midi.input1.max").GetName(), "Gain max");
    EXPECT_EQ(Info("midi.input1.max").GetMax(), 2);
}

TEST_F(Exposure, ASettingTakesNoValueThatItCannotUse) {
    Build();
    // The rows build on one another. 3.9 is cut to 3, and the NaN after it changes nothing, so 3
    // stays. Values out of range go to the nearer limit: 1e30 to 16, -7 to 0, 128 to 127. For the
    // switch, 0.5 counts as on.
    const struct {
        const char* id;
        double written;
        double kept;
    } cases[] = {{"midi.input1.channel", 3.9, 3},  {"midi.input1.channel", kNaN, 3}, {"midi.input1.channel", 1e30, 16},
                 {"midi.input1.channel", -7, 0},   {"midi.input1.cc", 128, 127},     {"midi.input1.cc", kNaN, 127},
                 {"midi.input1.max", INFINITY, 2}, {"midi.input1.enabled", 0.5, 1}};
    for (const auto& [id, written, kept] : cases) {
        m_skin.Param(id).SetValue(written);
        m_skin.timers.Tick();
        EXPECT_EQ(m_skin.Value(id), kept) << id << " " << written;
    }
}

TEST_F(Exposure, OnlyTheSkinsOwnWritesRunTheMIDICommands) {
    Build();
    // Ties the controller in the core and not through the skin: the model follows and the change
    // command runs, but the MIDI command must not.
    TieGain(InputCCs(m_instance), 7);
    m_skin.timers.Tick();
    EXPECT_EQ(m_skin.Value("midi.input1.cc"), 7);
    EXPECT_GT(m_change.Take(), 0);
    // Writes the value that is already there, so there is nothing to report.
    m_skin.Param("midi.input1.cc").SetValue(7);
    EXPECT_EQ(m_midiInput.Take(), 0);

    m_skin.Param("midi.input1.cc").SetValue(8);
    m_skin.Param("midi.output0.min").SetValue(0.25);
    m_skin.timers.Tick();
    // One write on each side since the last count, and each command has run for its own side only.
    EXPECT_EQ(m_midiInput.Take(), 1);
    EXPECT_EQ(m_midiOutput.Take(), 1);
}

TEST_F(Exposure, OnlyTheNamesThatAFileRefersToExistAndHoldTimers) {
    ASSERT_TRUE(LoadFile(R"(<MODEL refresh_time_ms="100" dsp.output_curve0_refresh_time="20">
        <EXPOSED_OBJECTS object_ids="dsp.input2;dsp.output_curve0.paused;midi.input1.cc"/></MODEL>)"));

    Names names = NamesIn(m_skin.model.GetObjects());
    std::erase_if(names, [](const std::string& name) { return name.starts_with("alive"); });
    // A reference to `dsp.output_curve0.paused` brings in the curve that it pauses, and
    // `midi.last_message` is there without being named.
    EXPECT_THAT(names, ElementsAre("dsp.input2", "dsp.output_curve0", "dsp.output_curve0.paused", "midi.input1.cc",
                                   "midi.last_message"));
    // The 20 is the curve's own refresh time, which takes precedence over the model's 100.
    EXPECT_THAT(m_skin.timers.GetPeriods(), testing::UnorderedElementsAre(100, 20, 100, 100));

    m_skin.model.Clear();
    EXPECT_EQ(m_skin.timers.GetTimerCount(), 0u);
}

TEST_F(Exposure, AModelFileIsToldOfThePlugIn) {
    // The symbols are replaced before the file is built: the title gets the plug-in's name and its
    // 2 audio inputs, and the REPEAT runs 4 times, for `control0` to `control3`.
    ASSERT_TRUE(LoadFile(R"(<MODEL><STRING id="title" default="$PLUGIN_NAME$ $PLUGIN_AUDIO_INPUTS_COUNT$"/>
        <REPEAT count="$PLUGIN_INPUT_PARAMS_COUNT$">
            <PARAM id="control$index$" max="10"/><PARAM_CONNECTION id1="dsp.input$index$" id2="control$index$"/>
        </REPEAT></MODEL>)"));

    EXPECT_EQ(m_skin.Text("title"), "Test Filter 2");
    EXPECT_TRUE(m_skin.Has("control3"));
    EXPECT_FALSE(m_skin.Has("control4"));
    // The write passes through the PARAM_CONNECTION to `dsp.input2` and from there to the core's
    // parameter.
    m_skin.Param("control2").SetValue(3);
    EXPECT_EQ(m_instance.Param(kMode).GetValue(), 3);
}

TEST_F(Exposure, AModelFileImportsTheFirstModelBeforeTheSecondAndNothingWhenItIsNoModel) {
    CTestModel first;
    CTestModel second;
    ASSERT_TRUE(first.Load(R"(<PARAM id="a" max="9" default="1" exposed="true"/>)"));
    ASSERT_TRUE(second.Load(R"(<PARAM id="a" max="9" default="2" exposed="true"/>
                               <PARAM id="b" max="9" default="3" exposed="true"/>)"));
    const std::string references = R"(<EXPOSED_OBJECTS object_ids="a;b;dsp.input0"/>)";

    // The root element decides: under SKIN the load fails before anything is imported, although
    // the references are the same as below.
    EXPECT_FALSE(LoadFile("<SKIN>" + references + "</SKIN>", &first.model, &second.model));
    EXPECT_EQ(NamesIn(m_skin.model.GetObjects()), Names());

    EXPECT_TRUE(LoadFile("<MODEL>" + references + "</MODEL>", &first.model, &second.model));
    // Both models offer "a", and the first one's 1 wins over the second one's 2; "b" exists only
    // in the second and arrives as 3.
    EXPECT_THAT((std::array{m_skin.Value("a"), m_skin.Value("b")}), ElementsAre(1, 3));
    // The two imported models are locals and are destroyed before the fixture's model, which must
    // drop their objects first.
    m_skin.model.Clear();
}

} // namespace
} // namespace Quarx::Audio::Plugin
