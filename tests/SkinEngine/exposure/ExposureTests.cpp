#include "SkinEngine/exposure/PluginSkinModel.h"
#include "analyser/filter/OrbalynMulti.h"
#include "tests/SkinEngine/model/TestModel.h"
#include "tests/plugin/CoreTest.h"

#include <gmock/gmock.h>

#include <cfloat>
#include <cmath>
#include <thread>

namespace Quarx::Audio::Plugin {
namespace {

using namespace DataModel;
using testing::ElementsAre;

constexpr int kControlChange = 0xB0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct CCountingCommand : Core::ICommand {
    void Execute() override { ++count; }
    int Take() { return std::exchange(count, 0); }

    int count = 0;
};

class Exposure : public CCoreTest {
protected:
    void Build(const IPluginGUIConnections& connections, bool polling = false) {
        BuildPluginSkinModel(connections, m_skin.model, nullptr, &m_change, &m_edit, &m_midiInput, &m_midiOutput,
                             polling);
    }

    void Build() { Build(m_instance.Connections()); }

    bool LoadFile(const std::string& text, AppEngine::ISkinModel* first = nullptr,
                  AppEngine::ISkinModel* second = nullptr) {
        return LoadPluginModelFile(m_folders.Root().Write("model.xml", text).c_str(), m_skin.model,
                                   m_instance.Connections(), &m_skin.log, nullptr, nullptr, first, second);
    }

    CGUIConnections CopyConnections() {
        CGUIConnections connections;
        connections.AssignFrom(&m_instance.Connections());
        return connections;
    }

    const Objects::IConstParamInfo& Info(const char* id) { return m_skin.Get<IConstCaptureParam>(id).GetInfo(); }
    double CurveAt(const char* id, double x) { return m_skin.Get<IConstCaptureCurve>(id).GetValue().Evaluate(x); }

    CTestInstance m_instance;
    CCountingCommand m_change;
    CCountingCommand m_edit;
    CCountingCommand m_midiInput;
    CCountingCommand m_midiOutput;
    CTestModel m_skin;
};

TEST_F(Exposure, AudioOnAnotherThreadChangesTheAnalysersCurveAfterATick) {
    CAudioPluginDescriptor descriptor;
    descriptor.filter = std::make_unique<PluginsFilters::COrbalynMulti>();
    CTestInstance analyser(std::move(descriptor));
    Build(analyser.Connections());
    EXPECT_NEAR(CurveAt("dsp.output_curve0", -1), 0, 1e-6);

    std::atomic<bool> finished = false;
    std::jthread audio([&] {
        for (int block = 0; block < 200; ++block)
            analyser.Render(0.5f, 0);
        finished = true;
    });
    while (!finished) {
        m_skin.timers.Tick();
        EXPECT_LT(CurveAt("dsp.output_curve0", -1), 0.51);
    }
    audio.join();
    analyser.Render(0.5f, 0); // all the others may have found the outputs locked
    m_skin.timers.Tick();

    EXPECT_NEAR(CurveAt("dsp.output_curve0", -1), 0.5, 1e-2);
    EXPECT_NEAR(CurveAt("dsp.output_curve0", 1), 0, 1e-3);
    m_skin.model.Clear();
}

TEST_F(Exposure, EveryKindOfInputReachesTheFilterAndComesBackAsItsOutput) {
    Build();
    m_skin.Param("dsp.input1").SetValue(0.5);
    m_skin.String("dsp.input_string0").SetValue("text");
    m_skin.Get<ICaptureCurve>("dsp.input_curve0").SetValue(Math::CConstantFunction(2));
    m_skin.Get<ICaptureSurface>("dsp.input_surface0").SetValue(Math::CConstantBinaryFunction(3));
    m_skin.Get<ICaptureCustomProperty>("dsp.input_property0").SetValue(CTestPropertyValue(4));
    EXPECT_EQ(m_change.Take(), 5);
    EXPECT_EQ(m_edit.Take(), 5);

    EXPECT_EQ(m_instance.Render(0.25f, 0.25f), 0.125f);
    m_skin.timers.Tick();
    EXPECT_EQ(m_skin.Value("dsp.output0"), 0.25);
    EXPECT_EQ(m_skin.Value("dsp.private_output0"), 1);
    EXPECT_EQ(m_skin.Text("dsp.output_string0"), "text");
    EXPECT_EQ(CurveAt("dsp.output_curve0", 0), 2);
    EXPECT_EQ(m_skin.Get<IConstCaptureSurface>("dsp.output_surface0").GetValue().Evaluate(0, 0), 3);
    EXPECT_EQ(
        CTestPropertyValue::From(m_skin.Get<IConstCaptureCustomProperty>("dsp.output_property0").GetValue()).number, 4);
    EXPECT_EQ(m_change.Take(), 0);

    m_skin.Param("dsp.input3").SetValue(1);
    EXPECT_EQ(m_change.Take(), 1);
    EXPECT_EQ(m_edit.Take(), 0) << "a trigger is no edit";
}

TEST_F(Exposure, DescribesTheSetUp) {
    Build();
    const struct {
        const char* id;
        double value;
        double maximum;
    } cases[] = {{"dsp.sample_rate", CTestInstance::kSampleRate, DBL_MAX},
                 {"dsp.max_block_size", CTestInstance::kMaxFrames, DBL_MAX},
                 {"dsp.connected_inputs_count", 2, 2},
                 {"dsp.connected_outputs_count", 2, 2},
                 {"dsp.input_busses_count", 1, 1},
                 {"dsp.output_busses_count", 1, 1}};
    for (const auto& [id, value, maximum] : cases) {
        EXPECT_EQ(m_skin.Value(id), value) << id;
        EXPECT_EQ(Info(id).GetMax(), maximum) << id;
    }

    m_instance.Plugin().GetAudioProcessor().Init(96000, m_instance.Seen().setup);
    m_skin.timers.Tick();
    EXPECT_EQ(m_skin.Value("dsp.sample_rate"), 96000);
}

TEST_F(Exposure, CopesWithMissingServices) {
    CGUIConnections connections = CopyConnections();
    connections.processInfo = nullptr;
    connections.inputParams = nullptr;
    Build(connections);
    Containers::CNamedAttributes variables;
    DefinePluginSkinSymbols(connections, variables);

    EXPECT_EQ(Info("dsp.input_busses_count").GetMax(), 2147483647);
    EXPECT_FALSE(m_skin.Has("dsp.input0"));
    EXPECT_FALSE(m_skin.Has("midi.input0.cc"));
    EXPECT_TRUE(m_skin.Has("midi.output0.cc"));
    EXPECT_EQ(variables.GetValue("PLUGIN_AUDIO_INPUTS_COUNT"), nullptr);
    EXPECT_STREQ(variables.GetValue("PLUGIN_INPUT_PARAMS_COUNT"), "0");

    m_skin.model.Clear();
    Build(CGUIConnections());
    EXPECT_EQ(NamesIn(m_skin.model.GetObjects()), Names());
}

TEST_F(Exposure, OnlyTheNamesThatAFileRefersToExistAndHoldTimers) {
    ASSERT_TRUE(LoadFile(R"(<MODEL refresh_time_ms="100" dsp.output_curve0_refresh_time="20">
        <EXPOSED_OBJECTS object_ids="dsp.input2;dsp.output_curve0.paused;midi.input1.cc"/></MODEL>)"));

    Names names = NamesIn(m_skin.model.GetObjects());
    std::erase_if(names, [](const std::string& name) { return name.starts_with("alive"); });
    EXPECT_THAT(names, ElementsAre("dsp.input2", "dsp.output_curve0", "dsp.output_curve0.paused", "midi.input1.cc",
                                   "midi.last_message"));
    EXPECT_THAT(m_skin.timers.GetPeriods(), testing::UnorderedElementsAre(100, 20, 100, 100));

    m_skin.model.Clear();
    EXPECT_EQ(m_skin.timers.GetTimerCount(), 0u);
}

TEST_F(Exposure, APausedCurveStaysWhileTheCoreWritesAndResumesWithTheLatestValue) {
    Build();
    const auto play = [this](int number) {
        SetObjects(m_instance, number);
        m_instance.Render(0, 0);
        m_skin.timers.Tick();
        return CurveAt("dsp.output_curve0", 0);
    };
    EXPECT_EQ(play(1), 1);
    CEventCounter changes(m_skin.Get<IConstCaptureCurve>("dsp.output_curve0").GetValueChangedEvent());

    m_skin.Param("dsp.output_curve0.paused").SetValue(1);
    EXPECT_EQ(play(2), 1);
    EXPECT_EQ(play(3), 1);
    EXPECT_EQ(changes.Take(), 0);

    m_skin.Param("dsp.output_curve0.paused").SetValue(0);
    m_skin.timers.Advance(500);
    EXPECT_EQ(changes.Take(), 1);
    EXPECT_EQ(CurveAt("dsp.output_curve0", 0), 3);
}

TEST_F(Exposure, AControllerTiedByTheSkinMovesItsParameterAndShowsAsTheLastMessage) {
    Build();
    m_skin.Param("midi.input0.cc").SetValue(20);
    m_skin.Param("midi.input0.enabled").SetValue(1);
    CEventCounter messages(m_skin.Get<IConstCaptureParam>("midi.last_message.cc").GetValueChangedEvent());

    m_instance.Render(0, 0, 64, {{kControlChange + 2, 20, 127}});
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
    TieGain(InputCCs(m_instance), 7);
    m_skin.timers.Tick();
    EXPECT_EQ(m_skin.Value("midi.input1.cc"), 7);
    EXPECT_GT(m_change.Take(), 0);
    m_skin.Param("midi.input1.cc").SetValue(7);
    EXPECT_EQ(m_midiInput.Take(), 0);

    m_skin.Param("midi.input1.cc").SetValue(8);
    m_skin.Param("midi.output0.min").SetValue(0.25);
    m_skin.timers.Tick();
    EXPECT_EQ(m_midiInput.Take(), 1);
    EXPECT_EQ(m_midiOutput.Take(), 1);
}

TEST_F(Exposure, IsBuiltAndClearedWhileAnotherThreadChangesThePlugIn) {
    const std::jthread other([this](const std::stop_token& stop) {
        const DSP::ProcessingSetup setup = m_instance.Seen().setup;
        for (int round = 0; !stop.stop_requested(); ++round) {
            TieGain(InputCCs(m_instance), round % 100);
            SetObjects(m_instance, round);
            m_instance.Plugin().GetAudioProcessor().Init(44100 + round % 2, setup);
        }
    });
    for (int round = 0; round < 20; ++round) {
        Build();
        m_skin.timers.Tick();
        EXPECT_GE(m_skin.Value("dsp.sample_rate"), 44100);
        m_skin.model.Clear();
    }
}

TEST_F(Exposure, AModelFileIsToldOfThePlugIn) {
    ASSERT_TRUE(LoadFile(R"(<MODEL><STRING id="title" default="$PLUGIN_NAME$ $PLUGIN_AUDIO_INPUTS_COUNT$"/>
        <REPEAT count="$PLUGIN_INPUT_PARAMS_COUNT$">
            <PARAM id="control$index$" max="10"/><PARAM_CONNECTION id1="dsp.input$index$" id2="control$index$"/>
        </REPEAT></MODEL>)"));

    EXPECT_EQ(m_skin.Text("title"), "Test Filter 2");
    EXPECT_TRUE(m_skin.Has("control3"));
    EXPECT_FALSE(m_skin.Has("control4"));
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

    EXPECT_FALSE(LoadFile("<SKIN>" + references + "</SKIN>", &first.model, &second.model));
    EXPECT_EQ(NamesIn(m_skin.model.GetObjects()), Names());

    EXPECT_TRUE(LoadFile("<MODEL>" + references + "</MODEL>", &first.model, &second.model));
    EXPECT_THAT((std::array{m_skin.Value("a"), m_skin.Value("b")}), ElementsAre(1, 3));
    m_skin.model.Clear();
}

} // namespace
} // namespace Quarx::Audio::Plugin
