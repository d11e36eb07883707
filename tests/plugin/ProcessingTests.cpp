/*
 * Renders blocks through a plugin instance and compares what the test filter saw with what was put
 * in. A test changes inputs through the processor, the GUI connections or the core, calls Render,
 * and then reads Seen() or the output connections. The last test goes below the instance and calls
 * CPluginInputs directly, to count how often it reads its parameters.
 */
#include "tests/plugin/CoreTest.h"

#include <gmock/gmock.h>

namespace Quarx::Audio::Plugin {
namespace {

using testing::Each;
// The suite's tests with other threads are in ProcessingThreadsTests.cpp.
using Processing = CCoreTest;

TEST_F(Processing, TheBypassComesFirstAndTheFilterGetsTheRest) {
    CTestInstance instance;
    IAudioProcessor& processor = instance.Plugin().GetAudioProcessor();
    ASSERT_EQ(processor.GetParams().GetCount(), 4);
    EXPECT_STREQ(processor.GetParams()[0].GetInfo().GetName(), "Bypass");
    EXPECT_EQ(instance.Render(0.5f, 0), 0.5f);

    // Index 1 is the first parameter after the bypass: 0.5 in, times a gain of 0.5, gives 0.25.
    processor.SetParamValue(1, 0.5);
    // The valid indices are 0 to 3, so -1 and 4 must be ignored; neither may touch the gain or
    // switch the bypass on.
    processor.SetParamValue(-1, 1);
    processor.SetParamValue(4, 1);
    EXPECT_EQ(instance.Render(0.5f, 0), 0.25f);

    processor.SetParamValue(0, 1);
    EXPECT_TRUE(processor.IsBypassed());
    EXPECT_EQ(instance.Render(0.5f, 0), 0.5f);
}

TEST_F(Processing, SilentBlocksAreSkippedUnlessTheFilterHasNoInputs) {
    CTestInstance effect;
    // The limit of silence lies between the two levels used here: 1e-11 is still skipped, 2e-10
    // reaches the filter.
    effect.Render(0, 1e-11f, 64);
    EXPECT_EQ(effect.Seen().skippedFrames, 64);
    effect.Render(0, 2e-10f, 64);
    EXPECT_EQ(effect.Seen().blocks, 1);

    CTestInstance generator(MakeTestDescriptor({.inputs = 0}));
    generator.Render(0, 0);
    EXPECT_EQ(generator.Seen().blocks, 1);
}

TEST_F(Processing, ASetUpReachesTheFilterTheValuesAndTheCustomProperties) {
    CTestInstance instance;
    const IPluginGUIConnections& connections = instance.Connections();
    instance.Param(kGain).SetValue(0.25);
    CEventCounter rateChanges(connections.GetSampleRate()->GetValueChangedEvent());
    CEventCounter busChanges(connections.GetInputBusesCount()->GetValueChangedEvent());

    // A maximum block size of -1 keeps the earlier one, as the check of kMaxFrames shows.
    instance.Core().SetProcessingParameters(96000, {.reset = true, .maxBlockSize = -1, .inputChannels = 1});

    EXPECT_EQ(instance.Seen().sampleRate, 96000);
    EXPECT_FALSE(instance.Seen().setup.reset);
    // No block is rendered in this test, so the gain must have reached the filter through the
    // set-up itself.
    EXPECT_EQ(instance.Seen().params[kGain], 0.25) << "a reset keeps the inputs";
    EXPECT_EQ(connections.GetMaxBlockSize()->GetValue(), CTestInstance::kMaxFrames);
    EXPECT_EQ(connections.GetConnectedInputsCount()->GetValue(), 1);
    EXPECT_EQ(rateChanges.Take(), 1);
    EXPECT_EQ(busChanges.Take(), 0);
    const auto property = connections.GetInputCustomProperties()->GetAt(0).CreateValue();
    EXPECT_EQ(CTestPropertyValue::From(*property).audioSettings,
              (DSP::CAudioInitSettings{96000, CTestInstance::kMaxFrames, 1, 2, 1, 1}));
}

TEST_F(Processing, EveryKindOfValueTravelsInAndOutOnceInEachPeriod) {
    for (const bool hasOwnSync : {false, true}) {
        CTestInstance instance(MakeTestDescriptor({.hasOwnSync = hasOwnSync}));
        const IPluginGUIConnections& connections = instance.Connections();
        CEventCounter curveChanges(connections.GetOutputCurves()->GetAt(0).GetValueChangedEvent());
        SetObjects(instance, 7);

        // One frame short of a period nothing is put out; the single frame after it completes the
        // period.
        instance.Render(0.5f, 0, CTestInstance::kPeriodFrames - 1);
        EXPECT_THAT(ReadOutputObjects(instance), Each(0));
        instance.Render(0.5f, 0, 1);
        EXPECT_THAT(ReadOutputObjects(instance), Each(7));
        EXPECT_EQ(connections.GetOutputParams()->GetAt(0).GetValue(), 0.5);
        EXPECT_EQ(connections.GetPrivateOutputParams()->GetAt(0).GetValue(), 2);

        instance.Render(0.5f, 0);
        EXPECT_EQ(curveChanges.Take(), 1) << "what did not change is not announced";

        connections.GetDefaultSettings()->SetOutputRefreshRate(25);
        for (int block = 0; block < 4; ++block)
            instance.Render(0.5f, 0);
        // The first period already brought an update, so one per block would now make at least 5.
        // A total of 4 shows that the lower rate lengthens the period.
        EXPECT_EQ(instance.Seen().updates, 4);
    }
}

// Counts reads made through GetValue. The counter is mutable because GetValue is const, and it is
// a plain int, so only one thread may read at a time.
class CCountedParam : public DataModel::Objects::CMTCaptureParam {
public:
    using CMTCaptureParam::CMTCaptureParam;

    double GetValue() const override {
        ++reads;
        return CMTCaptureParam::GetValue();
    }

    mutable int reads = 0;
};

TEST_F(Processing, BlocksReadTheParametersOnlyAfterOneWasSet) {
    CTestFilter filter;
    CPluginInputs inputs(filter);
    CoreUtilities::TCollection<CCountedParam, DataModel::ICaptureParam> params;
    for (const auto& info : inputs.GetParamInfos())
        params.Append(std::make_unique<CCountedParam>(info));
    inputs.ConnectParams(&params);
    DSP::CFilterProperties pending;
    pending.ResizeAndReset(filter);
    // The exchange sets each counter back to 0, so a call returns the reads since the previous
    // call.
    const auto reads = [&] {
        int count = 0;
        for (const CCountedParam& param : params)
            count += std::exchange(param.reads, 0);
        return count;
    };

    // The first collection may find everything new; its result and its reads are dropped so that
    // the next checks start from a settled state.
    inputs.CollectChanges(pending, false);
    reads();
    EXPECT_FALSE(inputs.CollectChanges(pending, false));
    EXPECT_EQ(reads(), 0);

    // The host's list has the plugin's own parameters in front, hence the offset; the pending
    // values are indexed by the filter's numbers alone.
    params[kFirstFilterParam + kGain].SetValue(0.5);
    EXPECT_TRUE(inputs.CollectChanges(pending, false));
    EXPECT_EQ(pending.GetParamsValues()[kGain], 0.5);
    EXPECT_TRUE(pending.GetDirtyFlags(DSP::kParams)[kGain].IsDirty());
    EXPECT_GT(reads(), 0);

    pending.ClearDirtyFlags();
    EXPECT_FALSE(inputs.CollectChanges(pending, false));
    EXPECT_FALSE(inputs.CollectChanges(pending, true)) << "a set-up reads them all, and finds nothing new";
    EXPECT_GT(reads(), 0);
}

} // namespace
} // namespace Quarx::Audio::Plugin
