#pragma once

#include "gui/NativeHandles.h"

/// [main] Application-modal message boxes. Texts are UTF-8 and may be null; the owner view is not used.
namespace Quarx::GUI::MessageBox {

/// The title is the bold line above the text.
void ShowInformation(NativeViewHandle owner, const char* text, const char* title);
void ShowWarning(NativeViewHandle owner, const char* text, const char* title);
void ShowError(NativeViewHandle owner, const char* text, const char* title);

enum EQuestionKind : int { kQuestionInformation = 0, kQuestionError = 2, kQuestionWarning = 3 };

struct QuestionRequest {
    static constexpr int kMaxButtons = 4;

    NativeViewHandle owner = nullptr;
    const char* text = nullptr;
    const char* title = nullptr;
    const char* buttons[kMaxButtons] = {};
    int buttonCount = 0;
    /// From 1 on, the box closes itself after that long.
    int timeOutSeconds = 0;
    /// An `EQuestionKind`; any other number gives the informational look.
    int kind = kQuestionInformation;
};

constexpr int kNoAnswer = -1;

/// The index of the button pressed, or `kNoAnswer` when the box timed out or was dismissed.
int ShowQuestion(const QuestionRequest& request);

} // namespace Quarx::GUI::MessageBox
