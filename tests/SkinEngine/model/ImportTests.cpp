/*
 * Exercises two ways to bring the exposed objects of one model into another. With proxies, the
 * source lives on its own thread: writes to the importer travel to that thread, and changes of the
 * source arrive when the invoker of the importer is pumped. Without proxies, both models hold the
 * same objects. Imported names carry the id of the source in front, so gain becomes dsp.gain.
 */
#include "SkinEngine/model/AppNamedObjectsMTProxyFactory.h"
#include "SkinEngine/model/ModelImport.h"
#include "foundation/system/MessageLoop.h"
#include "tests/SkinEngine/model/TestModel.h"

namespace Quarx::Testing {
namespace {

using namespace AppEngine;
using namespace DataModel;

constexpr const char* kSourceText = R"(<MODEL id="dsp">
    <PARAM id="gain" max="1000" exposed="true"/> <STRING id="title" default="one" exposed="true"/>
    <CURVE id="shape" y_default="0.5" exposed="true"/> <GROUP id="group" exposed="true"/>
    <PARAM id="hidden" persistent="true"/> <EXPOSED_OBJECTS object_ids="gain.capturing"/>
</MODEL>)";

struct ModelImport : testing::Test, CTestModel {
    // The source is filled on its own thread, and the wait makes sure it is complete before a test
    // imports from it. The filter also names dsp.hidden, which is persistent but not exposed and
    // so must never arrive.
    ModelImport() {
        OnSourceThread([this] {
            CSkinParser sourceParser(nullptr);
            EXPECT_TRUE(CSkinModelFactory(nullptr, sourceParser, source).ParseModelText(kSourceText));
        });
        filter.Expose("dsp.gain");
        filter.Expose("dsp.shape");
        filter.Expose("dsp.group");
        filter.Expose("dsp.hidden");
    }

    // source and its thread are members of this class and are destroyed before the model in the
    // base class. Clearing the model here removes the proxies while what they point at still
    // exists.
    ~ModelImport() override { model.Clear(); }

    // Blocks until the work is done, so it may refer to locals of the caller.
    void OnSourceThread(std::function<void()> work) {
        sourceThread.InvokeAndWait(new Core::CLambdaCommand(std::move(work)), true);
    }

    ICaptureParam& SourceGain() { return *GetSkinObject<ICaptureParam>(source.GetObjects(), "gain"); }

    // Declared before source, which keeps using it and therefore has to be destroyed first.
    System::CMessageLoopThread sourceThread;
    CSkinModel source{&sourceThread, &sourceThread};
    CSkinModelExposure filter;
};

TEST_F(ModelImport, WritesAndGesturesCrossThreadsBothWays) {
    ASSERT_TRUE(ImportObjectsWithProxies(model, source, &filter));
    // Groups get no proxy, so dsp.group is missing although the filter names it.
    EXPECT_EQ(NamesIn(model.GetObjects()), (Names{"dsp.gain", "dsp.shape"}));
    EXPECT_EQ(Get<ICaptureCurve>("dsp.shape").GetValue().Evaluate(0), 0.5);

    ICaptureParam& gain = Param("dsp.gain");
    gain.Capture();
    gain.SetValue(4);
    // No extra wait is needed: this work is queued behind the capture and the write, which have
    // therefore arrived when it runs.
    OnSourceThread([this] {
        EXPECT_EQ(SourceGain().GetValue(), 4);
        EXPECT_TRUE(SourceGain().IsCaptured());
    });
    gain.Release();

    OnSourceThread([this] {
        EXPECT_FALSE(SourceGain().IsCaptured());
        SourceGain().Capture();
        SourceGain().SetValue(6);
    });
    invoker.Pump();
    EXPECT_EQ(gain.GetValue(), 6);
    EXPECT_TRUE(gain.IsCaptured());
}

TEST_F(ModelImport, TheImporterCanBeClearedWhileUpdatesArrive) {
    constexpr int kRounds = 20;
    constexpr int kWritesPerRound = 50;
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_TRUE(ImportObjectsWithProxies(model, source, &filter));
        for (int write = 1; write <= kWritesPerRound; ++write) {
            // Values rise over all rounds up to 19 * 50 + 50 = 1000, the maximum of gain, so none
            // is limited.
            const int value = round * kWritesPerRound + write;
            sourceThread.Invoke(new Core::CLambdaCommand([this, value] { SourceGain().SetValue(value); }), true);
        }
        // Anything above round * 50 was written in this round. Waiting just for that leaves later
        // updates on their way when the model is cleared.
        invoker.PumpUntil([&] { return Value("dsp.gain") > round * kWritesPerRound; });
        OnSourceThread([this] { SourceGain().IsCaptured() ? SourceGain().Release() : SourceGain().Capture(); });
        model.Clear();
        // Delivers what was still queued for proxies that are gone.
        invoker.Pump();
    }
    sourceThread.Stop();
}

TEST_F(ModelImport, AReadOnlyObjectStaysReadOnlyAndASecondImportFails) {
    // Without an id the names get no prefix, and without a filter everything exposed is imported.
    source.SetId("");
    source.RemoveObject("gain");
    ASSERT_TRUE(ImportObjectsWithProxies(model, source, nullptr));
    EXPECT_TRUE(Find<IConstCaptureParam>("gain.capturing"));
    EXPECT_FALSE(Find<ICaptureParam>("gain.capturing"));
    EXPECT_FALSE(ImportObjectsWithProxies(model, source, nullptr));
}

// The importer holds the very same objects, groups included, so whatever leaves the source must
// leave the importer too.
TEST_F(ModelImport, SharedObjectsAreTheSourcesOwnAndLeaveWithThem) {
    ASSERT_TRUE(ImportObjects(model, source, &filter));
    EXPECT_EQ(NamesIn(model.GetObjects()), (Names{"dsp.gain", "dsp.shape", "dsp.group"}));
    EXPECT_EQ(&Param("dsp.gain"), &SourceGain());
    EXPECT_FALSE(ImportObjects(model, source, &filter));

    source.RemoveObject("gain");
    EXPECT_EQ(NamesIn(model.GetObjects()), (Names{"dsp.shape", "dsp.group"}));
    source.Clear();
    EXPECT_EQ(NamesIn(model.GetObjects()), Names{});
}

// Both proxies reach the one string of the source, so the reader sees the new text at once. gain
// exists but is refused as a string and as a parameter.
TEST_F(ModelImport, OnlyStringsAreHandedOutByName) {
    CAppNamedObjectsMTProxyFactory proxies(&source, nullptr);
    const auto writer = Runtime::CreateNamedObject<ICaptureString>(proxies, "title");
    const auto reader = Runtime::CreateNamedObject<IConstCaptureString>(proxies, "title");
    ASSERT_TRUE(writer && reader);
    writer->SetValue("two");
    EXPECT_STREQ(reader->GetValue(), "two");

    EXPECT_FALSE(Runtime::CreateNamedObject<ICaptureString>(proxies, "unknown"));
    EXPECT_FALSE(Runtime::CreateNamedObject<ICaptureString>(proxies, "gain"));
    EXPECT_FALSE(Runtime::CreateNamedObject<ICaptureParam>(proxies, "gain"));
}

} // namespace
} // namespace Quarx::Testing
