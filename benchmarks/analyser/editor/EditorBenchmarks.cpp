// The built bundle with its factory skin, in the host's window. Needs a display: run it under xvfb-run without one.

#include "host-app/session/Demonstration.h"
#include "host-app/session/EditorWindow.h"
#include "host-app/session/Player.h"
#include "platform/ui/Application.h"
#include "platform/ui/RunLoop.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace Quarx::Testing {
namespace {

using namespace HostApp;

struct SPlayingTrack {
    SAudioClip clip = MakeDemonstration();
    CHost host{{.sampleRate = clip.sampleRate, .hasGUI = Platform::CApplication::Load()}};
    CPlugIn plugIn{host, ORBALYN_BUNDLE};
    std::list<CTrack> tracks;
    CInstance& instance = tracks.emplace_back(plugIn, clip).GetInstance();
};

/// From no window to a painted editor. The first run of a process also pays for the fonts.
void OpenEditor(benchmark::State& state) {
    SPlayingTrack session;
    for (auto _ : state) {
        const CEditorWindow editor(session.instance, "Editor", 0);
        while (Platform::CRunLoop::GetMain()->RunOnce()) {
        }
    }
}

/// One pass of the demonstration in real time. The processor time is that of the whole process, so its share of the
/// real time is the load on one core.
void PlayWithEditor(benchmark::State& state) {
    SPlayingTrack session;
    const CEditorWindow editor(session.instance, "Editor", 0);
    Platform::CRunLoop& loop = *Platform::CRunLoop::GetMain();
    for (auto _ : state) {
        std::atomic<bool> hasEnded = false;
        const std::jthread audioThread([&](std::stop_token stop) {
            CPlayer(session.host, session.tracks).PlayInRealTime(false, stop);
            hasEnded = true;
            loop.WakeUp();
        });
        loop.RunUntil([&] { return hasEnded.load(); });
    }
}

BENCHMARK(OpenEditor)->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PlayWithEditor)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Quarx::Testing
