/*
 * Tests the exposed `dsp` objects from end to end: what is written to the skin model must reach
 * the audio core, and what the core puts out must show in the model. The usual path is to build
 * the model, render a block, tick the timers by hand and read, because outputs reach the model on
 * a tick and not during the rendering. Some tests do this against a second thread that renders or
 * changes the plug-in meanwhile.
 */
#include "analyser/filter/OrbalynMulti.h"
#include "tests/SkinEngine/exposure/ExposureTest.h"

#include <gmock/gmock.h>

#include <cfloat>
#include <thread>

namespace Quarx::Audio::Plugin {
namespace {

using namespace DataModel;
using testing::ElementsAre;
// The suite's tests are in two files.
using Exposure = CExposureTest;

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
        // Holds at every moment of the run: the curve may lag behind the audio but must not pass
        // the level of 0.5 that is played.
        EXPECT_LT(CurveAt("dsp.output_curve0", -1), 0.51);
    }
    audio.join();
    analyser.Render(0.5f, 0); // all the others may have found the outputs locked
    m_skin.timers.Tick();

    // The curve at -1 shows the first channel, played at 0.5, and at 1 the second, which is
    // silent.
    EXPECT_NEAR(CurveAt("dsp.output_curve0", -1), 0.5, 1e-2);
    EXPECT_NEAR(CurveAt("dsp.output_curve0", 1), 0, 1e-3);
    // `analyser` is a local and is destroyed before the fixture's model, so the model has to let
    // go of its connections here.
    m_skin.model.Clear();
}

TEST_F(Exposure, EveryKindOfInputReachesTheFilterAndComesBackAsItsOutput) {
    Build();
    m_skin.Param("dsp.input1").SetValue(0.5);
    m_skin.String("dsp.input_string0").SetValue("text");
    m_skin.Get<ICaptureCurve>("dsp.input_curve0").SetValue(Math::CConstantFunction(2));
    m_skin.Get<ICaptureSurface>("dsp.input_surface0").SetValue(Math::CConstantBinaryFunction(3));
    m_skin.Get<ICaptureCustomProperty>("dsp.input_property0").SetValue(CTestPropertyValue(4));
    // One run of each command for each of the five writes above.
    EXPECT_EQ(m_change.Take(), 5);
    EXPECT_EQ(m_edit.Take(), 5);

    // The gain of 0.5 written to `dsp.input1` halves the input: 0.25 * 0.5 = 0.125.
    EXPECT_EQ(m_instance.Render(0.25f, 0.25f), 0.125f);
    m_skin.timers.Tick();
    EXPECT_EQ(m_skin.Value("dsp.output0"), 0.25);
    EXPECT_EQ(m_skin.Value("dsp.private_output0"), 1);
    EXPECT_EQ(m_skin.Text("dsp.output_string0"), "text");
    EXPECT_EQ(CurveAt("dsp.output_curve0", 0), 2);
    EXPECT_EQ(m_skin.Get<IConstCaptureSurface>("dsp.output_surface0").GetValue().Evaluate(0, 0), 3);
    EXPECT_EQ(
        CTestPropertyValue::From(m_skin.Get<IConstCaptureCustomProperty>("dsp.output_property0").GetValue()).number, 4);
    // Values that come back from the core run no change command; otherwise each tick would look
    // like a change by the user.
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

    // The processor is set up again behind the model's back; the new rate shows after the next
    // tick, without another build.
    m_instance.Plugin().GetAudioProcessor().Init(96000, m_instance.Seen().setup);
    m_skin.timers.Tick();
    EXPECT_EQ(m_skin.Value("dsp.sample_rate"), 96000);
}

TEST_F(Exposure, CopesWithMissingServices) {
    CGUIConnections connections = CopyConnections();
    // Single services are taken away, and each may cost only the objects that depend on it:
    // without input parameters their MIDI settings go too, while those of the outputs stay.
    connections.processInfo = nullptr;
    connections.inputParams = nullptr;
    Build(connections);
    Containers::CNamedAttributes variables;
    DefinePluginSkinSymbols(connections, variables);

    // With no process info to ask, the limit is the largest 32-bit int instead of the 1 that the
    // full set of connections gives.
    EXPECT_EQ(Info("dsp.input_busses_count").GetMax(), 2147483647);
    EXPECT_FALSE(m_skin.Has("dsp.input0"));
    EXPECT_FALSE(m_skin.Has("midi.input0.cc"));
    EXPECT_TRUE(m_skin.Has("midi.output0.cc"));
    // The two counts differ when their service is missing: the audio inputs leave the symbol
    // undefined, the parameters define it as "0".
    EXPECT_EQ(variables.GetValue("PLUGIN_AUDIO_INPUTS_COUNT"), nullptr);
    EXPECT_STREQ(variables.GetValue("PLUGIN_INPUT_PARAMS_COUNT"), "0");

    m_skin.model.Clear();
    // Connections without any service must give an empty model, not a failure.
    Build(CGUIConnections());
    EXPECT_EQ(NamesIn(m_skin.model.GetObjects()), Names());
}

TEST_F(Exposure, APausedCurveStaysWhileTheCoreWritesAndResumesWithTheLatestValue) {
    Build();
    // Takes one value the whole way: into the core, through a rendered block and a tick, and back
    // out of the model's curve.
    const auto play = [this](int number) {
        SetObjects(m_instance, number);
        m_instance.Render(0, 0);
        m_skin.timers.Tick();
        return CurveAt("dsp.output_curve0", 0);
    };
    EXPECT_EQ(play(1), 1);
    // Created after the first `play`, so that the change to 1 is not counted.
    CEventCounter changes(m_skin.Get<IConstCaptureCurve>("dsp.output_curve0").GetValueChangedEvent());

    m_skin.Param("dsp.output_curve0.paused").SetValue(1);
    EXPECT_EQ(play(2), 1);
    EXPECT_EQ(play(3), 1);
    EXPECT_EQ(changes.Take(), 0);

    m_skin.Param("dsp.output_curve0.paused").SetValue(0);
    m_skin.timers.Advance(500);
    // One event for the whole pause: the curve goes from 1 straight to 3, and the 2 in between is
    // never shown.
    EXPECT_EQ(changes.Take(), 1);
    EXPECT_EQ(CurveAt("dsp.output_curve0", 0), 3);
}

TEST_F(Exposure, IsBuiltAndClearedWhileAnotherThreadChangesThePlugIn) {
    // The destructor of `std::jthread` asks for the stop and joins, so the thread ends before the
    // fixture's instance does.
    const std::jthread other([this](const std::stop_token& stop) {
        const DSP::ProcessingSetup setup = m_instance.Seen().setup;
        for (int round = 0; !stop.stop_requested(); ++round) {
            // The remainder keeps the controller number within 0 to 99, all valid in MIDI, however
            // long the loop runs.
            TieGain(InputCCs(m_instance), round % 100);
            SetObjects(m_instance, round);
            // The rate switches between 44100 and 44101, so each round brings a real change, and
            // the reader below can only expect at least 44100.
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

} // namespace
} // namespace Quarx::Audio::Plugin
