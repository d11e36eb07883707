/*
 * Lets tests find and work the controls of a dialog by kind and position, and simulates the user's
 * typing, picking and modal visits. CDialog searches the window's view tree anew at each call, so
 * its results follow changes such as another tab being shown. SDialogTest adds the gestures on
 * those controls, along with the MIDI messages and settings that the dialogs deal with. Controls
 * are returned as plain pointers into the window, so they are of use only as long as the window
 * keeps them.
 */
#pragma once

#include "audio/connections/MIDIController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/PopUpButton.h"
#include "platform/ui/TabView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/support/editor/EditorTest.h"

namespace Quarx::Testing {

using Texts = std::vector<std::string>;

/// A dialog as its user meets it: the controls in sight, in the order in which they were made.
class CDialog {
public:
    explicit CDialog(Platform::CWindow& window) : m_window(&window) {}

    Platform::CWindow& Window() const { return *m_window; }

    template <class Control>
    std::vector<Control*> All() const {
        std::vector<Control*> found;
        Collect(*m_window->GetContentView(), found);
        return found;
    }

    // An index without a control in sight makes at() throw, which fails the test instead of
    // touching a wrong control.
    Platform::CTextField* Field(size_t index) const { return All<Platform::CTextField>().at(index); }
    Platform::CPopUpButton* List(size_t index) const { return All<Platform::CPopUpButton>().at(index); }
    Platform::CTabView& Tabs() const { return *All<Platform::CTabView>().at(0); }
    // Check boxes are found as buttons with an empty title.
    Platform::CButton* CheckBox(size_t index) const { return Button("", index); }

    Platform::CButton* Button(const std::string& title, size_t index = 0) const {
        auto buttons = All<Platform::CButton>();
        std::erase_if(buttons, [&](const auto* button) { return button->GetTitle() != title; });
        return buttons.at(index);
    }

    Texts FieldTexts() const {
        Texts texts;
        for (const auto* field : All<Platform::CTextField>())
            texts.push_back(field->GetText());
        return texts;
    }

    Texts SelectedItems() const {
        Texts texts;
        for (const auto* list : All<Platform::CPopUpButton>())
            texts.push_back(list->GetMenu().GetItem(list->GetSelectedIndex())->GetTitle());
        return texts;
    }

    void ShowTab(int index) const {
        Tabs().SelectPage(index);
        User::Settle();
    }

private:
    template <class Control>
    static void Collect(Platform::CView& view, std::vector<Control*>& found) {
        // Leaving here skips all the subviews too, so controls on a hidden page are not counted in
        // the indexes.
        if (view.IsHidden())
            return;
        // A view is added before its subviews, and the search goes on inside a control that
        // matched.
        if (auto* control = Platform::As<Control>(&view))
            found.push_back(control);
        for (const auto& subview : view.GetSubviews())
            Collect(*subview, found);
    }

    // Not owned. A pointer rather than a reference, so that a CDialog can be assigned again when a
    // panel is reopened.
    Platform::CWindow* m_window;
};

struct SDialogTest : SEditorTest {
    using DialogUser = std::function<void(const CDialog&)>;

    static void Click(const Platform::CView* view) { User::Click(User::CenterOf(view)); }

    /// The edit is left unfinished.
    static void TypeInto(const Platform::CTextField* field, std::string_view text) {
        // The click gives the field the focus and Ctrl+A selects its text, so that typing replaces
        // it.
        Click(field);
        User::Stroke("a", "Control_L");
        User::Type(text);
    }

    void Pick(const Platform::CPopUpButton* list, const std::string& item) {
        menus.Choose({item});
        Click(list);
    }

    /// The user acts in the modal window that `open` runs, and has to leave it.
    static void RunModal(const std::function<void()>& open, const DialogUser& user) {
        bool appeared = false;
        bool returned = false;
        // The loop may run before the window does, as when a menu asks for the clipboard.
        const std::function<void()> actOnceOpen = [&] {
            // The reference keeps the window alive after the user has closed it, as it is asked
            // below whether it is still visible.
            const Platform::TRef<Platform::CWindow> window(Platform::CApplication::GetShared().GetModalWindow());
            if (!window)
                return returned ? void() : User::Later(actOnceOpen);
            appeared = true;
            User::Settle();
            EXPECT_NO_THROW(user(CDialog(*window)));
            EXPECT_FALSE(window->IsVisible()) << "The dialog is still open";
            // Closes a dialog that the user left open, as `open` could otherwise stay in its modal
            // loop and hang the test.
            window->Close();
        };
        User::Later(actOnceOpen);
        open();
        returned = true;
        // Runs an attempt that is still queued while the local variables it refers to exist.
        User::Settle();
        EXPECT_TRUE(appeared);
    }

    void SendControlChange(CEditedInstance& instance, int channel, int controller, int value = 64) {
        constexpr int kControlChange = 0xB0;
        // Channels count from 1 but the status byte holds them from 0: channel 2 is sent as 0xB1.
        // The tick afterwards lets the editor take in what the render brought.
        instance.Render(0, 0, CTestInstance::kPeriodFrames, {{kControlChange + channel - 1, controller, value}});
        Tick();
    }

    /// By the plug-in's index, where 0 is the bypass and 1 the gain.
    static Audio::Plugin::IMIDICCSetting& InputSetting(CEditedInstance& instance, int index) {
        return instance.Connections().GetMIDIController()->GetInputCCSettings()[index];
    }
    static Audio::Plugin::IMIDICCSetting& OutputSetting(CEditedInstance& instance) {
        return instance.Connections().GetMIDIController()->GetOutputCCSettings()[0];
    }
};

} // namespace Quarx::Testing
