/*
 * Drives the parameters of a loaded test plug-in from both sides, through the host's parameter
 * objects and through the callback that a plug-in makes to its host, and checks what each side
 * learns of the other. The plug-in takes its shape from Settings(), so a setting is changed before
 * the Load() that it is meant for. A CJournal collects the events of one parameter as text, and
 * Take() returns that text and empties it.
 */
#include "hosting/vst/VSTHostParams.h"

#include "tests/hosting/vst/VSTTestSupport.h"
#include "tests/support/Journal.h"

namespace Quarx::Audio::VSTHost {
namespace {

using namespace Platform::VST;
using Testing::CJournal;
using Testing::TestPlugin;

class VSTHostParams : public Testing::CTestPluginTest {};

TEST_F(VSTHostParams, AChangeOnEitherSideFiresOneEventOnTheOther) {
    const auto adapter = Load();
    auto& params = adapter->GetAudioProcessor().GetParams();
    ASSERT_EQ(params.GetCount(), 4);
    CJournal gain(params[0]);
    CJournal other(params[3]);

    params[0].SetValue(0.7);
    EXPECT_FLOAT_EQ(TestPlugin().lastEffect->getParameter(TestPlugin().lastEffect, 0), 0.7f);
    EXPECT_EQ(gain.Take(), "0.7");
    // As a float, which is what the plug-in's interface carries, 0.7000000001 is the same number
    // as 0.7, so no second event is due.
    params[0].SetValue(0.7000000001);
    EXPECT_EQ(gain.Take(), "");

    TestPlugin().lastEffect->setParameter(TestPlugin().lastEffect, 3, 0.25f);
    // The value went straight into the plug-in, past the host's parameter object; this callback is
    // what tells the host to look at index 3.
    CallHost(audioMasterAutomate, 3);
    EXPECT_EQ(other.Take(), "0.25");
    EXPECT_EQ(gain.Take(), "");
    // With four parameters the valid indexes are 0 to 3, so these are the nearest ones outside.
    for (const std::int32_t index : {-1, 4})
        EXPECT_EQ(CallHost(audioMasterAutomate, index), 0);
    EXPECT_EQ(gain.Take() + other.Take(), "");
}

TEST_F(VSTHostParams, GesturesGoThroughTheHostOnce) {
    const auto adapter = Load();
    auto& param = adapter->GetAudioProcessor().GetParams()[1];
    CJournal journal(param);
    // A release without a capture leaves no mark, and neither does the second capture, so the
    // journal holds a single pair.
    param.Release();
    param.Capture();
    param.Capture();
    EXPECT_TRUE(param.IsCaptured());
    param.Release();
    EXPECT_EQ(journal.Take(), "[ ]");

    CallHost(audioMasterBeginEdit, 1);
    EXPECT_TRUE(param.IsCaptured());
    CallHost(audioMasterEndEdit, 1);
    EXPECT_FALSE(param.IsCaptured());
    EXPECT_EQ(journal.Take(), "[ ]");
}

TEST_F(VSTHostParams, DescribesEachParameterAsThePluginNamesIt) {
    Settings().params = 0;
    EXPECT_EQ(Load()->GetAudioProcessor().GetParams().GetCount(), 0);

    Settings().params = 2;
    const auto adapter = Load();
    const auto& info = adapter->GetAudioProcessor().GetConstParams()[0].GetInfo();
    EXPECT_STREQ(info.GetName(), "Gain");
    EXPECT_STREQ(info.GetUnit(), "x");
    EXPECT_STREQ(adapter->GetAudioProcessor().GetConstParams()[1].GetInfo().GetName(), "P1");
    EXPECT_EQ(info.GetMin(), 0);
    EXPECT_EQ(info.GetDefault(), 0);
    EXPECT_EQ(info.GetMax(), 1);

    const auto& converter = info.GetValueToText();
    EXPECT_EQ(converter.GetText(0.5), "50 %");
    EXPECT_EQ(converter.GetText(0.25), "0.25");
    const auto& unnamed = adapter->GetAudioProcessor().GetConstParams()[1].GetInfo().GetValueToText();
    EXPECT_EQ(unnamed.GetText(0), "0.00");
    // 0.125 is a power of two and therefore exact in binary, which allows a comparison without
    // tolerance.
    double value = 0;
    EXPECT_TRUE(converter.FromText("0.125", &value));
    EXPECT_EQ(value, 0.125);
}

} // namespace
} // namespace Quarx::Audio::VSTHost
