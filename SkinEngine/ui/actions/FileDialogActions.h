/*
 * Declares the actions that ask the user for a file to open, a file to save or a folder. An
 * abstract base runs the whole sequence for both file dialogs and leaves the making of the dialog
 * to its two subclasses; the folder action stands apart. Pointers to model objects are borrowed:
 * Resolve fills them, Execute uses them and Release sets them to null, while the ids stay for the
 * next Resolve.
 */
#pragma once

#include "SkinEngine/ui/actions/CustomActionBase.h"

namespace Quarx::GUI::Dialogs {
// Enough for the unique_ptr in the declarations below; code that destroys a dialog needs the full
// class.
class CFileDialog;
}

// "DisplayFileOpenDialog", "DisplayFileSaveDialog" and "DisplayFolderSelectDialog": the user chooses a path, which goes
// into a string of the model. They run modally, on the UI thread.
namespace Quarx::AppEngine {

class CLaunchFileDialogAction : public CBaseCustomAction {
public:
    bool Resolve(IAppModelConnect& model) override;
    void Release() override;
    void Execute() override;

protected:
    explicit CLaunchFileDialogAction(const Containers::IConstNamedAttributes& attributes);

    // Called for each Execute, which owns the dialog until it returns.
    virtual std::unique_ptr<GUI::Dialogs::CFileDialog> MakeDialog() const = 0;

    // Protected because the save action takes its default extension from it.
    Core::CCharString m_fileTypes;

private:
    void StartDialog(GUI::Dialogs::CFileDialog& dialog) const;
    // `path` must not be null; Execute calls this only after a confirmed choice.
    void TakeChoice(const char* path);

    bool m_treatPackagesAsFolders;
    Core::CCharString m_title;
    System::CFilePath m_rootPath;
    System::CFilePath m_defaultPath;
    Core::CCharString m_fileNameStringId;
    Core::CCharString m_resultParamId;
    Core::CCharString m_filePathStringId;
    // Each of these three may be null even after a successful Resolve, when its id is empty, so
    // test before use.
    DataModel::ICaptureString* m_filePathString = nullptr;
    DataModel::ICaptureString* m_fileNameString = nullptr;
    DataModel::ICaptureParam* m_resultParam = nullptr;
};

class CLaunchFileOpenDialogAction : public CLaunchFileDialogAction {
public:
    explicit CLaunchFileOpenDialogAction(const Containers::IConstNamedAttributes& attributes)
        : CLaunchFileDialogAction(attributes) {}

private:
    std::unique_ptr<GUI::Dialogs::CFileDialog> MakeDialog() const override;
};

class CLaunchFileSaveDialogAction : public CLaunchFileDialogAction {
public:
    explicit CLaunchFileSaveDialogAction(const Containers::IConstNamedAttributes& attributes)
        : CLaunchFileDialogAction(attributes) {}

    bool Resolve(IAppModelConnect& model) override;

private:
    std::unique_ptr<GUI::Dialogs::CFileDialog> MakeDialog() const override;

    // Empty until Resolve has run; MakeDialog then sets no extension.
    Core::CCharString m_defaultExtension;
};

class CLaunchFolderSelectDialogAction : public CBaseCustomAction {
public:
    explicit CLaunchFolderSelectDialogAction(const Containers::IConstNamedAttributes& attributes);

    bool Resolve(IAppModelConnect& model) override;
    void Release() override { m_folderPathString = nullptr; }
    void Execute() override;

private:
    System::CFilePath m_rootPath;
    // Null until Resolve finds the string; Execute tests it before reading and before writing.
    DataModel::ICaptureString* m_folderPathString = nullptr;
    Core::CCharString m_folderPathStringId;
};

/// What the factories of the two file dialogs share.
class CLaunchFileDialogActionFactory : public CBaseCustomActionFactory {};

using CLaunchFileOpenDialogActionFactory =
    TCustomActionFactory<CLaunchFileOpenDialogAction, CLaunchFileDialogActionFactory>;
using CLaunchFileSaveDialogActionFactory =
    TCustomActionFactory<CLaunchFileSaveDialogAction, CLaunchFileDialogActionFactory>;
using CLaunchFolderSelectDialogActionFactory = TCustomActionFactory<CLaunchFolderSelectDialogAction>;

} // namespace Quarx::AppEngine
