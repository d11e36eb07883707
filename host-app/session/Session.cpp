#include "host-app/session/Session.h"

#include "host-app/HostError.h"
#include "host-app/session/ControlText.h"
#include "host-app/session/Demonstration.h"
#include "host-app/session/Editors.h"
#include "host-app/session/Files.h"
#include "host-app/session/FirstInterruption.h"
#include "host-app/session/HostBounds.h"
#include "host-app/session/Options.h"
#include "host-app/session/OutputPaths.h"
#include "host-app/session/Player.h"
#include "host-app/session/PluginEnds.h"
#include "host-app/session/RenderSpeed.h"
#include "host-app/session/SecondsText.h"
#include "host-app/session/StartingPlace.h"
#include "host-app/session/WordList.h"
#include "platform/system/ControlCharacters.h"
#include "platform/system/StandardDescriptors.h"
#include "platform/system/UserFolders.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>

namespace Quarx::HostApp {
namespace {

constexpr int kUsageStatus = 2;
/// The session did all that it was asked, but the plug-in showed a message that nobody could answer.
constexpr int kUnansweredStatus = 3;

std::vector<std::unique_ptr<CAudioFileReader>> OpenFiles(const std::vector<std::string>& paths) {
    if (paths.size() > Bounds::kMaxTracks) {
        throw CUsageError("at most " + std::to_string(Bounds::kMaxTracks) + " files play at once, not " +
                          std::to_string(paths.size()));
    }
    std::vector<std::unique_ptr<CAudioFileReader>> files;
    for (const std::string& path : paths) {
        if (std::error_code error; std::filesystem::is_directory(path, error))
            throw std::runtime_error("cannot read " + path + ": it is a folder");
        const int32_t rate = files.emplace_back(std::make_unique<CAudioFileReader>(path))->GetSampleRate();
        if (rate != files.front()->GetSampleRate())
            throw std::runtime_error(path + " has " + std::to_string(rate) + " Hz, but the first file has " +
                                     std::to_string(files.front()->GetSampleRate()) + " Hz");
    }
    return files;
}

void PrintVersion(const std::string& bundlePath, std::ostream& output) {
    CHost host({.hasGUI = false});
    const CPlugIn plugIn(host, bundlePath, Platform::CBundle::EResidence::kForGood);
    output << plugIn.GetProductName() << ' ' << QUARX_PRODUCT_VERSION << '\n';
}

std::string DescribeChannels(const CTrack& track) {
    if (track.GetChannelCount() == 1)
        return track.GetName() + " is mono: the analyser sees it as left = right.";
    return track.GetName() + " has " + std::to_string(track.GetChannelCount()) +
           " channels: the analyser sees channels 1 and 2 as left and right, and all pass through.";
}

/// One run of the program, from the opened files to the saved ones.
class CSession {
public:
    CSession(const std::string& bundlePath, const SOptions& options, EditorsLoader loadEditors, std::ostream& output,
             std::ostream& errors)
        : m_options(options), m_output(output), m_errors(errors),
          m_editors(options.wantsEditor && !options.printsControls ? loadEditors() : nullptr),
          // The files, opened later, set the session's rate; without any it is the demonstration's.
          m_host({.sampleRate = kDemonstrationSampleRate,
                  .bufferFrames = options.blockSize,
                  .hasGUI = m_editors && m_editors->OpenDisplay()}),
          // The process ends with the session, which unmaps the plug-in's libraries at once where unloading it would
          // unmap them one by one.
          m_plugIn(m_host, bundlePath, Platform::CBundle::EResidence::kForGood) {}

    /// Answers the exit status.
    int Run() {
        if (m_options.printsControls)
            return PrintControls();
        PluginEnds::KeepState(m_options.saveStatePath, std::nullopt);
        // What the command line types into the controls is checked before any file is read.
        CheckSettings();
        std::vector<std::unique_ptr<CAudioFileReader>> files = OpenFiles(m_options.files);
        // A picture is taken without anybody at the display, and before the skin that a state names is loaded.
        if (TakesSnapshot() && m_editors)
            m_unattended = m_editors->AnswerModals(m_errors);
        // The session runs at the files' own rate, which every length and time that it says is counted in.
        if (!files.empty())
            m_plugIn.SetSampleRate(files.front()->GetSampleRate());
        CheckBuffers(files);
        for (std::unique_ptr<CAudioFileReader>& file : files)
            AddTrack(m_tracks.emplace_back(m_plugIn, std::move(file)));
        if (m_tracks.empty())
            AddTrack(m_tracks.emplace_back(m_plugIn, MakeDemonstration()));
        KeepState();
        return Play();
    }

private:
    int Play() {
        // Refused before a window opens or a sample is rendered.
        if (WritesOutput()) {
            const CTrack& first = m_tracks.front();
            m_outputFormat = CAudioFileWriter::ChooseFormat(m_options.outputPath, first.GetSampleFormat(),
                                                            first.GetSampleRate(), first.GetChannelCount());
            const std::string lost = CAudioFileWriter::DescribeLostTexts(
                m_options.outputPath, m_outputFormat, first.GetSampleRate(), first.GetChannelCount(), first.GetTags());
            if (!lost.empty())
                m_errors << "orbalyn-host: " << lost << std::endl;
        }
        CPlayer player(m_host, m_tracks);
        try {
            if (CanShowEditors())
                PlayWithEditors(player);
            else
                Render(player);
        } catch (const std::runtime_error&) {
            // What the user did in the editors, or the settings that were rendered with, outlive the other files.
            if ((m_hasPlayedWithEditors || m_rendersOnly) && !m_options.saveStatePath.empty())
                SaveStateAfterFailure();
            throw;
        }
        const bool saved = m_options.saveStatePath.empty() || SaveState();
        PrintSummary(player);
        if (!saved || m_hasLostDisplay)
            return EXIT_FAILURE;
        return m_unattended && m_unattended->HasAnswered() ? kUnansweredStatus : EXIT_SUCCESS;
    }

    bool TakesSnapshot() const { return !m_options.snapshotPath.empty(); }
    bool WritesOutput() const { return !m_options.outputPath.empty(); }

    void AddTrack(CTrack& track) {
        if (track.GetChannelCount() != CTrack::kAnalysedChannels)
            m_errors << "orbalyn-host: " << DescribeChannels(track) << std::endl;
        ApplySettings(track);
    }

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

    /// Each channel's buffers, counted before any is made.
    void CheckBuffers(const std::vector<std::unique_ptr<CAudioFileReader>>& files) const {
        int64_t bytes = 0;
        int64_t channels = 0;
        for (const std::unique_ptr<CAudioFileReader>& file : files) {
            channels += file->GetChannelCount();
            bytes += CTrack::GetBufferBytes(file->GetChannelCount(), file->GetSampleFormat(), m_options.blockSize);
        }
        if (bytes <= Bounds::kMaxClipBytes)
            return;
        const bool many = files.size() > 1;
        throw std::runtime_error(
            std::string("cannot play ") + (many ? "these files" : "this file") + ": " + (many ? "their " : "its ") +
            std::to_string(channels) + " channels would take " + DescribeBytes(bytes) + " of memory in blocks of " +
            std::to_string(m_options.blockSize) + " frames, more than the " + DescribeBytes(Bounds::kMaxClipBytes) +
            " that the files and their buffers may take; a smaller --block-size takes less");
    }

    /// A track of no audio, on which the options are tried or shown.
    CTrack MakeProbe() { return CTrack(m_plugIn, SAudioClip{"controls", m_host.GetSettings().sampleRate, {{}}}); }

    void CheckSettings() {
        if (m_options.settings.empty())
            return;
        CTrack probe = MakeProbe();
        for (const auto& [control, text] : m_options.settings)
            probe.SetControl(control, text);
    }

    int PrintControls() {
        CTrack probe = MakeProbe();
        ApplySettings(probe);
        const CInstance& instance = probe.GetInstance();
        for (int32_t control = 1; control <= instance.GetControlCount(); ++control) {
            m_output << instance.GetControlName(control) << " = " << instance.GetControlText(control) << " (takes "
                     << DescribeAcceptedTexts(instance, control) << "; "
                     << instance.GetControlText(control, instance.GetControlDefaultValue(control)) << " by default)\n";
        }
        m_output.flush();
        return EXIT_SUCCESS;
    }

    bool CanShowEditors() {
        if (!m_options.wantsEditor)
            return false;
        const bool hasDisplay = m_host.GetSettings().hasGUI;
        // An instance with an empty view has nothing to show.
        if (hasDisplay && !m_tracks.front().GetInstance().GetViewRect().IsEmpty())
            return true;

        const std::string reason = hasDisplay  ? "the plug-in has no editor"
                                   : m_editors ? "there is no display"
                                               : "the editors' module cannot be loaded";
        if (TakesSnapshot())
            throw std::runtime_error("cannot take a picture: " + reason);
        m_errors << "Rendering without an editor: " << reason << ".\n";
        return false;
    }

    /// Once through, as fast as it goes, with the files read and written as they are rendered.
    void Render(CPlayer& player) {
        m_rendersOnly = true;
        if (!WritesOutput()) {
            player.FinishFirstPass();
            return ReportEnds();
        }
        const CTrack& first = m_tracks.front();
        int64_t clipped = 0;
        ReplaceFile(m_options.outputPath, [&](const std::string& draft) {
            CAudioFileWriter writer(draft, m_outputFormat, first.GetSampleRate(), first.GetChannelCount(),
                                    first.GetTags());
            m_tracks.front().RecordTo(writer);
            // An output that takes no more, such as a pipe whose reader went, ends the rendering.
            player.FinishFirstPass([&] { return writer.HasFailed(); });
            clipped = writer.GetClippedSamples();
            return writer.Finish();
        });
        ReportEnds();
        ReportClipping(clipped);
    }

    void ReportEnds() const {
        for (const CTrack& track : m_tracks) {
            if (const std::string end = track.DescribeEnd(); !end.empty())
                m_errors << "orbalyn-host: " << end << std::endl;
        }
    }

    void ReportClipping(int64_t clipped) const {
        if (clipped > 0) {
            m_errors << "orbalyn-host: " << m_options.outputPath << ": " << clipped
                     << " samples lay beyond full scale, or were no number, and were clipped" << std::endl;
        }
    }

    /// In real time and looped, from memory, until a window closes; then what is left of the first pass.
    void PlayWithEditors(CPlayer& player) {
        ReadIntoMemory();
        ReportEnds();
        if (WritesOutput())
            m_tracks.front().Record();

        // Caught from before a window shows, so that nobody who sees one interrupts the session unheard, until the
        // windows close: a signal after that interrupts as it does without editors.
        std::optional<CFirstInterruption> interruption(std::in_place, *m_editors);
        std::vector<std::unique_ptr<IEditorWindow>> editors;
        for (CTrack& track : m_tracks) {
            const std::string title = track.GetName() + " - " + m_plugIn.GetProductName();
            editors.push_back(m_editors->Open(track.GetInstance(), title, static_cast<int>(editors.size())));
        }
        PlayWhileOpen(player, editors, *interruption);
        interruption.reset();
        m_hasPlayedWithEditors = true;
        // The editors' plug-ins are closed with them.
        KeepState();
        // Without the display there is no picture to take, but the rest of what was asked needs none.
        const std::string lostDisplay = m_editors->GetLostDisplay();
        m_hasLostDisplay = !lostDisplay.empty();
        if (m_hasLostDisplay)
            m_errors << "orbalyn-host: lost the display " << lostDisplay << std::endl;
        if (TakesSnapshot() && !m_hasLostDisplay)
            TakePicture(*editors.front());
        editors.clear();

        if (WritesOutput()) {
            player.FinishFirstPass();
            ReportClipping(WriteAudioClip(m_tracks.front().GetRecording(), m_options.outputPath));
        }
        if (TakesSnapshot() && !m_hasLostDisplay) {
            WriteWholeFile(m_options.snapshotPath, m_picture);
            m_errors << "Saved a picture of the editor as " << m_options.snapshotPath << ".\n";
        }
    }

    /// Every track, and the first one's output when it is written, within what the clips may take together: refused
    /// from the headers before any is read, and again as the samples arrive.
    void ReadIntoMemory() {
        int64_t buffers = 0;
        for (const CTrack& track : m_tracks)
            buffers += track.GetBufferBytes();
        int64_t bytes = buffers + (WritesOutput() ? m_tracks.front().GetClipBytes() : 0);
        for (const CTrack& track : m_tracks)
            bytes += track.GetClipBytes();
        if (bytes > Bounds::kMaxClipBytes) {
            const bool many = m_tracks.size() > 1;
            std::vector<std::string> names;
            for (const CTrack& track : m_tracks)
                names.push_back(track.GetName());
            throw std::runtime_error(
                "cannot play " + ListInWords(names) + " in the editor: " + (many ? "they" : "it") +
                (WritesOutput() ? " and the output to write" : "") + " would take " + DescribeBytes(bytes) +
                " of memory, more than the " + DescribeBytes(Bounds::kMaxClipBytes) +
                " that the editor's files and their buffers may take; --no-editor renders from the files, as they "
                "are read");
        }
        int64_t left = Bounds::kMaxClipBytes - buffers;
        for (CTrack& track : m_tracks) {
            track.ReadIntoMemory(left);
            left -= track.GetClipBytes();
        }
        if (WritesOutput() && m_tracks.front().GetClipBytes() > left) {
            throw std::runtime_error("cannot keep the output of " + m_tracks.front().GetName() +
                                     " in memory: it would take " + DescribeBytes(m_tracks.front().GetClipBytes()) +
                                     ", more than the " + DescribeBytes(left) + " that are left of the " +
                                     DescribeBytes(Bounds::kMaxClipBytes) +
                                     " that the editor's files may take; --no-editor writes it as it renders");
        }
    }

    /// Until any window is closed, which ends the session for every track, the process is first interrupted, or the
    /// display is lost.
    void PlayWhileOpen(CPlayer& player, const std::vector<std::unique_ptr<IEditorWindow>>& editors,
                       const CFirstInterruption& interruption) const {
        std::atomic<bool> hasEnded = false;
        const std::jthread audioThread([&](std::stop_token stop) {
            player.PlayInRealTime(!TakesSnapshot(), stop);
            hasEnded = true;
            m_editors->WakeUp();
        });
        m_editors->RunUntil([&] {
            const auto open = std::ranges::count_if(editors, [](const auto& editor) { return editor->Poll(); });
            return open < std::ssize(editors) || (TakesSnapshot() && hasEnded) || interruption.GetSignal() != 0 ||
                   !m_editors->GetLostDisplay().empty();
        });
        if (const std::string interrupted = interruption.Describe(); !interrupted.empty())
            m_errors << "orbalyn-host: " << interrupted << std::endl;
    }

    void TakePicture(IEditorWindow& editor) {
        if (!editor.Poll())
            throw std::runtime_error("cannot take a picture: the editor was closed");
        m_picture = editor.TakePicture();
        if (m_picture.empty())
            throw std::runtime_error("cannot take a picture of the editor");
    }

    /// A state that the plug-in gave up saving, and said why, leaves the failure that came first to be said.
    void SaveStateAfterFailure() const {
        try {
            SaveState();
        } catch (const CHostError& refusal) {
            if (refusal.GetCode() != kErrorUserCancelled)
                throw;
        }
    }

    /// The state as it is now, for a plug-in that ends the run before it is saved.
    void KeepState() const {
        if (!m_options.saveStatePath.empty())
            PluginEnds::KeepState(m_options.saveStatePath, m_tracks.front().GetState() + '\n');
    }

    /// The state is the session's work: when its file cannot be written, it goes into the current folder, or else the
    /// home folder, and the user is told where. Answers whether it went where it was asked to.
    bool SaveState() const {
        const std::string state = m_tracks.front().GetState() + '\n';
        // From here on this state is saved or said to be lost; an older one must not take its place.
        PluginEnds::KeepState("", std::nullopt);
        try {
            WriteWholeFile(m_options.saveStatePath, state);
            return true;
        } catch (const std::runtime_error& error) {
            m_errors << "orbalyn-host: " << error.what() << std::endl;
        }
        const std::string name = std::filesystem::path(m_options.saveStatePath).filename();
        std::string tried;
        for (const std::string& folder :
             {StartingPlace::GetFolder(), Platform::GetUserFolder(Platform::EUserFolder::kHome)}) {
            try {
                const std::string path = WriteNewFile(folder, name, state);
                m_errors << "orbalyn-host: saved the state as " << path << " instead" << std::endl;
                return false;
            } catch (const std::runtime_error& error) {
                tried.append(tried.empty() ? "" : "; ").append(error.what());
            }
        }
        throw std::runtime_error("the state is lost: " + tried);
    }

    void PrintSummary(const CPlayer& player) const {
        m_errors << (m_rendersOnly ? "Rendered " : "Played ") << DescribeSeconds(player.GetRenderedTime().count(), 1)
                 << " of " << m_tracks.size() << (m_tracks.size() == 1 ? " track" : " tracks") << " through "
                 << m_plugIn.GetProductName() << " at " << m_tracks.front().GetSampleRate() << " Hz in blocks of "
                 << m_options.blockSize;
        if (m_rendersOnly) {
            const std::string speed =
                DescribeRenderSpeed(player.GetRenderedTime().count(), player.GetBusyTime().count());
            if (!speed.empty())
                m_errors << ", " << speed;
        }
        m_errors << ".\n";
    }

    const SOptions& m_options;
    std::ostream& m_output;
    std::ostream& m_errors;
    /// Null when the run wants no editor, or they cannot be loaded.
    IEditors* m_editors;
    /// Outlives the plug-in, which may show a message until it is gone.
    std::unique_ptr<IUnattendedModals> m_unattended;
    CHost m_host;
    CPlugIn m_plugIn;
    std::list<CTrack> m_tracks;
    std::string m_picture;
    int m_outputFormat = 0;
    bool m_rendersOnly = false;
    bool m_hasPlayedWithEditors = false;
    bool m_hasLostDisplay = false;
};

} // namespace

int RunSession(const std::string& bundlePath, std::span<const std::string> arguments, EditorsLoader loadEditors,
               std::ostream& output, std::ostream& errors) {
    try {
        const SOptions options = ParseOptions(arguments);
        if (options.printsHelp) {
            output << GetUsage();
            return EXIT_SUCCESS;
        }
        if (options.printsVersion) {
            PrintVersion(bundlePath, output);
            return EXIT_SUCCESS;
        }
        CheckOutputPaths(options);
        Platform::StandardDescriptors::Keep();
        Platform::StandardDescriptors::SendStrayOutputToErrors();
        StartingPlace::Take({options.outputPath, options.snapshotPath, options.saveStatePath});
        PluginEnds::Watch();
        return CSession(bundlePath, options, loadEditors, output, errors).Run();
    } catch (const std::exception& error) {
        // A plug-in that gave up has told the user why; the host's words for its code would only say it worse.
        const auto* refusal = dynamic_cast<const CHostError*>(&error);
        if (!refusal || refusal->GetCode() != kErrorUserCancelled) {
            // The reason may quote a document.
            errors << "orbalyn-host: " << Platform::EscapeControlCharacters(error.what(), Platform::ELineBreaks::kKeep)
                   << std::endl;
        }
        return dynamic_cast<const CUsageError*>(&error) ? kUsageStatus : EXIT_FAILURE;
    }
}

} // namespace Quarx::HostApp
