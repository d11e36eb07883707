#pragma once

#include "gui/NativeHandles.h"
#include "platform/ui/FilePanel.h"

// [main] The system's modal choosers. Each keeps its settings from one showing to the next. Texts are UTF-8, and null
// counts as empty.
namespace Quarx::GUI::Dialogs {

class CChooserDialog {
public:
    virtual ~CChooserDialog() = default;

    void SetTitle(const char* title) { m_content.title = title ? title : ""; }
    void SetInitialFolder(const char* path);
    /// Offers the folder beside the system's places, after those added before.
    void AddPlace(const char* path);

protected:
    explicit CChooserDialog(Platform::EFilePanelKind kind) { m_content.kind = kind; }

    Platform::FilePanelContent m_content;
};

class CFileDialog : public CChooserDialog {
public:
    /// Adds the patterns, as in "*.png;*.jpg", to those allowed. "*", "*.*" or an empty one allows every file.
    /// This platform does not show the description.
    void SetFilter(const char* description, const char* patterns);
    void ClearFilter() { m_content.allowedTypes.clear(); }
    /// Without an initial folder, the panel opens in this path's.
    void SetInitialFile(const char* path);
    /// Without its dot. It is appended to a chosen name that has no extension.
    void SetDefaultExtension(const char* extension) { m_defaultExtension = extension ? extension : ""; }

    /// On, as at first, a bundle (a folder named with an allowed type, as "Gain.vst3") opens as a folder; off, opening
    /// it chooses it whole.
    void SetTreatPackagesAsFolders(bool asFolders) { m_content.bundlesAreFiles = !asFolders; }
    /// Makes no difference on this platform.
    void SetPlatformFlag(bool) {}

    /// The path becomes a text that the caller frees with `delete[]`, or null when the user cancels.
    /// The parent is not used.
    bool Show(NativeWindowHandle parent, char*& path);

protected:
    using CChooserDialog::CChooserDialog;

private:
    std::optional<std::string> Run() const;

    std::string m_defaultExtension;
};

class CFileOpenDialog : public CFileDialog {
public:
    CFileOpenDialog() : CFileDialog(Platform::EFilePanelKind::Open) {}
};

class CFileSaveDialog : public CFileDialog {
public:
    CFileSaveDialog() : CFileDialog(Platform::EFilePanelKind::Save) {}
};

class CFolderSelectDialog : public CChooserDialog {
public:
    CFolderSelectDialog() : CChooserDialog(Platform::EFilePanelKind::ChooseFolder) {}

    /// The path becomes a text that the caller frees with `delete[]`; it stays as it was when the user cancels.
    bool Show(NativeWindowHandle parent, char*& path);
};

} // namespace Quarx::GUI::Dialogs
