/*
 * Drives plug-in processes through the entry calls a host would make and checks the answers, the
 * request codes and the rendered samples. A linked effect supplies the plug-in, a CInstance made
 * from it stands for one process, and Inside reaches the process object behind that instance. A
 * change thus goes in on one side and is checked on the other, as when the plug-in sets a control
 * and the host's listener sees the requests. Controls, connections and meters are numbered from 1
 * in these calls, while the tables handed to the render code start at 0.
 */
#include "rtas-library/ControlValues.h"
#include "rtas-library/LengthPrefixedString.h"
#include "tests/rtas-library/LinkedEffect.h"

#include <cmath>
#include <utility>

namespace {

/// Keeps the codes of an instance's requests, separated by spaces.
void RecordRequests(CInstance& instance, std::string& codes) {
    // The listener keeps a reference to the caller's string, so clearing that string between two
    // steps starts a new record.
    instance.SetRequestListener([&codes](const SHostRequest& request) { codes += CodeToText(request.code) + ' '; });
}

} // namespace

TEST(ControlValues, SpanTheSignedRange) {
    const struct {
        double position;
        int32_t hostValue;
    } cases[] = {{0, INT32_MIN}, {-1, INT32_MIN}, {NAN, INT32_MIN}, {0.5, 0}, {1, INT32_MAX}, {7, INT32_MAX}};
    // The middle of the range maps to 0, positions outside it are clamped to the nearer end, and
    // NAN counts as the lower end.
    for (const auto& [position, hostValue] : cases)
        EXPECT_EQ(RangeDoubleToControlLong(position, 0, 1), hostValue) << position;
    // All eight whole values from -3 to 4 must survive the way to a host value and back, so
    // rounding may not move one to its neighbour.
    for (int32_t value = -3; value <= 4; ++value)
        EXPECT_EQ(ControlLongToRangeValue(RangeValueToControlLong(value, -3, 4), -3, 4), value);
}

TEST(LengthPrefixedString, AppendingStaysWithinTheLength) {
    Str255 text = {};
    AppendDecimalToLengthPrefixedString(-42, text.data(), 5);
    // The text is appended to itself with a total limit of 8: five characters are there, so three
    // more fit, the two spaces and the minus sign.
    AppendLengthPrefixedString(8, text.data(), text.data());
    EXPECT_EQ(ViewLengthPrefixedString(text.data()), "  -42  -");
    SetLengthPrefixedString(text.data(), std::string(300, 'x'));
    AppendDecimalToLengthPrefixedString(1, text.data(), 0);
    // One length byte and 63 characters fill the 64 bytes, so the full text of 255 is cut to 63.
    unsigned char clamped[64];
    CopyLengthPrefixedStringClamped(text.data(), clamped);
    // The unary plus turns the length bytes into int, so that both pairs have the same type.
    EXPECT_EQ(std::pair(+text[0], +clamped[0]), std::pair(255, 63));
}

TEST(Controls, AChangeByThePlugInGoesThroughTheHostInsideOneGesture) {
    SLinkedEffect effect;
    CInstance instance(effect.plugIn);
    std::string codes;
    RecordRequests(instance, codes);
    CGain& process = Inside(instance);

    process.SetControlValueFromPlugIn(kGain, 5);
    EXPECT_EQ(codes, "TUCH SETV CURV RELS ");
    EXPECT_EQ(instance.GetControlValue(kGain), 5);
    EXPECT_EQ(instance.GetChangeCount(), 1);

    codes.clear();
    // A release without a touch sends nothing. The touch then opens the gesture, the change inside
    // it adds no second TUCH or RELS, and the unknown control 99 adds no code at all.
    process.ReleaseControl(kGain);
    process.TouchControl(kGain);
    process.SetControlValueFromPlugIn(kGain, 6);
    process.SetControlValueFromPlugIn(99, 6);
    process.ReleaseControl(kGain);
    EXPECT_EQ(codes, "TUCH SETV CURV RELS ");
}

TEST(Controls, WithoutHostRequestsChangesAreDirectAndStepsSaturate) {
    SLinkedEffect effect({.takesRequests = false});
    CInstance instance(effect.plugIn);
    std::string codes;
    RecordRequests(instance, codes);
    instance.Call<EntrySetControlValueGesture>(kPan, INT32_MAX - 1);
    // INT32_MAX - 1 plus 10 would overflow, so the step stops at INT32_MAX.
    instance.Call<EntryAdjustControlGesture>(kPan, 10);
    EXPECT_EQ(instance.GetControlValue(kPan), INT32_MAX);
    EXPECT_EQ(codes, "");

    instance.Call<EntryAdjustControlValue>(kBypass, -10);
    EXPECT_EQ(instance.GetControlValue(kBypass), INT32_MIN);
    // Zero separates the two answers: the instance already counts as bypassed, while the process's
    // render bypass stays off until the value reaches 1.
    instance.SetControlValue(kBypass, 0);
    EXPECT_TRUE(instance.IsBypassed());
    EXPECT_FALSE(Inside(instance).IsRenderBypassed());
    instance.Call<EntryAdjustControlValue>(kBypass, 1);
    EXPECT_TRUE(Inside(instance).IsRenderBypassed());
}

TEST(Controls, QueriesAnswerTheControlOrADefault) {
    SLinkedEffect effect;
    const CInstance instance(effect.plugIn);
    EXPECT_EQ(instance.Ask<EntryGetControlSteps>(kMode), 5);
    EXPECT_EQ(instance.Ask<EntryControlOp88>(kMode), 0);
    EXPECT_EQ(instance.Ask<EntryControlOp109>(kGain), INT32_MAX);
    // None of these numbers names a control. Entry 88 answers 1 for them but 0 for kMode, so its
    // zero is not the default answer.
    for (const int32_t bad : {0, 5, -1}) {
        EXPECT_EQ(instance.GetControlValue(bad), 0);
        EXPECT_EQ(instance.Ask<EntryGetControlSteps>(bad), 0);
        EXPECT_EQ(instance.Ask<EntryControlOp88>(bad), 1);
        EXPECT_EQ(instance.GetControlName(bad), "");
    }
    const SControlSpecifier gain = {kStereo, instance.GetProcessID(), kGain};
    EXPECT_EQ(ReadText([&](StringPtr text) { return effect.plugIn.Call<EntryValueToText>(&gain, 0, text, 103); }),
              "1.0");
    EXPECT_EQ(instance.Call<EntryFindPageEntry>(kGenericPageTable, kMode), 2);
    EXPECT_EQ(instance.Call<EntryHasPageEntry>(kGenericPageTable, kBypass), 0);
    EXPECT_EQ(instance.Call<EntryHasPageEntry>(MakeCode("none"), kGain), 0);
}

TEST(Connections, ReportBadTakenAndEmptyEntries) {
    SLinkedEffect effect;
    for (const TypeID type : {kStereo, kOffline}) {
        const CInstance instance(effect.plugIn, type);
        SAudioConnection connection;
        // A stereo process has its connections 1 and 2 taken from the start, so connecting them
        // again fails, with different codes for input and output.
        EXPECT_EQ(instance.Call<EntryConnectInput>(1, &connection), -7100);
        EXPECT_EQ(instance.Call<EntryConnectOutput>(2, &connection), -7101);
        // 48 is the last usable number. Input 3 below is within the range but empty, which gives
        // another code than 49.
        EXPECT_EQ(instance.Call<EntryConnectInput>(48, &connection), 0);
        EXPECT_EQ(instance.Call<EntryConnectInput>(49, &connection), -7106);
        EXPECT_EQ(instance.Call<EntryDisconnectInput>(3), -7107);
        // The extra parentheses keep the comma between the template arguments from splitting the
        // macro's argument.
        EXPECT_FALSE((instance.Ask<EntryIsOutputFree, bool>(0)));
        EXPECT_EQ(instance.Call<EntryDisconnectOutput>(2), 0);
        EXPECT_TRUE((instance.Ask<EntryIsOutputFree, bool>(2)));

        // Adding a stereo stem at 48 does not widen the range: 48 still connects and the calls on
        // 49 keep failing.
        Inside<CEffectProcess>(instance).AddStemInfo(std::make_unique<CAOSInfo>(kStereoStemFormat, 48, "Edge", 1));
        bool answer = false;
        EXPECT_EQ(instance.Call<EntryConnectInput>(48, &connection), 0);
        EXPECT_EQ(instance.Call<EntryConnectOutput>(49, &connection), -7106);
        EXPECT_EQ(instance.Call<EntryDisconnectInput>(49), -7106);
        EXPECT_EQ(instance.Call<EntryIsOutputConnected>(49, &answer), -7106);
        EXPECT_EQ(instance.Call<EntryIsOutputFree>(49, &answer), -7106);
    }
}

TEST(RenderCallback, TheSideChainLiesBetweenInputsAndOutputsAndStaleEntriesAreCleared) {
    SLinkedEffect effect;
    CInstance instance(effect.plugIn, kSideChained);
    const CGain& process = Inside(instance);
    float samples[6] = {1, 2, 3};
    const std::array<const float*, 3> inputs = {&samples[0], &samples[1], &samples[2]};
    const std::array<float*, 3> outputs = {&samples[3], &samples[4], &samples[5]};
    // The fourth entry is included to show that the table holds null behind the last channel.
    const auto firstFour = [](const std::vector<float*>& table) {
        return std::vector(table.begin(), table.begin() + 4);
    };

    instance.SetSideChainConnected(true);
    instance.Render(inputs, outputs, 1);
    EXPECT_EQ(process.GetExtraInputIndex(), 2);
    EXPECT_EQ(firstFour(process.lastInputs), (std::vector<float*>{&samples[0], &samples[1], &samples[2], nullptr}));
    // The two main channels come out doubled, 1 and 2 as 2 and 4, while the third output carries
    // the side chain's 3 unchanged.
    EXPECT_EQ(std::vector(samples + 3, samples + 6), (std::vector<float>{2, 4, 3}));

    instance.SetSideChainConnected(false);
    instance.Call<EntryDisconnectOutput>(1);
    instance.Render(inputs, outputs, 1);
    EXPECT_EQ(process.GetExtraInputIndex(), -42);
    // The third entry must be null again, not the pointer left over from the block before.
    // Likewise, output 1 becomes null and the other outputs keep their places.
    EXPECT_EQ(firstFour(process.lastInputs), (std::vector<float*>{&samples[0], &samples[1], nullptr, nullptr}));
    EXPECT_EQ(firstFour(process.lastOutputs), (std::vector<float*>{nullptr, &samples[4], &samples[5], nullptr}));
}

TEST(RenderCallback, MoreChannelsThanEntriesAreCutOff) {
    struct CNarrow : CEffectProcessRTAS {
        CNarrow() { SetMaxConnections(1); }
        void RenderAudio(float**, float**, int32_t) override { throw 0; }
    };
    SLinkedEffect effect;
    // The creator has to be replaced before EntryCreateProcess runs, so that the stereo type makes
    // a process with one entry for its two channels.
    dynamic_cast<CEffectType&>(GetPlugInGroup()->GetProcessType(kStereo))
        .SetCreator([](CEffectType*) -> CEffectProcess* { return new CNarrow; });
    ProcessID id = 0;
    ASSERT_EQ(effect.plugIn.Call<EntryCreateProcess>(kStereo, &id), 0);
    EXPECT_TRUE(effect.host.GetLinks().GetAll().front()->Render(8));
}

TEST(RenderCallback, AnEngineWithoutABufferSizeRendersFixedBlocks) {
    SLinkedEffect effect({.bufferFrames = 0});
    const CInstance instance(effect.plugIn);
    instance.GetLink().Render(100);
    // 100 frames are three blocks of 32 and 4 more, yet the last block seen has 32 frames, not 4.
    EXPECT_EQ(Inside(instance).lastFrames, 32);
    EXPECT_EQ(CEffectProcessRTAS::GetHostBufferFrames(), 32);
}

TEST(Meters, HoldThePeakForEachReaderAndLatchAClip) {
    SLinkedEffect effect;
    CInstance instance(effect.plugIn, kMono);
    // The sample is a copy that serves as input and output at once, and as_const gives the input
    // array its pointer to const.
    const auto render = [&](float sample) {
        instance.Render(std::array{&std::as_const(sample)}, std::array{&sample}, 1);
    };
    render(0.25f);
    render(0.125f);
    // The gain doubles the sample, so 0.25 gives a peak of 0.5, half of INT32_MAX, and the quieter
    // block after it does not lower the peak.
    EXPECT_EQ(instance.Ask<EntryGetMeterValues>(1), INT32_MAX / 2);
    EXPECT_EQ(instance.Ask<EntryGetMeterValues>(1), INT32_MAX / 2) << "no block came in between";
    // The peak already read is dropped with the next block, so the host now reads 0. The view has
    // its own hold and still gets the old peak below.
    render(0);
    EXPECT_EQ(instance.Ask<EntryGetMeterValues>(1), 0);
    int32_t viewValue = 0;
    uint8_t viewClip = 0;
    Inside(instance).RefreshMeters({&viewValue, 1}, {&viewClip, 1});
    EXPECT_EQ(viewValue, INT32_MAX / 2);

    EXPECT_FALSE((instance.Ask<EntryIsClipIndicatorOn, bool>()));
    // 0.75 doubled is 1.5, which is beyond full scale. The silent block that follows must not
    // clear the indicator; that takes the reset.
    render(0.75f);
    render(0);
    EXPECT_TRUE((instance.Ask<EntryIsClipIndicatorOn, bool>()));
    instance.Call<EntryResetClipIndicator>();
    EXPECT_FALSE((instance.Ask<EntryIsClipIndicatorOn, bool>()));
    EXPECT_EQ(instance.Ask<EntryFindNthMeterOfKind>(kOutputMeter, 1), 1);
    // A mono process has one output meter, and 0 means that there is no second one.
    EXPECT_EQ(instance.Ask<EntryFindNthMeterOfKind>(kOutputMeter, 2), 0);
}

TEST(OfflineProcess, GetsItsHostObjectConnectionsAndTiming) {
    SLinkedEffect effect;
    EXPECT_EQ(CInstance(effect.plugIn, kOffline).GetLink().GetDescription(), nullptr);

    CInstance instance(effect.plugIn, kOfflineInEngine);
    const SHostPlugInDescription* description = instance.GetLink().GetDescription();
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->hostContext, &effect.plugIn);
    EXPECT_EQ(description->process, instance.GetProcessID());
    EXPECT_THROW(instance.Render({}, {}, 1), CHostError);

    // Entry 101 hands the first input's timing on to all outputs.
    instance.GetInputs()[0].timing = {11, 22};
    EXPECT_EQ(instance.Call<EntryProcessOp101>(), 0);
    for (const SAudioConnection& output : instance.GetOutputs())
        EXPECT_EQ(output.timing, instance.GetInputs()[0].timing);

    EXPECT_EQ(instance.Ask<EntryProcessOp104>(), 64);
    instance.SetBypassed(true);
    EXPECT_EQ(instance.Ask<EntryProcessOp104>(), 0);
    Str255 text = {};
    EXPECT_EQ(instance.Call<EntryGetProcessString>(5, text.data()), -7000);
}
