#include "host-app/session/Session.h"

#include "host-app/session/Demonstration.h"
#include "host-app/session/EditorWindow.h"
#include "host-app/session/Files.h"
#include "host-app/session/Options.h"
#include "host-app/session/Player.h"
#include "platform/ui/Application.h"
#include "platform/ui/RunLoop.h"

#include <iomanip>
#include <ostream>
#include <thread>

namespace Quarx::HostApp {
namespace {

constexpr int kUsageStatus = 2;

std::vector<SAudioClip> LoadClips(const std::vector<std::string>& files) {
    std::vector<SAudioClip> clips;
    for (const std::string& file : files) {
        const int32_t rate = clips.emplace_back(ReadAudioClip(file)).sampleRate;
        if (rate != clips.front().sampleRate)
            throw std::runtime_error(file + " has " + std::to_string(rate) + " Hz, but the first file has " +
                                     std::to_string(clips.front().sampleRate) + " Hz");
    }
    if (clips.empty())
        clips.push_back(MakeDemonstration());
    return clips;
}

/// One run of the program, from the loaded clips to the saved files.
class CSession {
public:
    CSession(const std::string& bundlePath, const SOptions& options, std::vector<SAudioClip> clips,
             std::ostream& output)
        : m_options(options), m_output(output),
          m_host({.sampleRate = clips.front().sampleRate,
                  .bufferFrames = options.blockSize,
                  .hasGUI = options.wantsEditor && Platform::CApplication::Load()}),
          m_plugIn(m_host, bundlePath) {
        for (SAudioClip& clip : clips)
            ApplySettings(m_tracks.emplace_back(m_plugIn, std::move(clip)));
    }

    void Run() {
        if (m_options.printsControls)
            PrintControls();
        if (!m_options.outputPath.empty())
            m_tracks.front().Record();

        CPlayer player(m_host, m_tracks);
        const bool showsEditors = CanShowEditors();
        if (showsEditors)
            PlayWithEditors(player);
        if (!showsEditors || !m_options.outputPath.empty())
            player.FinishFirstPass();

        SaveFiles();
        PrintSummary(player);
    }

private:
    bool TakesSnapshot() const { return !m_options.snapshotPath.empty(); }

    void ApplySettings(CTrack& track) const {
        if (!m_options.statePath.empty()) {
            const std::string state = ReadWholeFile(m_options.statePath);
            try {
                track.SetState(state);
            } catch (const std::runtime_error& error) {
                throw std::runtime_error("cannot restore " + m_options.statePath + ": " + error.what());
            }
        }
        for (const auto& [control, text] : m_options.settings)
            track.SetControl(control, text);
    }

    void PrintControls() {
        const CInstance& instance = m_tracks.front().GetInstance();
        for (int32_t control = 1; control <= instance.GetControlCount(); ++control)
            m_output << instance.GetControlName(control) << " = " << instance.GetControlText(control) << '\n';
        m_output.flush();
    }

    bool CanShowEditors() {
        if (!m_options.wantsEditor)
            return false;
        const bool hasDisplay = m_host.GetSettings().hasGUI;
        if (hasDisplay && CEditorWindow::IsOfferedBy(m_tracks.front().GetInstance()))
            return true;

        const std::string reason = hasDisplay ? "the plug-in has no editor" : "there is no display";
        if (TakesSnapshot())
            throw std::runtime_error("cannot take a picture: " + reason);
        m_output << "Rendering without an editor: " << reason << ".\n";
        return false;
    }

    void PlayWithEditors(CPlayer& player) {
        std::list<CEditorWindow> editors;
        for (CTrack& track : m_tracks) {
            const std::string title = track.GetClip().name + " - " + m_plugIn.GetProductName();
            editors.emplace_back(track.GetInstance(), title, static_cast<int>(editors.size()));
        }
        PlayWhileOpen(player, editors);
        if (!TakesSnapshot())
            return;
        if (!editors.front().Poll())
            throw std::runtime_error("cannot take a picture: the editor was closed");
        m_picture = editors.front().GetWindow().TakePicture();
        if (m_picture.empty())
            throw std::runtime_error("cannot take a picture of the editor");
    }

    void PlayWhileOpen(CPlayer& player, std::list<CEditorWindow>& editors) const {
        Platform::CRunLoop& loop = *Platform::CRunLoop::GetMain();
        std::atomic<bool> hasEnded = false;
        const std::jthread audioThread([&](std::stop_token stop) {
            player.PlayInRealTime(!TakesSnapshot(), stop);
            hasEnded = true;
            loop.WakeUp();
        });
        loop.RunUntil([&] {
            const auto open = std::ranges::count_if(editors, &CEditorWindow::Poll);
            return open == 0 || (TakesSnapshot() && hasEnded);
        });
    }

    void SaveFiles() const {
        if (!m_options.outputPath.empty())
            WriteAudioClip(m_tracks.front().GetRecording(), m_options.outputPath);
        if (!m_options.saveStatePath.empty())
            WriteWholeFile(m_options.saveStatePath, m_tracks.front().GetState() + '\n');
        if (TakesSnapshot()) {
            WriteWholeFile(m_options.snapshotPath, m_picture);
            m_output << "Saved a picture of the editor as " << m_options.snapshotPath << ".\n";
        }
    }

    void PrintSummary(const CPlayer& player) const {
        const double speed = player.GetBusyTime().count() > 0 ? player.GetRenderedTime() / player.GetBusyTime() : 0;
        m_output << std::fixed << std::setprecision(1) << "Rendered " << player.GetRenderedTime().count() << " s of "
                 << m_tracks.size() << (m_tracks.size() == 1 ? " track" : " tracks") << " through "
                 << m_plugIn.GetProductName() << " at " << m_host.GetSettings().sampleRate << " Hz in blocks of "
                 << m_options.blockSize << ", " << speed << " times faster than real time.\n";
    }

    const SOptions& m_options;
    std::ostream& m_output;
    CHost m_host;
    CPlugIn m_plugIn;
    std::list<CTrack> m_tracks;
    std::string m_picture;
};

} // namespace

int RunSession(const std::string& bundlePath, std::span<const std::string> arguments, std::ostream& output,
               std::ostream& errors) {
    try {
        const SOptions options = ParseOptions(arguments);
        if (options.printsHelp)
            output << GetUsage();
        else
            CSession(bundlePath, options, LoadClips(options.files), output).Run();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        errors << "orbalyn-host: " << error.what() << std::endl;
        return dynamic_cast<const CUsageError*>(&error) ? kUsageStatus : EXIT_FAILURE;
    }
}

} // namespace Quarx::HostApp
