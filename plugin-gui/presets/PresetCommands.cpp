/*
 * Carries out the editor's preset commands: choosing, loading, saving, the clipboard, the MIDI
 * reset and the export of the factory presets. They work on whatever the editor's connections hold
 * at that moment and do nothing when the part they need is absent. Loads end in FinishLoading and
 * the user's saves go through WriteUnmodified, which keep the modified flag in step and report
 * failures. The export is a chain of posted steps that alternates between ApplyForExport and
 * ExportNextFactoryPreset.
 */
#include "plugin-gui/presets/PresetCommands.h"

#include "audio/connections/AudioPluginDataPath.h"
#include "audio/connections/AudioPluginDefaultSettings.h"
#include "audio/connections/MIDIController.h"
#include "audio/connections/PackageInfo.h"
#include "audio/connections/PresetsManager.h"
#include "audio/filter/ProductInfo.h"
#include "foundation/system/Files.h"
#include "gui/clipboard/ObjectClipboard.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/macos/MessageBox.h"
#include "plugin-gui/EditorContext.h"
#include "plugin-gui/UndoSteps.h"
#include "plugin-gui/presets/PresetStatus.h"
#include "plugin-gui/settings/GlobalSettingsSaving.h"

#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <strings.h>

namespace Quarx::Audio::Plugin {
namespace {

using GUI::MessageBox::ShowError;

System::CFilePath JoinPath(System::CFilePath folder, const char* name) {
    folder.Append(name);
    return folder;
}

/// A preset's name comes from a state or a preset file, and must not lead out of the folder it is saved in.
Core::CCharString ToFileName(const char* presetName) {
    return System::CFilePath(presetName).GetContainedFileName();
}

/// Whether the path, with its links and ".." resolved as far as it exists, lies inside the folder.
bool IsInside(const char* path, const char* folder) {
    namespace fs = std::filesystem;
    std::error_code placeError;
    std::error_code rootError;
    const fs::path place = fs::weakly_canonical(path, placeError).lexically_normal();
    const fs::path root = fs::weakly_canonical(folder, rootError).lexically_normal();
    if (placeError || rootError)
        return false;
    // For the folder /P, the path /P/a/b.preset gives "a/b.preset" and is inside; /Q/b.preset
    // gives "../Q/b.preset" and is not; /P itself gives "." and is not. The first component is
    // compared as a whole, so a subfolder named "..old" still counts as inside.
    const fs::path inside = place.lexically_relative(root);
    return !inside.empty() && *inside.begin() != ".." && inside != ".";
}

// Its data is also handed to strcasecmp, so this must stay a view of a whole, null-terminated
// literal.
constexpr std::string_view kPresetExtension = ".preset";

/// The presets menu lists only files of the presets' extension; a name with a dot of its own has none yet.
System::CFilePath WithPresetExtension(const System::CFilePath& path) {
    const std::string name(path.GetFileName().View());
    // Case is ignored: "Bass.PRESET" is kept, while "Bass 1.5" becomes "Bass 1.5.preset". A bare
    // ".preset" does not count as having the extension, because nothing would be left for the
    // name.
    const bool hasExtension =
        name.size() > kPresetExtension.size() &&
        strcasecmp(name.c_str() + name.size() - kPresetExtension.size(), kPresetExtension.data()) == 0;
    return hasExtension ? path : System::CFilePath(std::string(path.View()).append(kPresetExtension).c_str());
}

/// Why the presets menu could not list a preset saved under the file name, or nothing.
std::optional<std::string> DescribeUnlistableName(const System::CFilePath& path) {
    const std::string name(path.GetFileName().View());
    // The size is in bytes and includes the extension. With a limit of 255, a name of 249 bytes
    // plus the 7 of ".preset" makes 256 and is refused; accented letters in UTF-8 take more than
    // one byte each.
    if (name.size() > NAME_MAX) {
        return "A preset's file name, with its extension, may be at most " + std::to_string(NAME_MAX) +
               " bytes long, and this one is " + std::to_string(name.size()) + ". Please choose a shorter name.";
    }
    if (name.starts_with('.')) {
        return "A preset's name may not begin with \".\": its file would be hidden, and neither the presets menu nor "
               "the file panels would list it. Please choose another name.";
    }
    return std::nullopt;
}

} // namespace

// A failed load leaves the modified flag and the undo steps alone. SelectNext and SelectPrevious
// pass true, so the error can appear only for a chosen preset or a loaded file.
void CPresetCommands::FinishLoading(bool loaded) {
    if (!loaded) {
        ShowError(nullptr, "Could not load preset file. Invalid preset file.", "Load Preset Error");
        return;
    }
    m_status.SetModified(false);
    m_undo.PostUndoSnapshot();
}

void CPresetCommands::PresetChosen(IPreset* preset) {
    if (preset)
        FinishLoading(preset->Apply());
}

void CPresetCommands::SelectNext() {
    if (IPresetsManager* presets = m_context.connections.presetsManager) {
        presets->SelectNextPreset();
        FinishLoading(true);
    }
}

void CPresetCommands::SelectPrevious() {
    if (IPresetsManager* presets = m_context.connections.presetsManager) {
        presets->SelectPreviousPreset();
        FinishLoading(true);
    }
}

void CPresetCommands::PrepareDialog(GUI::Dialogs::CFileDialog& dialog, const char* title, const char* fallbackName) {
    dialog.SetTitle(title);
    dialog.SetFilter("Presets Files (*.preset)", "*.preset");

    const IAudioPluginDataPath* folders = m_context.connections.dataPath;
    if (!folders)
        return;
    const Core::CCharString name = ToFileName(fallbackName);
    // Save As proposes only a place that the presets menu lists.
    const bool saving = dynamic_cast<GUI::Dialogs::CFileSaveDialog*>(&dialog) != nullptr;
    // Loading starts from the current file wherever it lies. Saving does so only when that file is
    // inside the user's folder; otherwise the fallback name is proposed there, or just the folder
    // when no usable name is left. Without a data path the dialog gets only its title and filter.
    if (!m_status.GetFile().IsEmpty() && (!saving || IsInside(m_status.GetFile(), folders->GetUserPresetsFolder())))
        dialog.SetInitialFile(m_status.GetFile());
    else if (name.IsEmpty())
        dialog.SetInitialFolder(folders->GetUserPresetsFolder());
    else
        dialog.SetInitialFile(JoinPath(folders->GetUserPresetsFolder(), name));
}

void CPresetCommands::Load() {
    if (!m_context.connections.presetsManager)
        return;
    GUI::Dialogs::CFileOpenDialog dialog;
    PrepareDialog(dialog, "Load Preset", "Preset File");

    // The host may disconnect the editor while a dialog is up.
    const auto path = m_context.AskForFile(dialog);
    if (IPresetsManager* presets = m_context.connections.presetsManager; path && presets)
        FinishLoading(presets->LoadPresetFile(*path));
}

/// The flag is part of what is written, so it has to be cleared beforehand.
bool CPresetCommands::WriteUnmodified(const std::function<bool()>& write) {
    const bool wasModified = m_status.IsModified();
    m_status.StoreModified(false);
    const bool written = write();
    // A failed write gives back the state from before: modified stays modified, and unmodified
    // stays unmodified. After a successful write the flag is clear.
    m_status.SetModified(wasModified && !written);
    if (!written)
        ShowError(nullptr, "Could not save preset file.", "Save Preset Error");
    return written;
}

void CPresetCommands::Save() {
    // The status trails the plug-in by up to a tick, and would then name the file of the preset before.
    m_status.UpdatePresetInfo();
    IPresetsManager* presets = m_context.connections.presetsManager;
    // A preset that has no file yet is not saved here, and no dialog opens in its place.
    if (presets && !m_status.GetFile().IsEmpty())
        WriteUnmodified([&] { return presets->SavePresetFile(m_status.GetFile()); });
}

void CPresetCommands::SaveAs() {
    std::optional<System::CFilePath> path;
    // Only a refused name leads to another round. Cancelling, losing the presets manager, choosing
    // a place outside the folder and the write itself, successful or not, each end the command.
    while (m_context.connections.presetsManager) {
        GUI::Dialogs::CFileSaveDialog dialog;
        PrepareDialog(dialog, "Save Preset As", m_status.GetName());
        dialog.SetDefaultExtension("preset");
        // A name that was refused comes back to be mended.
        if (path)
            dialog.SetInitialFile(*path);

        path = m_context.AskForFile(dialog);
        IPresetsManager* presets = m_context.connections.presetsManager;
        if (!path || !presets)
            return;
        // The extension is added before the name is checked, so that the length limit covers the
        // name as it will be written.
        path = WithPresetExtension(*path);
        if (const std::optional<std::string> refusal = DescribeUnlistableName(*path)) {
            ShowError(nullptr, refusal->c_str(), "Save Preset Error");
            continue;
        }
        if (!IsInPresetsFolder(*path))
            return;
        if (WriteUnmodified([&] { return presets->SavePresetFile(*path); }))
            m_undo.PostUndoSnapshot();
        return;
    }
}

/// The presets menu lists only the Presets folder, so a preset saved anywhere else could not be found again.
bool CPresetCommands::IsInPresetsFolder(const char* path) const {
    const IAudioPluginDataPath* folders = m_context.connections.dataPath;
    // Without a data path there is no folder to compare with, and any place is accepted.
    if (!folders || IsInside(path, folders->GetUserPresetsFolder()))
        return true;
    ShowError(nullptr,
              Core::CCharString("Presets are saved in the Presets folder, where the presets menu lists them. Please "
                                "choose a place inside ") +
                  folders->GetUserPresetsFolder(),
              "Save Preset Error");
    return false;
}

void CPresetCommands::SaveAsUserDefault() {
    IPresetsManager* presets = m_context.connections.presetsManager;
    if (presets && WriteUnmodified([&] { return presets->SaveUserDefaultPreset(); }))
        m_undo.PostUndoSnapshot();
}

void CPresetCommands::ClearUserDefault() {
    if (IPresetsManager* presets = m_context.connections.presetsManager)
        presets->ClearUserDefaultPreset();
}

// Copy, Paste and CanPaste all use this name, so it must come out the same on both sides for a
// preset to be found. For manufacturer M, product P and variant V the package gives
// "Preset_M_P_V"; the product info, used only without a package, gives "Preset_M_S_" with the
// short name S and a closing underscore.
Core::CCharString CPresetCommands::GetClipboardName() const {
    const Core::CCharString prefix = "Preset_";
    if (const IPackageInfo* package = m_context.connections.packageInfo)
        return prefix + package->GetManufacturer() + "_" + package->GetProductName() + "_" + package->GetVariant();
    if (const auto* product = m_context.connections.productInfo)
        return prefix + product->GetManufacturer() + "_" + product->GetShortName() + "_";
    return prefix;
}

void CPresetCommands::GetPresetDataTypeName(Core::CCharString& name) const {
    name = GetClipboardName();
}

void CPresetCommands::Copy() {
    const Serialization::ISerializable* state = m_context.connections.pluginState;
    if (!state)
        return;
    Serialization::CObjectClipboard clipboard = Serialization::GetSystemObjectClipboard();
    // The old content is cleared before the copy is tried, so a failed copy does not bring it
    // back.
    clipboard.Clear();
    if (!clipboard.CopyObject(*state, nullptr, GetClipboardName()))
        ShowError(nullptr, "Failed to copy preset to clipboard.", "Copy Preset Error");
}

void CPresetCommands::Paste() {
    Serialization::ISerializable* state = m_context.connections.pluginState;
    if (!state)
        return;
    const Serialization::CObjectClipboard clipboard = Serialization::GetSystemObjectClipboard();
    // An interrupted paste ends without a message; other failures are reported. Only a successful
    // one makes an undo step.
    if (clipboard.PasteObject(*state, nullptr, GetClipboardName()))
        m_undo.PostUndoSnapshot();
    else if (!clipboard.WasInterrupted())
        ShowError(nullptr, "Could not paste preset from clipboard.", "Paste Preset Error");
}

/// Another program's content is offered unseen: asking it what it holds may take long, and the menu must not wait.
bool CPresetCommands::CanPaste() const {
    // True is no promise that pasting will work; Paste reports it when the content turns out not
    // to fit.
    return m_context.connections.pluginState &&
           Serialization::GetSystemObjectClipboard().MayHaveData(nullptr, GetClipboardName());
}

void CPresetCommands::ResetMIDISettings() {
    // All four parts are checked before anything changes, so inputs and outputs are reset together
    // or not at all, and one undo step covers both.
    const CGUIConnections& plugin = m_context.connections;
    if (!plugin.midiController || !plugin.defaultSettings || !plugin.useDefaultInputCCSettings ||
        !plugin.useDefaultOutputCCSettings)
        return;

    plugin.defaultSettings->GetInputCCSettings(plugin.midiController->GetInputCCSettings());
    plugin.defaultSettings->GetOutputCCSettings(plugin.midiController->GetOutputCCSettings());
    plugin.useDefaultInputCCSettings->SetValue(true);
    plugin.useDefaultOutputCCSettings->SetValue(true);
    m_undo.AddUndoSnapshot();
}

void CPresetCommands::ChooseProgramChangeChannel(int channel) {
    if (IAudioPluginDefaultSettings* settings = m_context.connections.defaultSettings) {
        // The channel belongs to the global settings and not to the preset, so it is saved at once
        // and makes no undo step.
        settings->SetProgramChangeChannel(channel);
        SaveGlobalSettings(*settings);
    }
}

// The data path must not be null; ExportFactoryPresets and ExportNextFactoryPreset check it before
// they come here.
Core::CCharString CPresetCommands::GetExportFolder() const {
    return JoinPath(m_context.connections.dataPath->GetUserPresetsFolder(), "Factory");
}

void CPresetCommands::ExportFactoryPresets() {
    IPresetsManager* presets = m_context.connections.presetsManager;
    if (!presets || !m_context.connections.dataPath || presets->GetFactoryPresets().GetCount() == 0)
        return;
    System::CreateDirectory(GetExportFolder());
    ApplyForExport(0);
}

// Starts one step of the export, or ends it when the index has passed the last preset. With three
// presets the steps apply and save 0, 1 and 2, and index 3 stops the chain, leaving preset 2
// applied to the plug-in. The callers make sure that there is a presets manager.
void CPresetCommands::ApplyForExport(int index) {
    IPresets& presets = m_context.connections.presetsManager->GetFactoryPresets();
    if (index >= presets.GetCount())
        return;
    presets.GetAt(index).Apply();
    // Saving waits for a posted call, because the status may still describe the preset before this
    // one right after Apply.
    m_context.Post([this, index] { ExportNextFactoryPreset(index); });
}

void CPresetCommands::ExportNextFactoryPreset(int index) {
    IPresetsManager* presets = m_context.connections.presetsManager;
    // The connections may have gone since the step was posted; the export then simply stops.
    if (!presets || !m_context.connections.dataPath)
        return;
    m_status.UpdatePresetInfo();
    // A preset without a usable file name is passed over, and the export goes on with the next.
    if (const Core::CCharString name = ToFileName(m_status.GetName()); !name.IsEmpty())
        presets->SavePresetFile(JoinPath(GetExportFolder(), name + ".preset"));
    // This does not nest deeper with each preset, since the next save is posted and not called
    // from here.
    ApplyForExport(index + 1);
}

} // namespace Quarx::Audio::Plugin
