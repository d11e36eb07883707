#include "platform/system/QuietAlarm.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace Quarx::Platform {
namespace {

/// Counts the rings of its alarm and lets a test wait for them.
class CRingCount {
public:
    CRingCount() : alarm(std::make_unique<CQuietAlarm>(&Ring, this)) {}

    /// Whether the count came to at least that within the time, which only a broken alarm needs.
    bool Await(int rings) {
        std::unique_lock lock(m_mutex);
        return m_rang.wait_for(lock, std::chrono::seconds(20), [&] { return m_rings >= rings; });
    }
    int Rings() {
        const std::lock_guard lock(m_mutex);
        return m_rings;
    }

    std::unique_ptr<CQuietAlarm> alarm;

private:
    static void Ring(void* context) {
        auto& self = *static_cast<CRingCount*>(context);
        const std::lock_guard lock(self.m_mutex);
        ++self.m_rings;
        self.m_rang.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_rang;
    int m_rings = 0;
};

// The alarms share one waiting thread, which ends with the last of them and starts again with the next.
TEST(QuietAlarm, RingsOnceForEachSettingItOutlivesWhileOthersComeAndGo) {
    for (int generation = 0; generation < 3; ++generation) {
        CRingCount first;
        CRingCount second;
        ASSERT_TRUE(first.alarm->IsValid());
        first.alarm->Set(1);
        second.alarm->Set(1);
        EXPECT_TRUE(first.Await(1));
        EXPECT_TRUE(second.Await(1));

        // Once stopped, an alarm rings no more, set or not; the other still does, later than the first was due.
        first.alarm->Set(1);
        first.alarm->Stop();
        const int rangBeforeStop = first.Rings();
        first.alarm->Set(1);
        second.alarm->Set(2);
        EXPECT_TRUE(second.Await(2));
        EXPECT_EQ(first.Rings(), rangBeforeStop);
    }
}

} // namespace
} // namespace Quarx::Platform
