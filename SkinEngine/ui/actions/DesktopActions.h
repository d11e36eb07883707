#pragma once

#include "SkinEngine/ui/actions/CustomActionBase.h"

#include <array>

// "DisplayMessageBox", "OpenUrl" and "OpenDirectory": a question to the user, and documents, addresses and folders
// handed to the desktop. The message box runs modally, on the UI thread.
namespace Quarx::AppEngine {

class CShowMessageBoxAction : public CBaseCustomAction {
public:
    static constexpr int kMaxButtons = 4;

    explicit CShowMessageBoxAction(const Containers::IConstNamedAttributes& attributes);

    bool Resolve(IAppModelConnect& model) override;
    void Release() override;
    void Execute() override;

private:
    std::array<Core::CCharString, kMaxButtons> m_captions;
    std::array<Core::CCharString, kMaxButtons> m_actionIds;
    int m_buttonCount = 0;
    /// The button that counts as pressed when the box closes by itself; -1 for none.
    int m_closeButton = -1;
    int m_style = 0;
    /// In seconds; below 1 the box waits for the user.
    int m_timeOut = 0;
    Core::CCharString m_resultParamId;
    std::array<DataModel::Objects::IConstAction*, kMaxButtons> m_actions = {};
    DataModel::ICaptureParam* m_resultParam = nullptr;
    Core::CCharString m_title;
    Core::CCharString m_message;
};

class COpenURLAction : public CBaseCustomAction {
public:
    explicit COpenURLAction(const Containers::IConstNamedAttributes& attributes);

    /// Always true: a string that is missing is reported, and the texts of the element stand.
    bool Resolve(IAppModelConnect& model) override;
    /// Only an application of the system's desktop entries starts, with a document or an address of a kind that it
    /// registers; on the user's click, the skin's log says why anything else does not.
    void Release() override;
    void Execute() override;

private:
    Core::CCharString m_url;
    Core::CCharString m_application;
    Core::CCharString m_urlStringId;
    Core::CCharString m_applicationStringId;
    System::CFilePath m_rootPath;
    const DataModel::IConstCaptureString* m_urlString = nullptr;
    const DataModel::IConstCaptureString* m_applicationString = nullptr;
    /// The skin's log, from the last look-up; it hears of openings that are refused.
    Core::IMessageLog* m_log = nullptr;
};

class COpenDirectoryAction : public CBaseCustomAction {
public:
    explicit COpenDirectoryAction(const Containers::IConstNamedAttributes& attributes);

    /// Always true, as for `COpenURLAction`.
    bool Resolve(IAppModelConnect& model) override;
    void Release() override { m_urlString = nullptr; }
    /// A path that is no folder shows the folder above it.
    void Execute() override;

private:
    Core::CCharString m_url;
    Core::CCharString m_urlStringId;
    System::CFilePath m_rootPath;
    const DataModel::IConstCaptureString* m_urlString = nullptr;
};

using CShowMessageBoxActionFactory = TCustomActionFactory<CShowMessageBoxAction>;
using COpenURLActionFactory = TCustomActionFactory<COpenURLAction>;
using COpenDirectoryActionFactory = TCustomActionFactory<COpenDirectoryAction>;

} // namespace Quarx::AppEngine
