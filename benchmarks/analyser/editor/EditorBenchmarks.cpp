// The built bundle with its factory skin, in the host's windows. Needs a display: run it under xvfb-run without one.

#include "host-app/Instance.h"
#include "host-app/editor/EditorWindow.h"
#include "host-app/session/Demonstration.h"
#include "host-app/session/Player.h"
#include "platform/ui/Application.h"
#include "platform/ui/RunLoop.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <thread>

namespace Quarx::Testing {
namespace {

using namespace HostApp;

/// Tracks that all play the demonstration, each through an instance of its own.
struct SPlayingTracks {
    explicit SPlayingTracks(int count) {
        for (int track = 0; track < count; ++track)
            tracks.emplace_back(plugIn, clip);
    }

    SAudioClip clip = MakeDemonstration();
    CHost host{{.sampleRate = clip.sampleRate, .hasGUI = Platform::CApplication::Load()}};
    CPlugIn plugIn{host, ORBALYN_BUNDLE};
    std::list<CTrack> tracks;
};

/// Seconds of processor time of the whole process: the audio thread, the instances' threads and the main thread.
double GetProcessTime() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

/// From no window to a painted editor. The first run of a process also pays for the fonts.
void OpenEditor(benchmark::State& state) {
    SPlayingTracks session(1);
    for (auto _ : state) {
        const CEditorWindow editor(session.tracks.front().GetInstance(), "Editor", 0);
        while (Platform::CRunLoop::GetMain()->RunOnce()) {
        }
    }
}

/// One pass of the demonstration in real time on every track, each with its editor open. "core_each" is the
/// processor time of the whole process over the real time, in per cent of one core, shared out over the editors.
void PlayWithEditors(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    SPlayingTracks session(count);
    std::list<CEditorWindow> editors;
    for (CTrack& track : session.tracks)
        editors.emplace_back(track.GetInstance(), "Editor", static_cast<int>(editors.size()));
    Platform::CRunLoop& loop = *Platform::CRunLoop::GetMain();
    while (loop.RunOnce()) {
    }

    double busy = 0;
    double elapsed = 0;
    for (auto _ : state) {
        std::atomic<bool> hasEnded = false;
        const double startBusy = GetProcessTime();
        const auto start = std::chrono::steady_clock::now();
        {
            const std::jthread audioThread([&](std::stop_token stop) {
                CPlayer(session.host, session.tracks).PlayInRealTime(false, stop);
                hasEnded = true;
                loop.WakeUp();
            });
            loop.RunUntil([&] { return hasEnded.load(); });
        }
        busy += GetProcessTime() - startBusy;
        elapsed += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["core_each"] = 100 * busy / elapsed / count;
}

BENCHMARK(OpenEditor)->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PlayWithEditors)
    ->Arg(1)
    ->Arg(8)
    ->Iterations(1)
    ->Repetitions(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Quarx::Testing
