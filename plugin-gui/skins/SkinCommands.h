#pragma once

namespace Quarx::Audio::Plugin {

class CPresetStatus;
class CSkinLoader;
class CUndoSteps;
struct SEditorContext;

/// [main] The user's ways to change which skin the current preset shows. A change marks the preset as modified and is
/// an undo step.
class CSkinCommands {
public:
    CSkinCommands(SEditorContext& context, CSkinLoader& loader, CPresetStatus& status, CUndoSteps& undo)
        : m_context(context), m_loader(loader), m_status(status), m_undo(undo) {}

    bool IsUsingGlobalSkin() const;

    /// Both make the skin the preset's own.
    void LoadSkinFromPath(const char* path);
    void LoadSkinFromFile();
    /// Loads the global skin unless that very file is shown.
    void UseGlobalSkin();
    /// The skin that is shown becomes the global one, and the preset follows it.
    void SaveAsGlobalSkin();

    /// For the editor's owner. The first loads nothing; the second marks nothing.
    void SetSkinFilePath(const char* path);
    bool SetSkinFilePathAndLoad(const char* path);

private:
    void MarkEdit();

    SEditorContext& m_context;
    CSkinLoader& m_loader;
    CPresetStatus& m_status;
    CUndoSteps& m_undo;
};

} // namespace Quarx::Audio::Plugin
