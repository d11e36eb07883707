#include "datamodel/factories/OutputFactory.h"
#include "datamodel/info/StringInfo.h"
#include "datamodel/proxies/CaptureObjectTimerProxy.h"
#include "tests/support/EventCounter.h"
#include "tests/support/system/ManualTimerProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace Quarx::DataModel {
namespace {

using namespace Testing;

class CCountingSource : public Audio::Plugin::TOutputFactoryOf<ICaptureString> {
public:
    Core::TValueCopy<const char*> CreateValue() const override {
        ++copies;
        return TMTCaptureObjectFactory::CreateValue();
    }

    mutable int copies = 0;
};

class ObjectTimerProxy : public testing::Test {
protected:
    CManualTimerProvider m_timers;
    CCountingSource m_source;
    TTimerProxyOf<ICaptureString> m_proxy{&m_source, &m_timers};
    CEventCounter m_changes{m_proxy.GetValueChangedEvent()};
};

TEST_F(ObjectTimerProxy, ABurstArrivesAsOneEventAndIsCopiedOnceWhenRead) {
    EXPECT_EQ(m_proxy.GetValue(), nullptr);
    m_source.copies = 0;
    for (const char* text : {"one", "two", "three"})
        m_source.SetValue(text);
    EXPECT_EQ(m_changes.Take(), 0);

    m_timers.Tick();
    m_timers.Tick();
    EXPECT_EQ(m_changes.Take(), 1);
    EXPECT_EQ(m_source.copies, 0);

    EXPECT_STREQ(m_proxy.GetValue(), "three");
    m_source.SetValue("four");
    EXPECT_STREQ(m_proxy.GetValue(), "three");
    EXPECT_EQ(m_source.copies, 1);
}

TEST(ObjectTimerProxyLifetime, AProxyMayOutliveItsSource) {
    CManualTimerProvider timers;
    auto source = std::make_unique<CCountingSource>();
    const TConstTimerProxyOf<ICaptureString> proxy(source.get(), &timers);
    source->SetValue("last");
    source.reset();
    timers.Tick();
}

TEST_F(ObjectTimerProxy, AWriteNotifiesAtOnceAndHasNoEcho) {
    m_source.SetValue("superseded");
    m_proxy.SetValue("mine");
    m_proxy.SetValue(m_proxy.GetValue());
    EXPECT_EQ(m_changes.Take(), 2);

    m_timers.Tick();
    EXPECT_EQ(m_changes.Take(), 0);
    EXPECT_STREQ(m_proxy.GetValue(), "mine");
    EXPECT_STREQ(m_source.CreateValue().get(), "mine");
}

TEST_F(ObjectTimerProxy, AChangeThatAnotherThreadMakesDuringAWriteIsKept) {
    class COvertakenSource : public Audio::Plugin::TOutputFactoryOf<ICaptureString> {
        void SetValue(const char* text) override {
            TMTCaptureObjectFactory::SetValue(text);
            std::jthread([this] { TMTCaptureObjectFactory::SetValue("theirs"); });
        }
    } source;
    TTimerProxyOf<ICaptureString> proxy(&source, &m_timers);

    proxy.SetValue("mine");
    EXPECT_STREQ(proxy.GetValue(), "mine");
    m_timers.Tick();
    EXPECT_STREQ(proxy.GetValue(), "theirs");
}

} // namespace
} // namespace Quarx::DataModel
