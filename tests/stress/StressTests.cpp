// The built bundle under a host that does everything at once. Like any host, these tests know nothing of its inside.

#include "host-app/view/ViewWindow.h"
#include "platform/system/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/RunLoop.h"
#include "platform/ui/Window.h"
#include "tests/stress/RenderStress.h"
#include "tests/support/allocation/AllocationCounter.h"
#include "tests/support/main/TestFiles.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <thread>

namespace Quarx::Testing {
namespace {

using namespace HostApp;

const std::string kBundle = BuildPath("plug-ins/OrbalynMulti.dpm");
const std::string kSharedObject = kBundle + "/Contents/x86_64-linux/OrbalynMulti.so";

SHostSettings MakeSettings(int32_t sampleRate) {
    return {.sampleRate = sampleRate, .bufferFrames = kMaxStressBlockFrames, .hasGUI = Platform::CApplication::Load()};
}

/// Threads that the process has now.
size_t CountThreads() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), {});
}

/// The count of threads once it is the expected one, or after a bounded number of turns. A thread that was joined can
/// still be listed for a moment while the system takes it down.
size_t AwaitThreadCount(size_t expected) {
    constexpr int kMaxTurns = 100000;
    size_t count = CountThreads();
    for (int turn = 0; turn < kMaxTurns && count != expected; ++turn) {
        std::this_thread::yield();
        count = CountThreads();
    }
    return count;
}

bool IsLoaded(const std::string& path) {
    void* const handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

/// Lets the main thread handle what is ready, and no more, so that a timer that keeps firing cannot hold it.
void HandleEvents() {
    constexpr int kMaxRounds = 100;
    for (int round = 0; round < kMaxRounds && Platform::CRunLoop::GetMain()->RunOnce(); ++round) {
    }
}

/// An instance's editor in a window of the host's, as long as it lives. Unlike a session's editor window, it leaves
/// the instance's request listener alone, so it may come and go while the instance renders.
class CShownEditor {
public:
    explicit CShownEditor(CInstance& instance)
        : m_instance(instance), m_window(Platform::CWindow::Create({}, Platform::CWindow::kTitled)),
          m_viewWindow(0, 0, m_window.Get()) {
        const Rect rect = instance.GetViewRect();
        m_viewWindow.GetPort().Resize(rect.Width(), rect.Height());
        m_window->SetContentSize({static_cast<double>(rect.Width()), static_cast<double>(rect.Height())});
        m_window->MakeKeyAndOrderFront();
        instance.AttachView(m_viewWindow);
        HandleEvents();
    }

    ~CShownEditor() {
        m_instance.DetachView();
        m_window->Close();
        HandleEvents();
    }

    std::string TakePicture() const { return m_window->TakePicture(); }

    CShownEditor(const CShownEditor&) = delete;
    CShownEditor& operator=(const CShownEditor&) = delete;

private:
    CInstance& m_instance;
    Platform::TRef<Platform::CWindow> m_window;
    CViewWindow m_viewWindow;
};

/// Renders on an audio thread of its own until it is destroyed, and counts what went wrong there.
class CAudioThread {
public:
    CAudioThread(CInstance& instance, uint32_t seed) : m_stress(instance, seed) {
        m_thread = std::jthread([this](std::stop_token stop) {
            const CAllocationCounter allocations;
            do {
                m_blocks += 1;
                m_changedBlocks += !m_stress.RenderBlock();
            } while (!stop.stop_requested() || m_blocks < kFewestBlocks);
            m_allocations = allocations.Count();
        });
    }

    /// Stops it.
    void Join() {
        m_thread.request_stop();
        m_thread.join();
    }

    int GetBlocks() const { return m_blocks; }
    int GetChangedBlocks() const { return m_changedBlocks; }
    size_t GetAllocations() const { return m_allocations; }

private:
    static constexpr int kFewestBlocks = 20;

    CRenderStress m_stress;
    std::atomic<int> m_blocks = 0;
    std::atomic<int> m_changedBlocks = 0;
    std::atomic<size_t> m_allocations = 0;
    std::jthread m_thread;
};

TEST(RenderStress, EveryRateAndBlockLengthPassesOddSamplesBitForBitWithoutAllocating) {
    constexpr int kBlocks = 150;
    for (const int32_t rate : {44100, 48000, 96000, 192000}) {
        CHost host(MakeSettings(rate));
        CPlugIn plugIn(host, kBundle);
        CInstance instance(plugIn);
        std::jthread([&] {
            CRenderStress stress(instance, rate);
            const CAllocationCounter allocations;
            int changedBlocks = 0;
            for (const int32_t frames : {1, kMaxStressBlockFrames, 0}) {
                stress.SetBlockFrames(frames);
                for (int block = 0; block < kBlocks; ++block)
                    changedBlocks += !stress.RenderBlock();
            }
            EXPECT_EQ(changedBlocks, 0) << rate << " Hz";
            EXPECT_EQ(allocations.Count(), 0u) << rate << " Hz";
        }).join();
    }
}

/// What the editor shows of a track after that many blocks of the stress.
std::string ShowStress(int blocks, bool silencesIgnoredSamples) {
    // Without time, no timer reads the curves while they are published, and no idle step lets them fall before the
    // picture is taken; so two tracks that heard the same show the same.
    const Platform::CManualClock clock;
    CHost host(MakeSettings(48000));
    CPlugIn plugIn(host, kBundle);
    CInstance track(plugIn);
    CRenderStress stress(track, 3);
    stress.SetProgramChanges(false);
    stress.SetIgnoredSamplesSilenced(silencesIgnoredSamples);
    for (int block = 0; block < blocks; ++block)
        EXPECT_TRUE(stress.RenderBlock());
    // The last blocks reach the curves.
    track.SetBypassed(false);
    stress.SetAutomated(false);
    for (int block = 0; block < blocks / 10; ++block)
        EXPECT_TRUE(stress.RenderBlock());
    const CShownEditor editor(track);
    return editor.TakePicture();
}

// The host sees the curves only as the editor draws them. Should a curve have gone infinite or NaN, the editor would
// draw it otherwise than after silence.
TEST(CurveStress, SamplesThatAreNaNInfiniteOrDenormalShowAsSilence) {
    ASSERT_TRUE(Platform::CApplication::Load());
    constexpr int kBlocks = 300;
    const std::string silenced = ShowStress(kBlocks, true);
    // Pictures are compared as a whole; a failure would only print their bytes.
    EXPECT_TRUE(ShowStress(0, false) != silenced) << "the editor shows what the track heard";
    EXPECT_TRUE(ShowStress(kBlocks, false) == silenced);
}

TEST(ThreadStress, EditorsStatesAndInstancesComeAndGoWhileATrackRenders) {
    ASSERT_TRUE(Platform::CApplication::Load());
    CHost host(MakeSettings(48000));
    CPlugIn plugIn(host, kBundle);
    CInstance track(plugIn);
    const std::vector<CChunk> fresh = track.SaveState();

    CAudioThread audio(track, 1);
    // The track's state belongs to this thread alone, as a host's saving and undoing would.
    std::jthread sessions([&](std::stop_token stop) {
        constexpr int kFewestRounds = 10;
        for (int round = 0; round < kFewestRounds || !stop.stop_requested(); ++round) {
            const std::vector<CChunk> saved = track.SaveState();
            track.RestoreState(round % 2 ? fresh : saved);
        }
    });
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        const CShownEditor editor(track);
        std::list<CInstance> others;
        for (int count = 0; count <= round + 1; ++count)
            others.emplace_back(plugIn).RestoreState(fresh);
        const CShownEditor other(others.front());
        others.pop_back();
    }
    sessions.request_stop();
    sessions.join();
    audio.Join();

    EXPECT_EQ(audio.GetChangedBlocks(), 0) << "of " << audio.GetBlocks();
    EXPECT_EQ(audio.GetAllocations(), 0u);
}

TEST(BundleStress, LoadsAndUnloadsAgainAndAgainAndLeavesNoThreadBehind) {
    ASSERT_TRUE(Platform::CApplication::Load());
    // The thread sanitizer starts a thread of its own along with the process's second.
    std::thread([] {}).join();
    const size_t threadsBefore = CountThreads();
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        {
            CHost host(MakeSettings(96000));
            CPlugIn plugIn(host, kBundle);
            std::list<CInstance> instances;
            instances.emplace_back(plugIn);
            instances.emplace_back(plugIn);
            CAudioThread audio(instances.front(), round);
            const CShownEditor editor(instances.back());
            audio.Join();
            EXPECT_EQ(audio.GetChangedBlocks(), 0);
        }
        EXPECT_FALSE(IsLoaded(kSharedObject)) << round;
        EXPECT_EQ(AwaitThreadCount(threadsBefore), threadsBefore) << round;
    }
}

} // namespace
} // namespace Quarx::Testing
