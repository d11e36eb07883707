/*
 * Tests the timer proxies, which show a source's value to observers and take over its changes on a
 * timer tick. The string tests follow events and copies: a change waits for the tick, and the copy
 * waits for the next read. The curve tests check that a renewed copy matches a fresh one and
 * reuses its memory where it can. Ticks are triggered by hand, so each test decides what happens
 * before and after one.
 */
#include "datamodel/factories/OutputFactory.h"
#include "datamodel/info/StringInfo.h"
#include "datamodel/links/CaptureObjectLink.h"
#include "datamodel/objects/CaptureCurve.h"
#include "datamodel/proxies/CaptureObjectTimerProxy.h"
#include "math/algebra/Constants.h"
#include "math/tables/LUTFunction.h"
#include "tests/support/EventCounter.h"
#include "tests/support/allocation/AllocationCounter.h"
#include "tests/support/system/ManualTimerProvider.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <typeinfo>

namespace Quarx::DataModel {
namespace {

using namespace Testing;

// Counts the copies made through either route, a new copy or one written into an existing copy,
// before passing the call on.
class CCountingSource : public Audio::Plugin::TOutputFactoryOf<ICaptureString> {
public:
    Core::TValueCopy<const char*> CreateValue() const override {
        ++copies;
        return TMTCaptureObjectFactory::CreateValue();
    }

    void CopyValueInto(Core::TValueCopy<const char*>& copy) const override {
        ++copies;
        TMTCaptureObjectFactory::CopyValueInto(copy);
    }

    mutable int copies = 0;
};

class ObjectTimerProxy : public testing::Test {
protected:
    // The order of these members matters: the proxy is built on the timers and the source, and the
    // counter on the proxy's event, so they must be destroyed in reverse.
    CManualTimerProvider m_timers;
    CCountingSource m_source;
    TTimerProxyOf<ICaptureString> m_proxy{&m_source, &m_timers};
    CEventCounter m_changes{m_proxy.GetValueChangedEvent()};
};

TEST_F(ObjectTimerProxy, ABurstArrivesAsOneEventAndIsCopiedOnceWhenRead) {
    EXPECT_EQ(m_proxy.GetValue(), nullptr);
    // The first read may have made a copy of its own, so counting starts after it.
    m_source.copies = 0;
    for (const char* text : {"one", "two", "three"})
        m_source.SetValue(text);
    EXPECT_EQ(m_changes.Take(), 0);

    m_timers.Tick();
    // The second tick finds nothing new and must stay quiet. Nobody has read the value yet, so no
    // copy has been made either.
    m_timers.Tick();
    EXPECT_EQ(m_changes.Take(), 1);
    EXPECT_EQ(m_source.copies, 0);

    EXPECT_STREQ(m_proxy.GetValue(), "three");
    // Until the next tick the proxy keeps its old value and does not go back to the source.
    m_source.SetValue("four");
    EXPECT_STREQ(m_proxy.GetValue(), "three");
    EXPECT_EQ(m_source.copies, 1);
}

TEST(ObjectTimerProxyLifetime, AProxyMayOutliveItsSource) {
    CManualTimerProvider timers;
    auto source = std::make_unique<CCountingSource>();
    const TConstTimerProxyOf<ICaptureString> proxy(source.get(), &timers);
    // Leaves a change pending, so the tick after the source is gone has something it could try to
    // fetch.
    source->SetValue("last");
    source.reset();
    timers.Tick();
}

TEST_F(ObjectTimerProxy, AWriteNotifiesAtOnceAndHasNoEcho) {
    m_source.SetValue("superseded");
    m_proxy.SetValue("mine");
    // Passes the proxy its own text, which has to survive being replaced by itself. It still
    // counts as a write and gives the second event.
    m_proxy.SetValue(m_proxy.GetValue());
    EXPECT_EQ(m_changes.Take(), 2);

    // The tick must neither report the proxy's own writes nor bring back the change that was
    // pending before them.
    m_timers.Tick();
    EXPECT_EQ(m_changes.Take(), 0);
    EXPECT_STREQ(m_proxy.GetValue(), "mine");
    EXPECT_STREQ(m_source.CreateValue().get(), "mine");
}

TEST_F(ObjectTimerProxy, AChangeThatAnotherThreadMakesDuringAWriteIsKept) {
    class COvertakenSource : public Audio::Plugin::TOutputFactoryOf<ICaptureString> {
        void SetValue(const char* text) override {
            TMTCaptureObjectFactory::SetValue(text);
            // The temporary thread is joined at the end of this statement, so its value is in
            // place before SetValue returns to the proxy. The proxy must not mistake that change
            // for its own write and drop it.
            std::jthread([this] { TMTCaptureObjectFactory::SetValue("theirs"); });
        }
    } source;
    TTimerProxyOf<ICaptureString> proxy(&source, &m_timers);

    proxy.SetValue("mine");
    EXPECT_STREQ(proxy.GetValue(), "mine");
    m_timers.Tick();
    EXPECT_STREQ(proxy.GetValue(), "theirs");
}

template <class Table>
std::unique_ptr<Math::IFunction> MakeTable(int count, double phase) {
    auto curve = std::make_unique<Math::TLUTFunction<Table>>();
    Table& table = curve->GetTable();
    table.SetCount(count);
    table.SetMin(-2);
    // The range varies with the size: 8 entries end at 4, but 64 end at 3. A copy that takes over
    // the values and forgets the range then evaluates differently.
    table.SetMax(2 + count % 3);
    for (int index = 0; index < count; ++index)
        table.SetValue(index, std::sin(index * 0.3 + phase));
    return curve;
}

std::unique_ptr<Math::IFunction> MakeSpline(int count, double phase = 0) {
    return MakeTable<Core::TSplineTable<double>>(count, phase);
}

/// An output curve that a producer publishes by reference, seen through a timer proxy.
struct SCurveOutput {
    void Publish(std::unique_ptr<Math::IFunction> curve) {
        // The source gets a reference, so this member has to keep the curve alive. The former
        // curve is freed here, and a proxy must not depend on it.
        published = std::move(curve);
        source.PublishReference(*published);
        source.AnnounceChange();
    }

    CManualTimerProvider timers;
    Audio::Plugin::TOutputFactoryOf<ICaptureCurve> source;
    std::unique_ptr<Math::IFunction> published;
    TConstTimerProxyOf<ICaptureCurve> proxy{&source, &timers};
};

TEST(CurveTimerProxy, ARenewedCopyIsAFreshCopyAndAsksForMemoryOnlyToGrow) {
    using Make = std::function<std::unique_ptr<Math::IFunction>()>;
    using Spline = Core::TSplineTable<double>;
    using FloatSpline = Core::TSplineTable<float>;
    // The curves are made by functions so that each case starts with new ones. Going from 64
    // entries to 16 or to none fits the memory already held, while growing or changing the class
    // needs more.
    const struct {
        const char* name;
        Make before;
        Make after;
        bool allocates;
    } cases[] = {
        {"the same size", [] { return MakeSpline(64); }, [] { return MakeSpline(64, 1); }, false},
        {"shorter", [] { return MakeSpline(64); }, [] { return MakeSpline(16, 1); }, false},
        {"longer", [] { return MakeSpline(64); }, [] { return MakeSpline(256, 1); }, true},
        {"empty", [] { return MakeSpline(64); }, [] { return MakeSpline(0); }, false},
        {"from empty", [] { return MakeSpline(0); }, [] { return MakeSpline(16, 1); }, true},
        {"another class", [] { return MakeSpline(64); }, [] { return std::make_unique<Math::CConstantFunction>(0.25); },
         true},
        {"a ring", [] { return std::make_unique<Math::TCircularLUTFunction<Spline>>(64); },
         [] { return std::make_unique<Math::TCircularLUTFunction<Spline>>(32); }, false},
        {"a derived class", [] { return MakeTable<FloatSpline>(64, 0); },
         [] { return std::make_unique<Math::TDeprecatedCircularLUTFunction<FloatSpline>>(); }, true},
    };
    for (const auto& [name, before, after, allocates] : cases) {
        SCurveOutput output;
        output.Publish(before());
        output.timers.Tick();
        // Makes the proxy copy the first curve, so that the next read renews an existing copy.
        output.proxy.GetValue();

        output.Publish(after());
        output.timers.Tick();
        // Created after the tick, so that only the read, which does the copying, is counted.
        const CAllocationCounter counter;
        const Math::IFunction& renewed = output.proxy.GetValue();
        EXPECT_EQ(counter.Count() > 0, allocates) << name;

        const auto fresh = output.source.CreateValue();
        // Compares the exact class, since a copy that took over new values but remained an object
        // of its former class would be wrong.
        EXPECT_EQ(typeid(renewed), typeid(*fresh)) << name;
        for (double x = -3; x <= 6; x += 0.0625)
            ASSERT_EQ(renewed.Evaluate(x), fresh->Evaluate(x)) << name << " at " << x;
    }
}

TEST(CurveTimerProxy, ACopyThatObserversHoldStaysUntilTheyAreToldOfTheChange) {
    SCurveOutput output;
    output.Publish(MakeSpline(64));
    output.timers.Tick();
    const Math::IFunction& held = output.proxy.GetValue();
    const double before = held.Evaluate(0.5);

    // The producer publishes another curve and frees the one before.
    output.Publish(MakeSpline(64, 1));
    // Read from the source directly, because reading it through the proxy would give the old
    // curve. The check that follows makes sure the two curves can be told apart.
    const double after = output.source.CreateValue()->Evaluate(0.5);
    ASSERT_NE(after, before);
    EXPECT_EQ(held.Evaluate(0.5), before);
    EXPECT_EQ(output.proxy.GetValue().Evaluate(0.5), before);

    double told = 0;
    const Core::CConnection onChange(output.proxy.GetValueChangedEvent(),
                                     [&] { told = output.proxy.GetValue().Evaluate(0.5); });
    // Connecting a listener must not renew the copy either. The reference is not used after the
    // tick, when the listener's read may replace what it refers to.
    EXPECT_EQ(held.Evaluate(0.5), before);
    output.timers.Tick();
    EXPECT_EQ(told, after);
}

TEST(CurveTimerProxy, ACurveThatFollowsItTakesEachNewCurveWithoutAskingForMemory) {
    // A model's curve fed from a published one: at every tick that finds a new curve the proxy copies it, and the
    // link copies that on.
    SCurveOutput output;
    output.Publish(MakeSpline(8));
    Objects::CCaptureCurve follower;
    Objects::CCaptureCurveLink link(&output.proxy, &follower);
    link.Enable(true);
    // The curves are built up front, which keeps their own allocations out of the counts and keeps
    // them alive through all steps. The order matters: each step finds the memory the one before
    // left, so a table needs new memory after a constant function but not after another table of
    // its size.
    const struct {
        const char* name;
        std::unique_ptr<Math::IFunction> curve;
        bool allocates;
    } steps[] = {
        {"longer", MakeSpline(64), true},
        {"like it", MakeSpline(64, 1), false},
        {"like it again", MakeSpline(64, 2), false},
        {"shorter", MakeSpline(16, 3), false},
        {"of another class", std::make_unique<Math::CConstantFunction>(0.25), true},
        {"a table again", MakeSpline(64, 4), true},
        {"and like it", MakeSpline(64, 5), false},
    };
    for (const auto& [name, curve, allocates] : steps) {
        output.source.PublishReference(*curve);
        output.source.AnnounceChange();
        // What a tick runs, without the test timers' own bookkeeping.
        const CAllocationCounter counter;
        output.proxy.UpdateValue();
        EXPECT_EQ(counter.Count() > 0, allocates) << name;

        const Math::IFunction& held = follower.GetValue();
        EXPECT_EQ(typeid(held), typeid(*curve)) << name;
        // Runs past both ends of the tables, which begin at -2 and end at 3 here, so values
        // outside the range are compared as well.
        for (double x = -3; x <= 6; x += 0.0625)
            ASSERT_EQ(held.Evaluate(x), curve->Evaluate(x)) << name << " at " << x;
    }
}

} // namespace
} // namespace Quarx::DataModel
