#pragma once

#include "foundation/core/CharString.h"

#include <functional>

namespace Quarx::GUI::Dialogs {
class CFileDialog;
}

namespace Quarx::Audio::Plugin {

class CPresetStatus;
class CUndoSteps;
class IPreset;
struct SEditorContext;

/// [main] What the user can do with presets. A command whose service is not connected does nothing; one that fails
/// shows an alert and leaves the modified flag and the undo history alone.
class CPresetCommands {
public:
    CPresetCommands(SEditorContext& context, CPresetStatus& status, CUndoSteps& undo)
        : m_context(context), m_status(status), m_undo(undo) {}

    /// Null does nothing.
    void PresetChosen(IPreset* preset);
    void SelectNext();
    void SelectPrevious();

    void Load();
    void Save();
    void SaveAs();
    void SaveAsUserDefault();
    void ClearUserDefault();

    void Copy();
    void Paste();
    bool CanPaste() const;
    /// The name of this product's presets on the clipboard.
    void GetPresetDataTypeName(Core::CCharString& name) const;

    /// Makes the preset's controller settings follow the global ones again.
    void ResetMIDISettings();
    /// Stores it in the global settings.
    void ChooseProgramChangeChannel(int channel);

    /// Writes every factory preset into "Factory" in the user's presets folder, one on each turn of the UI thread, and
    /// leaves the plug-in on the last. The editor has to stay open meanwhile. Failures are not reported.
    void ExportFactoryPresets();

private:
    Core::CCharString GetClipboardName() const;
    void PrepareDialog(GUI::Dialogs::CFileDialog& dialog, const char* title, const char* fallbackName);
    void FinishLoading(bool loaded);
    bool WriteUnmodified(const std::function<bool()>& write);
    /// False, after telling the user, for a place outside the user's Presets folder.
    bool IsInPresetsFolder(const char* path) const;

    Core::CCharString GetExportFolder() const;
    void ApplyForExport(int index);
    void ExportNextFactoryPreset(int index);

    SEditorContext& m_context;
    CPresetStatus& m_status;
    CUndoSteps& m_undo;
};

} // namespace Quarx::Audio::Plugin
