/*
 * Checks how factories pass values between threads and owners. On the input side one thread adopts
 * new values while another holds counted items, and replaced items are freed later by a sweep. On
 * the output side a value is published by reference, announced, and read back as a copy. Counters
 * for frees, allocations and events show who pays for each step. The last test runs the callback
 * that offers a new value its surroundings.
 */
#include "datamodel/factories/InputFactory.h"
#include "datamodel/factories/OutputFactory.h"
#include "datamodel/factories/PostCreateCallback.h"
#include "tests/datamodel/Fixtures.h"
#include "tests/datamodel/PropertyValue.h"
#include "tests/support/allocation/AllocationCounter.h"

#include <thread>

namespace Quarx::Testing {
namespace {

using namespace Audio;
using namespace Audio::Plugin;

using PropertyItem = Core::RefCountItemPtr<const IDynamicPropertyValue&>;

struct InputFactory : testing::Test {
    InputFactory() { factory->SetSharedLock(&lock); }

    // The callback runs when the value is freed, in whichever thread frees it, so the thread-local
    // flag tells whether that was the audio thread. It captures the fixture, which therefore has
    // to outlive the values.
    void Adopt(int number) {
        factory->AdoptValue(std::make_unique<CNumberProperty>(number, [this] {
            EXPECT_FALSE(onAudioThread);
            ++freed;
        }));
    }

    /// Holds the current item as a filter would, until the last value has come.
    void RunAudioThread(int lastNumber) {
        // The last number has to stay the current value until this thread has seen it; if a later
        // one replaced it first, the loop would never end.
        onAudioThread = true;
        const CAllocationCounter allocations;
        for (PropertyItem held; !held || CNumberProperty::NumberOf(held->Get()) != lastNumber;) {
            std::this_thread::yield();
            // One lock covers the flag and the item, so a change cannot slip in between reading
            // them. Assigning to the held item drops the previous one here, which must give up a
            // reference without freeing.
            const Core::CAutoLock guard(*factory);
            if (factory->ClearChanged())
                held = factory->GetItem();
        }
        EXPECT_EQ(allocations.Count(), 0u);
    }

    static inline thread_local bool onAudioThread = false;
    std::atomic<int> freed = 0;
    System::CCriticalSection lock;
    // Declared last and so destroyed first: the values it still holds count themselves in the
    // members above. Being optional, it can also be destroyed inside a test to count the final
    // free.
    std::optional<TInputFactoryOf<ICaptureCustomProperty>> factory{std::in_place};
};

TEST_F(InputFactory, EveryItemIsFreedOnceAndNeverOnTheAudioThread) {
    constexpr int kCount = 3000;
    {
        // Threads are joined in reverse order: the audio thread ends first, once it holds the last
        // number, and only then is the sweep told to stop. Sweeping thus goes on for as long as
        // items are read.
        const std::jthread sweep([&](const std::stop_token& stop) {
            for (; !stop.stop_requested(); std::this_thread::yield())
                factory->ReleaseUnusedItems();
        });
        const std::jthread audio([&] { RunAudioThread(kCount); });
        for (int number = 1; number <= kCount; ++number)
            Adopt(number);
    }
    // Collects what the stopped sweep may have left. The current value is still in use, so 2999 of
    // 3000 are freed until the factory goes.
    factory->ReleaseUnusedItems();
    EXPECT_EQ(freed, kCount - 1);
    factory.reset();
    EXPECT_EQ(freed, kCount);
}

TEST_F(InputFactory, ARetiredItemWaitsForItsReaderAndForTheOwnerThread) {
    factory->SetOwnerThread(System::CThread::GetCurrentThreadId());
    Adopt(1);
    PropertyItem held = factory->GetItem();
    // Replaces item 1 while it is still held, so the factory has to keep it for its reader.
    Adopt(2);
    held.Reset();
    // With no reader left, item 1 still survives a sweep from a thread that is not the owner. The
    // join makes sure that sweep is over before the count is read.
    std::jthread([&] { factory->ReleaseUnusedItems(); }).join();
    EXPECT_EQ(freed, 0);
    factory->ReleaseUnusedItems();
    EXPECT_EQ(freed, 1);
}

TEST_F(InputFactory, AnEqualValueChangesNothing) {
    Adopt(1);
    // Clears the mark left by the first value, so the check below sees just what the equal ones
    // do.
    factory->ClearChanged();
    CEventTrace trace(*factory);
    Adopt(1);
    factory->SetValue(CNumberProperty(1));
    EXPECT_EQ(trace.Take(), "");
    EXPECT_FALSE(factory->IsChanged());
    // One of the two adopted values is freed at once, since the factory needs a single copy. The
    // temporary passed to SetValue has no callback and is not counted.
    EXPECT_EQ(freed, 1);
}

TEST(InputFactories, StartAtTheDefaultsAndCompareTexts) {
    CoreUtilities::TCollection<CStringInfo, IConstStringInfo> infos;
    infos.Append(std::make_unique<CStringInfo>("Path", "", "default"));
    TInputFactoriesOf<ICaptureString> inputs(infos, nullptr);
    TIFactoryOf<ICaptureString>& input = inputs.GetAt(0);
    EXPECT_STREQ(input.GetInfo().GetName(), "Path");
    EXPECT_STREQ(input.CreateValue().get(), "default");

    CEventTrace trace(input);
    // Equality goes by the characters, so the default set again raises nothing. Null counts as the
    // empty text, which does differ from the default.
    input.SetValue("default");
    EXPECT_EQ(trace.Take(), "");
    input.SetValue(nullptr);
    EXPECT_EQ(trace.Take(), "v");
    EXPECT_STREQ(input.CreateValue().get(), "");
}

TEST(OutputFactories, PublishWithoutCopyingAndAreReadAsPrivateCopies) {
    CoreUtilities::TCollection<CCurveInfo> infos;
    CoreUtilities::TCollection<Math::CConstantFunction> curves;
    infos.Resize(1);
    curves.Resize(1);
    System::CCriticalSection lock;
    TOutputFactoriesOf<ICaptureCurve> outputs(infos, curves, &lock);
    CEventCounter changes(outputs[0].GetValueChangedEvent());
    outputs.AnnounceChanges();
    // A new output counts as changed, so the first call raises the event; the second finds nothing
    // new.
    outputs.AnnounceChanges();
    EXPECT_EQ(changes.Take(), 1);
    const auto before = outputs.GetConstAt(0).CreateValue();

    // Counting starts after the copy above, because creating a copy may allocate. Changing,
    // publishing and announcing must not.
    const CAllocationCounter allocations;
    curves[0].SetValue(5);
    outputs[0].PublishReference(curves[0]);
    outputs.AnnounceChanges();
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(changes.Take(), 1);
    // The earlier copy keeps its 0 although the published curve was changed in place.
    EXPECT_EQ(before->Evaluate(0), 0);
    EXPECT_EQ(outputs[0].CreateValue()->Evaluate(0), 5);
}

TEST(OutputFactory, HoldsACopyOfASetTextAndBorrowsAPublishedOne) {
    TOutputFactoryOf<ICaptureString> output;
    EXPECT_FALSE(output.CreateValue());
    char text[] = "one";
    output.SetValue(text);
    text[0] = 'O';
    EXPECT_STREQ(output.CreateValue().get(), "one");
    // From here on the factory reads the caller's buffer, so a later write to it shows through.
    // The buffer must stay alive for as long as it is published.
    output.PublishReference(text);
    text[1] = 'N';
    EXPECT_STREQ(output.CreateValue().get(), "ONe");
}

/// Plays every side of a value's set-up, and logs what the value is told.
struct CSurroundings : IMetadataConnect, IPreferencesConnect, DSP::ISampleRate, DSP::IAudioInit, IPreferencesSource {
    struct CNoObjects : Runtime::INamedObjectsFactory, IPropertyMetadata {
        void* CreateNamedObject(const char*, const char*) override { return nullptr; }
        void* CreateObject(const char*, const char*) const override { return nullptr; }
        IPropertyMetadata* Clone() const override { return new CNoObjects; }
    };

    std::unique_ptr<Runtime::INamedObjectsFactory> CreatePreferencesFactory() override {
        return std::make_unique<CNoObjects>();
    }
    void ConnectAudioInitConfig(const Runtime::IObjectFactory&) override { log += "metadata "; }
    void ConnectPreferences(Runtime::INamedObjectsFactory&) override { log += "preferences "; }
    // Setting up must not disconnect anything, so either call fails the test.
    void DisconnectAudioInitConfig() override { ADD_FAILURE(); }
    void DisconnectPreferences() override { ADD_FAILURE(); }
    void SetSampleRate(double) override { log += "rate "; }
    // Stays at 44100 whatever is set, so settings of 48000 call for a rate change and settings of
    // 44100 do not.
    double GetSampleRate() const override { return 44100; }
    void SetAudioInitConfig(const DSP::CAudioInitSettings&) override { log += "audio"; }

    std::string log;
};

TEST(PostCreateCallback, OffersWhatItHasToAValueThatWantsIt) {
    // Declared before the values that refer to it, so it is destroyed after them.
    CSurroundings surroundings;
    CNumberProperty value(0), indifferent(0);
    value.AddInterface<IMetadataConnect>(&surroundings, false);
    value.AddInterface<IPreferencesConnect>(&surroundings, false);
    value.AddInterface<DSP::ISampleRate>(&surroundings, false);
    value.AddInterface<DSP::IAudioInit>(&surroundings, false);
    const CSurroundings::CNoObjects metadata;
    const CCustomPropertyInfo plain, described(&metadata);
    const DSP::CAudioInitSettings sameRate{44100}, otherRate{48000};

    // The expected log also fixes the order: metadata, preferences, rate, audio. A missing source
    // leaves its word out, an equal rate skips "rate", and without settings neither the rate nor
    // the audio step runs.
    const struct {
        const CCustomPropertyInfo* info;
        IPreferencesSource* preferences;
        const DSP::CAudioInitSettings* settings;
        const char* log;
    } cases[] = {{&described, &surroundings, &otherRate, "metadata preferences rate audio"},
                 {&plain, nullptr, &sameRate, "audio"},
                 {&described, nullptr, nullptr, "metadata "}};
    for (const auto& [info, preferences, settings, log] : cases) {
        CCustomPropertyValuePostCreateCallback callback(preferences, settings);
        callback.Connect(info);
        // Neither a null value nor one without these interfaces may add to the log.
        callback.Execute(nullptr);
        callback.Execute(&indifferent);
        callback.Execute(&value);
        // Reading the log also empties it, so the next row starts clean.
        EXPECT_EQ(std::exchange(surroundings.log, {}), log);
    }
}

} // namespace
} // namespace Quarx::Testing
