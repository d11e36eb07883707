/*
 * Shows message boxes and opens addresses, documents and directories through the desktop. Each
 * action copies its attributes as text when it is made, looks up the objects they name in
 * `Resolve`, and uses the borrowed pointers in `Execute`. The value of a connected string
 * overwrites the text from the attribute and stays after the string is released. An address or
 * document must pass two tests before it is opened: a user action must be under way, and the
 * system must give no ground for refusal.
 */
#include "SkinEngine/ui/actions/DesktopActions.h"

#include "foundation/system/Files.h"
#include "foundation/system/MessageLog.h"
#include "gui/macos/MessageBox.h"
#include "platform/system/OpenTarget.h"
#include "platform/system/UserAction.h"

#include <string>

namespace Quarx::AppEngine {

using Core::CCharString;
using System::CFilePath;

namespace {

constexpr const char* kButtonNames[] = {"button0", "button1", "button2", "button3"};
constexpr const char* kButtonActionNames[] = {"button0_action_id", "button1_action_id", "button2_action_id",
                                              "button3_action_id"};
constexpr int kNoStyle = 0;
/// The informational look, as every style but warning and error gives.
constexpr int kInformationStyle = 1;
constexpr int kNoTimeOut = -1;

int ReadTimeOut(const Containers::IConstNamedAttributes& attributes) {
    int seconds = kNoTimeOut;
    const CCharString text(attributes.GetValue("timeout"));
    // Text that is absent, empty or not a number means no time-out; "30" gives 30. The number
    // itself is not checked for range.
    return !text.IsEmpty() && text.ToInt(seconds) ? seconds : kNoTimeOut;
}

/// The string's value replaces the text for good, when the string is there.
void TakeValue(const DataModel::IConstCaptureString* string, CCharString& text) {
    if (string)
        text = string->GetValue();
}

// The application may be empty, which selects the wording without one, but not null, as its first
// character is read.
CCharString DescribeRefusal(System::EOpenRefusal refusal, const char* application, const char* target) {
    const CCharString quotedTarget = CCharString("'") + target + "'";
    switch (refusal) {
    case System::EOpenRefusal::kNoApplication:
        if (*application)
            return CCharString("OpenUrl: '") + application +
                   "' is no application that a desktop entry of the system provides: a skin may start no other";
        return "OpenUrl: no application of the system opens " + quotedTarget;
    case System::EOpenRefusal::kNotRegistered:
        return CCharString("OpenUrl: '") + application + "' does not open " + quotedTarget +
               ": an application is handed only the documents and addresses that its desktop entry registers";
    case System::EOpenRefusal::kProgram:
        return "OpenUrl: " + quotedTarget +
               " is a program, a script or a desktop entry: a skin opens only documents "
               "and addresses";
    case System::EOpenRefusal::kScheme:
        return "OpenUrl: " + quotedTarget +
               " is an address of a kind that could run what it holds: a skin opens only web addresses (http, https) "
               "and mail addresses (mailto)";
    case System::EOpenRefusal::kMissing:
        return "OpenUrl: " + quotedTarget + " does not exist";
    // `Execute` does not ask for a description in this case; it gives the empty text below.
    case System::EOpenRefusal::kNone:
        break;
    }
    return {};
}

} // namespace

CShowMessageBoxAction::CShowMessageBoxAction(const Containers::IConstNamedAttributes& attributes)
    : m_closeButton(ReadKeyword<int>(
          attributes, "close_button",
          {{kButtonNames[0], 0}, {kButtonNames[1], 1}, {kButtonNames[2], 2}, {kButtonNames[3], 3}}, -1)),
      m_style(ReadKeyword<int>(attributes, "style",
                               {{"info", kInformationStyle},
                                {"warning", GUI::MessageBox::kQuestionWarning},
                                {"error", GUI::MessageBox::kQuestionError},
                                {"none", kNoStyle}},
                               kNoStyle)),
      m_timeOut(ReadTimeOut(attributes)), m_resultParamId(ReadText(attributes, "result_param_id")),
      m_title(ReadText(attributes, "title")), m_message(ReadText(attributes, "message")) {
    // Counting stops at the first gap: with button0, button1 and button3 the box has two buttons,
    // and button3 is ignored. An empty caption still counts, as only the presence of the attribute
    // is tested.
    while (m_buttonCount < kMaxButtons && attributes.GetValue(kButtonNames[m_buttonCount])) {
        m_captions[m_buttonCount] = attributes.GetValue(kButtonNames[m_buttonCount]);
        ++m_buttonCount;
    }
    // Read for all four names, but `Resolve` looks up only those below the button count.
    for (int button = 0; button < kMaxButtons; ++button)
        m_actionIds[button] = ReadText(attributes, kButtonActionNames[button]);
}

bool CShowMessageBoxAction::Resolve(IAppModelConnect& model) {
    Release();
    // A failed look-up does not end the loop, so every wrong identifier is reported in one go.
    bool resolved = true;
    for (int button = 0; button < m_buttonCount; ++button) {
        if (!m_actionIds[button].IsEmpty()) {
            m_actions[button] = FindConnectedObject<DataModel::Objects::IConstAction>(
                model, m_actionIds[button], kKindWord<DataModel::Objects::IConstAction>);
            resolved = resolved && m_actions[button];
        }
    }
    if (!m_resultParamId.IsEmpty()) {
        m_resultParam = FindConnectedObject<DataModel::ICaptureParam>(model, m_resultParamId, "writable parameter");
        resolved = resolved && m_resultParam;
    }
    return resolved;
}

void CShowMessageBoxAction::Release() {
    m_actions.fill(nullptr);
    m_resultParam = nullptr;
}

void CShowMessageBoxAction::Execute() {
    GUI::MessageBox::QuestionRequest request{.text = m_message,
                                             .title = m_title,
                                             .buttonCount = m_buttonCount,
                                             .timeOutSeconds = m_timeOut,
                                             .kind = m_style};
    for (int button = 0; button < m_buttonCount; ++button)
        request.buttons[button] = m_captions[button];

    int index = GUI::MessageBox::ShowQuestion(request);
    // A negative answer names no button and is replaced by the close button. With
    // close_button="button1" it becomes 1, as if that button had been pressed; without the
    // attribute it stays -1.
    if (index < 0)
        index = m_closeButton;
    // Set before the action runs, so that the action already finds the choice in the parameter. It
    // receives -1 too.
    if (m_resultParam)
        SetInGesture(*m_resultParam, index);
    // The close button may name a button that the box does not show. With two buttons and
    // "button3", the parameter gets 3 and nothing runs, since that action was not looked up.
    if (index >= 0 && index < kMaxButtons && m_actions[index])
        m_actions[index]->Execute();
}

COpenURLAction::COpenURLAction(const Containers::IConstNamedAttributes& attributes)
    : m_url(ReadText(attributes, "url")), m_application(ReadText(attributes, "application")),
      m_urlStringId(ReadText(attributes, "url_string_id")),
      m_applicationStringId(ReadText(attributes, "application_string_id")),
      m_rootPath(ReadPath(attributes, "root_path")) {
}

bool COpenURLAction::Resolve(IAppModelConnect& model) {
    Release();
    // Kept for `Execute`, which reports refusals after the look-up is over; `Release` drops it
    // again.
    m_log = GetContext();
    if (!m_urlStringId.IsEmpty())
        m_urlString = FindConnectedObject<const DataModel::IConstCaptureString>(model, m_urlStringId, "string");
    if (!m_applicationStringId.IsEmpty()) {
        m_applicationString =
            FindConnectedObject<const DataModel::IConstCaptureString>(model, m_applicationStringId, "string");
    }
    // A string that is not found is reported but is no failure: the text from the attribute then
    // serves.
    return true;
}

void COpenURLAction::Release() {
    m_urlString = nullptr;
    m_applicationString = nullptr;
    m_log = nullptr;
}

void COpenURLAction::Execute() {
    // Both come before the test for emptiness, since a connected string may supply what the
    // attributes left out.
    TakeValue(m_urlString, m_url);
    TakeValue(m_applicationString, m_application);
    // From a timer nothing would start anyway, and the desktop's files are not looked at again and again.
    if ((m_url.IsEmpty() && m_application.IsEmpty()) || !Platform::CUserAction::IsUnderway())
        return;
    CFilePath application(m_application);
    application.Normalize();
    // Without a root the text is passed on untouched; `ResolveAgainstRoot` would normalise it as a
    // path, which an address need not be. With the root "/a/b", "c.pdf" becomes "/a/b/c.pdf".
    const CCharString target = m_rootPath.IsEmpty() ? m_url : CCharString(ResolveAgainstRoot(m_url, m_rootPath));
    // Null leaves the choice of the application to the system.
    const char* program = application.IsEmpty() ? nullptr : application.GetString();
    // Asks about exactly the target and program that are opened below; a change to either after
    // this point would go untested.
    if (const System::EOpenRefusal refusal = System::GetOpeningRefusal(target, program);
        refusal != System::EOpenRefusal::kNone) {
        if (m_log)
            m_log->AddMessage(Core::IMessageLog::kError, DescribeRefusal(refusal, application, target));
        return;
    }
    // The stripped text serves only for comparison: if it differs, the address asked for an
    // attachment. This is a warning, and the opening goes ahead.
    if (m_log && Platform::WithoutMailAttachments(target.GetString()) != target.GetString())
        m_log->AddMessage(Core::IMessageLog::kWarning,
                          CCharString("OpenUrl: '") + target +
                              "' asks the mail program to attach a file: it opens without it");
    System::OpenWithApplication(target, program);
}

COpenDirectoryAction::COpenDirectoryAction(const Containers::IConstNamedAttributes& attributes)
    : m_url(ReadText(attributes, "url")), m_urlStringId(ReadText(attributes, "url_string_id")),
      m_rootPath(ReadPath(attributes, "root_path")) {
}

bool COpenDirectoryAction::Resolve(IAppModelConnect& model) {
    m_urlString = nullptr;
    if (!m_urlStringId.IsEmpty())
        m_urlString = FindConnectedObject<const DataModel::IConstCaptureString>(model, m_urlStringId, "string");
    // As with `COpenURLAction`, a missing string does not make this fail.
    return true;
}

void COpenDirectoryAction::Execute() {
    TakeValue(m_urlString, m_url);
    CFilePath path = ResolveAgainstRoot(m_url, m_rootPath);
    // Nothing to open, and no parent directory to fall back on.
    if (path.IsEmpty())
        return;
    // A file, or a name that does not exist, gives the directory above it, one level up:
    // "/a/b/c.wav" opens "/a/b".
    if (!System::IsDirectory(path))
        path.ToParentDirectory();
    System::OpenWithApplication(path);
}

} // namespace Quarx::AppEngine
