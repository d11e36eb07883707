/*
 * Types, cuts and pastes in a text box bound to a text model and compares the box, the model and
 * the journal of the model's changes. In the journal, [ and ] mark the start and end of an editing
 * gesture, and the values written stand between them. Changes pass both ways: typing writes to the
 * model, and a value set in the model shows in the box. The fixture starts with the whole text
 * selected, so the first key typed replaces it.
 */
#include "datamodel/objects/CaptureText.h"
#include "graphics/fonts/Font.h"
#include "gui/clipboard/Clipboard.h"
#include "gui/controls/TextEditBoxBase.h"
#include "platform/ui/UIBounds.h"
#include "platform/ui/View.h"
#include "tests/support/Journal.h"
#include "tests/support/gui/KeptClipboard.h"
#include "tests/support/light/ControlTest.h"

namespace Quarx::GUI {
namespace {

using namespace Testing;

class TextEditBox : public CControlTest {
protected:
    void SetUp() override {
        CControlTest::SetUp();
        Place(*box, {20, 20});
        box->SelectText();
    }

    DataModel::CCaptureText text{"old"};
    CJournal journal{text};
    // Declared last and so destroyed first, while the model it points to still exists.
    std::unique_ptr<Widgets::CTextEditBoxBase> box = std::make_unique<Widgets::CTextEditBoxBase>(&text);
};

TEST_F(TextEditBox, TypingWritesEveryKeystrokeInOneGestureAndTheModelShowsInTheField) {
    CEventCounter returns(box->GetReturnEvent());
    User::Type("ab");
    User::Stroke("Return");
    // Each key writes the text so far, and Return writes ab once more before the gesture ends.
    EXPECT_EQ(journal.Take(), "[ a ab ab ]");
    EXPECT_EQ(returns.Take(), 1);

    const auto before = User::PixelsOf(box->GetNativeView());
    text.SetValue("new \xFF");
    EXPECT_STREQ(box->GetText(), "new \xFF");
    EXPECT_NE(User::PixelsOf(box->GetNativeView()), before);
    box->SetFocus(false);
    // Only the program's own change is recorded: losing the focus with nothing typed writes no
    // value and opens no gesture.
    EXPECT_EQ(journal.Take(), "new \xFF");
}

TEST_F(TextEditBox, EveryWayOutOfAnEditEndsItsGesture) {
    const struct {
        std::function<void()> end;
        const char* journal;
    } cases[] = {
        {[this] { box->SetFocus(false); }, "[ 1 ]"},
        {[this] { box->DiscardChanges(), User::Stroke("Return"); }, "[ ]"},
        {[this] { box->Destroy(), box->CreateForWidget(GetContent()); }, "[ 1 ]"},
        {[this] { box.reset(); }, "[ ]"},
    };
    // With this off, typing opens the gesture but the value is written only when the edit is
    // completed. Losing the focus or destroying the native view completes it; discarding or
    // deleting the box ends the gesture without a value.
    box->SetChangeOnType(false);
    for (const auto& [end, expected] : cases) {
        box->SetText("0");
        box->SelectText();
        User::Type("1");
        end();
        EXPECT_EQ(journal.Take(), expected);
    }
}

TEST_F(TextEditBox, AViewThatOutlivesItsBoxCallsNobody) {
    // The reference keeps the view alive after the box is gone. The message then imitates an edit,
    // which must not reach the deleted box.
    const Platform::TRef<Platform::CView> view(box->GetNativeView());
    box.reset();
    Platform::ObjectMessage{"textDidChange:"}.Send(view.Get(), view.Get());
    EXPECT_EQ(journal.Take(), "");
}

TEST_F(TextEditBox, CutAndPasteWorkWithEitherModifierUnlessReadOnly) {
    for (const char* modifier : {"Super_L", "Control_L"}) {
        // The modifier's name doubles as the text, so a paste of the previous pass's contents
        // can't be mistaken for this one's.
        text.SetValue(modifier);
        User::Stroke("a", modifier);
        User::Stroke("x", modifier);
        EXPECT_STREQ(text.GetValue(), "");
        User::Stroke("v", modifier);
        User::RunUntil([&] { return text.GetValue() == std::string(modifier); });
    }
    box->SetEditable(false);
    User::Type("z");
    EXPECT_STREQ(text.GetValue(), "Control_L");
}

/// Pastes the text with the keyboard.
void PasteWithKeys(const std::string& text) {
    System::IClipboard& clipboard = System::CClipboard::GetInstance();
    clipboard.Clear();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(clipboard.SetData(text.data(), text.size(), "UTF8_STRING"));
    User::Stroke("v", "Control_L");
}

TEST_F(TextEditBox, TypingAndPastingStopWhereTheTextWouldOutgrowAValue) {
    const CKeptClipboard kept;
    const int most = Platform::UIBounds::kMaxFieldCharacters;
    const std::string full(most, '1');
    const std::string longer(10'000, '2');
    const struct {
        const char* what;
        std::string before;
        std::function<void()> user;
        std::string after;
    } cases[] = {
        {"a paste that fits in place of the selection", "old", [&] { PasteWithKeys(full); }, full},
        {"a paste refused, with the selection kept", "old", [&] { PasteWithKeys(longer); }, "old"},
        {"typing stopped at the bound", full.substr(2), [] { User::Stroke("End"), User::Type("345"); },
         full.substr(2) + "34"},
    };
    for (const auto& [what, before, user, after] : cases) {
        text.SetValue(before.c_str());
        box->SelectText();
        user();
        EXPECT_EQ(box->GetText(), after) << what;
        EXPECT_EQ(text.GetValue(), after) << what;
    }

    text.SetValue(longer.c_str());
    EXPECT_EQ(box->GetText(), longer) << "what the program shows is never cut";
}

TEST_F(TextEditBox, TheLookSurvivesANewView) {
    Graphics::CFont font(*box->GetFont());
    font.SetHeight(18);
    box->SetFont(font);
    box->SetBackgroundColor({0x10, 0x20, 0x30});
    box->SetTextColor({255, 255, 0});
    box->SetBordered(false);
    // Creating the box again replaces its native view, so font, colors and border must be applied
    // anew from what the box remembers.
    ASSERT_TRUE(box->CreateForWidget(GetContent()));
    const auto pixels = User::PixelsOf(box->GetNativeView());
    // Without a border the very first pixel shows the background color.
    EXPECT_EQ(pixels.front(), 0x102030u);
    EXPECT_GT(std::ranges::count(pixels, 0xFFFF00u), 0);
    EXPECT_EQ(box->GetFont()->GetHeight(), 18);
}

} // namespace
} // namespace Quarx::GUI
