/*
 * Connects modal file and folder dialogs to strings of the model. Resolve looks up the targets by
 * the ids that the constructor read, Execute makes a dialog, gives it a starting place, shows it
 * and writes the choice back, and Release drops the pointers. The open and save actions share this
 * path and differ in the dialog they make, while the folder action has a shorter one of its own.
 * Paths pass through ResolveAgainstRoot on the way in and StoreRelativeToRoot on the way out.
 */
#include "SkinEngine/ui/actions/FileDialogActions.h"

#include "gui/dialogs/FileDialogs.h"

namespace Quarx::AppEngine {

using Core::CCharString;
using System::CFilePath;

namespace {

constexpr const char* kWritableString = "writable string";
constexpr const char* kWritableParameter = "writable parameter";

/// Owns the text that a dialog hands out.
struct SChosenPath {
    // The text may be null after a cancelled dialog, which delete[] accepts.
    ~SChosenPath() { delete[] text; }
    char* text = nullptr;
};

} // namespace

CLaunchFileDialogAction::CLaunchFileDialogAction(const Containers::IConstNamedAttributes& attributes)
    : m_fileTypes(ReadFileTypes(attributes)), m_treatPackagesAsFolders(!IsFalse(attributes, "open_bundles")),
      m_title(ReadText(attributes, "title")), m_rootPath(ReadPath(attributes, "root_path")),
      m_defaultPath(ReadPath(attributes, "default_path")),
      m_fileNameStringId(ReadText(attributes, "file_name_string_id")),
      m_resultParamId(ReadText(attributes, "result_param_id")),
      m_filePathStringId(ReadText(attributes, "file_path_string_id")) {
}

bool CLaunchFileDialogAction::Resolve(IAppModelConnect& model) {
    bool resolved = true;
    // An empty id means that the target is not wanted: the pointer becomes null and the result
    // stays true. An id that finds nothing makes the result false, yet the other look-ups still
    // run, so no pointer keeps an earlier value.
    const auto find = [&]<class Interface>(Interface*& object, const CCharString& id, const char* word) {
        object = id.IsEmpty() ? nullptr : FindConnectedObject<Interface>(model, id, word);
        resolved = resolved && (id.IsEmpty() || object);
    };
    find(m_filePathString, m_filePathStringId, kWritableString);
    find(m_fileNameString, m_fileNameStringId, kWritableString);
    find(m_resultParam, m_resultParamId, kWritableParameter);
    return resolved;
}

void CLaunchFileDialogAction::Release() {
    m_filePathString = nullptr;
    m_fileNameString = nullptr;
    m_resultParam = nullptr;
}

void CLaunchFileDialogAction::StartDialog(GUI::Dialogs::CFileDialog& dialog) const {
    dialog.SetTreatPackagesAsFolders(m_treatPackagesAsFolders);
    // Without this string the dialog gets no starting place, even if a default or root path is
    // given.
    if (m_filePathString) {
        const CCharString current(m_filePathString->GetValue());
        // The current file comes before the default folder, and that before the root. With an
        // empty string, no default path and a root of "/Sounds", the dialog is given "/Sounds".
        if (!current.IsEmpty())
            dialog.SetInitialFile(ResolveAgainstRoot(current, m_rootPath));
        else if (!m_defaultPath.IsEmpty())
            dialog.SetInitialFolder(m_defaultPath);
        else if (!m_rootPath.IsEmpty())
            dialog.SetInitialFolder(m_rootPath);
    }
    dialog.SetFilter(m_fileTypes, m_fileTypes);
    dialog.SetTitle(m_title);
}

void CLaunchFileDialogAction::TakeChoice(const char* path) {
    if (m_filePathString)
        m_filePathString->SetValue(StoreRelativeToRoot(path, m_rootPath));
    // "/Sounds/Kick.wav" puts "Kick" here.
    if (m_fileNameString)
        m_fileNameString->SetValue(CFilePath(path).GetFileNameWithoutExtension());
}

void CLaunchFileDialogAction::Execute() {
    const std::unique_ptr<GUI::Dialogs::CFileDialog> dialog = MakeDialog();
    StartDialog(*dialog);
    SChosenPath chosen;
    // Both tests are needed, so that TakeChoice never gets a null path.
    const bool confirmed = dialog->Show(nullptr, chosen.text) && chosen.text;
    if (confirmed)
        TakeChoice(chosen.text);
    // Set after the strings, so the new path is already in place when the 1 arrives. A cancelled
    // dialog writes 0.
    if (m_resultParam)
        SetInGesture(*m_resultParam, confirmed ? 1 : 0);
}

std::unique_ptr<GUI::Dialogs::CFileDialog> CLaunchFileOpenDialogAction::MakeDialog() const {
    return std::make_unique<GUI::Dialogs::CFileOpenDialog>();
}

bool CLaunchFileSaveDialogAction::Resolve(IAppModelConnect& model) {
    // MakeDialog reads this extension, so Resolve has to run before Execute.
    m_defaultExtension = GetDefaultExtension(m_fileTypes);
    return CLaunchFileDialogAction::Resolve(model);
}

std::unique_ptr<GUI::Dialogs::CFileDialog> CLaunchFileSaveDialogAction::MakeDialog() const {
    auto dialog = std::make_unique<GUI::Dialogs::CFileSaveDialog>();
    if (!m_defaultExtension.IsEmpty())
        dialog->SetDefaultExtension(m_defaultExtension);
    return dialog;
}

CLaunchFolderSelectDialogAction::CLaunchFolderSelectDialogAction(const Containers::IConstNamedAttributes& attributes)
    : m_rootPath(ReadPath(attributes, "root_path")), m_folderPathStringId(ReadText(attributes, "file_path_string_id")) {
}

bool CLaunchFolderSelectDialogAction::Resolve(IAppModelConnect& model) {
    // Counts as resolved; Execute then still shows the dialog but stores nothing.
    if (m_folderPathStringId.IsEmpty())
        return true;
    m_folderPathString = FindConnectedObject<DataModel::ICaptureString>(model, m_folderPathStringId, kWritableString);
    return m_folderPathString != nullptr;
}

void CLaunchFolderSelectDialogAction::Execute() {
    GUI::Dialogs::CFolderSelectDialog dialog;
    if (m_folderPathString) {
        CFilePath start = ResolveAgainstRoot(m_folderPathString->GetValue(), m_rootPath);
        if (!m_rootPath.IsEmpty() && start == m_rootPath)
            start.AddTrailingSeparator();
        dialog.SetInitialFolder(start);
    }
    SChosenPath chosen;
    // Cancelling leaves the string as it was.
    if (dialog.Show(nullptr, chosen.text) && chosen.text && m_folderPathString)
        m_folderPathString->SetValue(StoreRelativeToRoot(chosen.text, m_rootPath));
}

} // namespace Quarx::AppEngine
