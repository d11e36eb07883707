#pragma once

#include "SkinEngine/ui/actions/CustomActionBase.h"
#include "foundation/core/Command.h"

#include <optional>
#include <string>
#include <vector>

namespace Quarx::GUI::Dialogs {
class CFileOpenDialog;
class CFileSaveDialog;
} // namespace Quarx::GUI::Dialogs

// [main] "SaveObject", "LoadObject", "DisplayObjectSaveDialog", "DisplayObjectLoadDialog", "CopyObject" and
// "PasteObject": the value of one model object goes to an export file or the clipboard and comes back. Export files are
// XML documents with the root "Export" and the attributes "applicative_type", "data_type" and "content", in that order
// (other kinds keep their "content" in a child element). Failures that the user should know of end in a message box.
namespace Quarx::AppEngine {

class CSkinParser;

/// What the load and save actions share: the object and the path of its file.
class CObjectFileAction : public CBaseCustomAction {
public:
    /// True when the object and, if one is named, the string of the path exist.
    bool Resolve(IAppModelConnect& model) override;
    void Release() override;

    /// The path that a dialog chose; used when no string of the path is resolved.
    void SetFilePath(const char* path) { m_filePath = path; }

protected:
    /// A null `skinFolder`: made for a dialog, which gives the path; the attributes then name no string or root for it,
    /// and the user may choose any file. Otherwise the file must be in the skin's folder or the product's data folder,
    /// a file to write in the skin's own folder unless that lies among the product's files, and a relative path is
    /// taken against the skin's folder.
    CObjectFileAction(const Containers::IConstNamedAttributes& attributes, const char* skinFolder);

    /// Nothing for a path that the skin may not use so.
    std::optional<std::string> GetPlace(bool writing) const;

    Core::CCharString m_applicativeType;
    Core::CCharString m_objectId;
    Runtime::IDynamicObject* m_object = nullptr;
    DataModel::ICaptureParam* m_alive = nullptr;

private:
    System::CFilePath m_filePath;
    System::CFilePath m_rootPath;
    const DataModel::IConstCaptureString* m_filePathString = nullptr;
    Core::CCharString m_filePathStringId;
    /// Empty for an action of a dialog.
    std::vector<std::string> m_folders;
    std::string m_writableFolder;
};

class CLoadObjectAction : public CObjectFileAction {
public:
    CLoadObjectAction(const Containers::IConstNamedAttributes& attributes, const char* skinFolder)
        : CObjectFileAction(attributes, skinFolder) {}

    /// A file that cannot be read or is meant for something else changes nothing and is reported.
    void Execute() override;
};

class CSaveObjectAction : public CObjectFileAction {
public:
    CSaveObjectAction(const Containers::IConstNamedAttributes& attributes, const char* skinFolder)
        : CObjectFileAction(attributes, skinFolder) {}

    /// A file that cannot be written is left as it was, and reported.
    void Execute() override;
};

/// Lets the user choose the file of a load or save action.
template <class FileAction, class Dialog>
class TLaunchObjectDialogAction : public CBaseCustomAction {
public:
    /// The default folder is made only in the folder that the skin may write in.
    TLaunchObjectDialogAction(const Containers::IConstNamedAttributes& attributes, const char* skinFolder);

    bool Resolve(IAppModelConnect& model) override;
    void Release() override { m_fileAction.Release(); }
    void Execute() override;

private:
    bool m_treatPackagesAsFolders;
    Core::CCharString m_title;
    System::CFilePath m_defaultPath;
    /// Its own log is never set, so its look-ups report nothing.
    FileAction m_fileAction;
    Core::CCharString m_defaultExtension;
    Core::CCharString m_fileTypes;
    std::string m_writableFolder;
};

class CObjectCopyAction : public CBaseCustomAction {
public:
    explicit CObjectCopyAction(const Containers::IConstNamedAttributes& attributes);

    bool Resolve(IAppModelConnect& model) override;
    void Release() override;
    /// Replaces the clipboard only once the value could be written.
    void Execute() override;

private:
    Core::CCharString m_applicativeType;
    Runtime::IDynamicObject* m_object = nullptr;
    DataModel::ICaptureParam* m_alive = nullptr;
    Core::CCharString m_objectId;
};

/// Also keeps "<id>.enabled" of its model action on only while the clipboard holds data that it can paste.
class CObjectPasteAction : public CBaseCustomAction {
public:
    static constexpr int32_t kPollingPeriodMilliseconds = 500;

    explicit CObjectPasteAction(const Containers::IConstNamedAttributes& attributes);
    ~CObjectPasteAction() override { Release(); }

    bool Resolve(IAppModelConnect& model) override;
    void Release() override;
    void Execute() override;

    /// Looks at the clipboard only after it changed.
    void UpdateEnabledState();

private:
    Core::CCharString m_applicativeType;
    Core::CCharString m_enabledParamId;
    Runtime::IDynamicObject* m_object = nullptr;
    DataModel::ICaptureParam* m_alive = nullptr;
    DataModel::ICaptureParam* m_enabledParam = nullptr;
    Core::CCharString m_objectId;
    System::ITimerProvider* m_timerProvider = nullptr;
    int m_lastChangeCount = -1;
    Core::TCommand<CObjectPasteAction> m_pollingCommand{this, &CObjectPasteAction::UpdateEnabledState};
};

using CLaunchObjectLoadDialogAction = TLaunchObjectDialogAction<CLoadObjectAction, GUI::Dialogs::CFileOpenDialog>;
using CLaunchObjectSaveDialogAction = TLaunchObjectDialogAction<CSaveObjectAction, GUI::Dialogs::CFileSaveDialog>;

/// Makes the load and save actions, and their dialogs, for the skin that the parser reads.
template <class Action>
class TObjectFileActionFactory : public CBaseCustomActionFactory {
public:
    explicit TObjectFileActionFactory(const CSkinParser& parser) : m_parser(parser) {}

    ICustomAction* Create(const Containers::IConstNamedAttributes& attributes) const override;

private:
    const CSkinParser& m_parser;
};

using CLaunchObjectLoadDialogActionFactory = TObjectFileActionFactory<CLaunchObjectLoadDialogAction>;
using CLaunchObjectSaveDialogActionFactory = TObjectFileActionFactory<CLaunchObjectSaveDialogAction>;
using CLoadObjectActionFactory = TObjectFileActionFactory<CLoadObjectAction>;
using CSaveObjectActionFactory = TObjectFileActionFactory<CSaveObjectAction>;
using CObjectCopyActionFactory = TCustomActionFactory<CObjectCopyAction>;
using CObjectPasteActionFactory = TCustomActionFactory<CObjectPasteAction>;

} // namespace Quarx::AppEngine
