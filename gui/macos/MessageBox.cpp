#include "gui/macos/MessageBox.h"

#include "gui/macos/CocoaUtilities.h"
#include "platform/ui/Alert.h"
#include "platform/ui/RunLoop.h"

#include <algorithm>

namespace Quarx::GUI::MessageBox {
namespace {

using Platform::CAlert;
using Platform::EAlertStyle;

std::string TextOf(const char* text) {
    return text ? text : "";
}

void ShowMessage(const char* text, const char* title, EAlertStyle style) {
    const OSXGUIUtils::CAutoreleasePool pool;
    CAlert({TextOf(title), TextOf(text), style, {}}).RunModal();
}

EAlertStyle ToStyle(int kind) {
    if (kind == kQuestionError)
        return EAlertStyle::Critical;
    return kind == kQuestionWarning ? EAlertStyle::Warning : EAlertStyle::Informational;
}

int RunWithTimeOut(CAlert& alert, int seconds) {
    Platform::CRunLoop& loop = *Platform::CRunLoop::GetCurrent();
    const auto timer = Platform::CRunLoopTimer::Create(seconds, 0, [&alert] { alert.EndModal(CAlert::kDismissed); });
    for (const Platform::ERunLoopMode mode : Platform::kAllRunLoopModes)
        loop.AddTimer(*timer, mode);
    const int returnCode = alert.RunModal();
    for (const Platform::ERunLoopMode mode : Platform::kAllRunLoopModes)
        loop.RemoveTimer(*timer, mode);
    return returnCode;
}

} // namespace

void ShowInformation(NativeViewHandle, const char* text, const char* title) {
    ShowMessage(text, title, EAlertStyle::Informational);
}

void ShowWarning(NativeViewHandle, const char* text, const char* title) {
    ShowMessage(text, title, EAlertStyle::Warning);
}

void ShowError(NativeViewHandle, const char* text, const char* title) {
    ShowMessage(text, title, EAlertStyle::Critical);
}

int ShowQuestion(const QuestionRequest& request) {
    const OSXGUIUtils::CAutoreleasePool pool;
    Platform::AlertContent content{TextOf(request.title), TextOf(request.text), ToStyle(request.kind), {}};
    const int buttonCount = std::clamp(request.buttonCount, 0, QuestionRequest::kMaxButtons);
    for (int index = 0; index < buttonCount; ++index)
        content.buttons.push_back(TextOf(request.buttons[index]));

    CAlert alert(std::move(content));
    const int code = request.timeOutSeconds >= 1 ? RunWithTimeOut(alert, request.timeOutSeconds) : alert.RunModal();
    if (buttonCount == 0 && code == CAlert::kAcknowledged)
        return 0;
    const int index = code - CAlert::kFirstButton;
    return index >= 0 && index < QuestionRequest::kMaxButtons ? index : kNoAnswer;
}

} // namespace Quarx::GUI::MessageBox
