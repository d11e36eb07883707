/*
 * Sends parameter events from a second thread and checks which of them a listener receives, in
 * what order and on which thread. Events wait until the main run loop runs, so the test first lets
 * the sending thread finish, finds nothing delivered, and only then drains the loop. Record notes
 * each delivery in a Received, which has to outlive the listener that points to it.
 */
#include "platform/au/AUEventListener.h"
#include "platform/au/CoreFoundation.h"
#include "platform/ui/RunLoop.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Quarx::Platform::AU {
namespace {

struct Received {
    std::vector<AudioUnitEventType> types;
    std::thread::id thread;
};

void Record(void* userData, void*, const AudioUnitEvent* event, UInt64, AudioUnitParameterValue) {
    auto& received = *static_cast<Received*>(userData);
    received.types.push_back(event->mEventType);
    received.thread = std::this_thread::get_id();
}

AudioUnitEvent MakeEvent(AudioUnitEventType type, AudioUnitParameterID id) {
    AudioUnitEvent event{};
    event.mEventType = type;
    // The unit is a made-up address, the same in each event, so that the types registered and the
    // events sent agree on it and differ only in type and parameter.
    event.mArgument.mParameter = {reinterpret_cast<AudioUnit>(0x10), id, kAudioUnitScope_Global, 0};
    return event;
}

void RunMainLoop() {
    while (CRunLoop::GetMain()->RunOnce()) {
    }
}

TEST(EventListener, DeliversOnItsRunLoopWithWaitingValueChangesMerged) {
    CRunLoop::GetMain();
    Received received;
    AUEventListenerRef listener = nullptr;
    ASSERT_EQ(
        AUEventListenerCreate(Record, &received, CRunLoop::GetMain(), kCFRunLoopDefaultMode, 0.05f, 0.05f, &listener),
        noErr);
    for (const AudioUnitEventType type :
         {kAudioUnitEvent_ParameterValueChange, kAudioUnitEvent_BeginParameterChangeGesture}) {
        const AudioUnitEvent event = MakeEvent(type, 4);
        AUEventListenerAddEventType(listener, nullptr, &event);
    }

    // Of these five events two arrive. The two value changes of parameter 4 become one, the end of
    // the gesture was not registered, and neither was parameter 5.
    std::thread([] {
        for (const AudioUnitEventType type :
             {kAudioUnitEvent_BeginParameterChangeGesture, kAudioUnitEvent_ParameterValueChange,
              kAudioUnitEvent_ParameterValueChange, kAudioUnitEvent_EndParameterChangeGesture}) {
            const AudioUnitEvent event = MakeEvent(type, 4);
            AUEventListenerNotify(nullptr, nullptr, &event);
        }
        const AudioUnitEvent other = MakeEvent(kAudioUnitEvent_ParameterValueChange, 5);
        AUEventListenerNotify(nullptr, nullptr, &other);
    }).join();
    EXPECT_TRUE(received.types.empty());

    RunMainLoop();
    EXPECT_EQ(received.types, (std::vector<AudioUnitEventType>{kAudioUnitEvent_BeginParameterChangeGesture,
                                                               kAudioUnitEvent_ParameterValueChange}));
    EXPECT_EQ(received.thread, std::this_thread::get_id());

    const AudioUnitEvent change = MakeEvent(kAudioUnitEvent_ParameterValueChange, 4);
    // Both changes are still waiting when the listener is disposed of, so draining the loop must
    // not call Record again and the count stays at 2.
    AUEventListenerNotify(listener, nullptr, &change);
    AUEventListenerNotify(nullptr, nullptr, &change);
    AUListenerDispose(listener);
    RunMainLoop();
    EXPECT_EQ(received.types.size(), 2u);
}

} // namespace
} // namespace Quarx::Platform::AU
