/*
 * Checks the editor window at two levels. One fixture hands fake editors straight to a window and
 * counts the calls that reach them; the other loads the test plug-in into a slot of a whole
 * product and checks that window, skin parameters and slot menu agree. Positions, the user's
 * closing and the show parameter are checked after a Tick, while menu choices, bypass and waking
 * are checked at once.
 */
#include "audio/filter/ProductInfo.h"
#include "gui/macos/FrameWindow.h"
#include "hosting/action/PluginEditorWindow.h"
#include "hosting/editor/HostedEditor.h"
#include "tests/hosting/action/HostingProduct.h"

#include <gmock/gmock.h>

namespace Quarx::Testing {
namespace {

using Audio::PluginHost::CLoadAudioPluginAction;
using Audio::PluginHost::CPluginEditorWindow;

/// An editor that notes what the window asks of it.
class CFakeEditor : public Audio::PluginHost::CHostedEditor {
public:
    bool Open(GUI::NativeViewHandle parent) override {
        ++opens;
        opened = parent != nullptr;
        // The size is reported while the window is still inside SetEditor, which is how its
        // content comes to be 200 by 120 without a Tick.
        UpdateSize({200, 120});
        return opened;
    }
    // Counts only the closing of an open editor, so a repeated Close adds nothing and a count of 1
    // means one real closing.
    void Close() override { closes += opened ? 1 : 0, opened = false; }
    void Idle() override { ++idles; }
    void Grow(const Core::C2DSize& size) { UpdateSize(size); }

    int opens = 0;
    int closes = 0;
    int idles = 0;
    bool opened = false;
};

struct PluginEditorWindow : SEditorTest {
    PluginEditorWindow() {
        owner.SetSize({100, 100});
        owner.Create(nullptr);
    }

    GUI::NativeViewHandle Parent() const { return owner.GetContentWidget()->GetNativeView(); }

    // Declared first and so destroyed last: its content view is the parent passed to each
    // SetEditor.
    GUI::CFrameWindow owner;
    CPluginEditorWindow window;
    CFakeEditor first;
    CFakeEditor second;
};

TEST_F(PluginEditorWindow, OpensTheEditorIdlesItAndTakesItsSize) {
    window.SetTitlePrefix("Host / ");
    ASSERT_TRUE(window.SetEditor(&first, nullptr, Parent()));
    EXPECT_STREQ(window.GetTitle(), "Host / Plug-In");
    // The same prefix again changes nothing, which the call reports as false.
    EXPECT_FALSE(window.SetTitlePrefix("Host / "));
    EXPECT_EQ(first.opens, 1);
    EXPECT_EQ(window.GetContentWidget()->GetSize(), (Core::C2DSize{200, 120}));
    Tick();
    EXPECT_EQ(first.idles, 1);
    first.Grow({260, 150});
    EXPECT_EQ(window.GetContentWidget()->GetSize(), (Core::C2DSize{260, 150}));

    const Audio::DSP::CFilterProductInfo info("Maker", "Synth", "1", "", "", 0);
    ASSERT_TRUE(window.SetEditor(&second, &info, Parent()));
    EXPECT_EQ(first.closes, 1);
    EXPECT_STREQ(window.GetTitle(), "Host / Synth");
    // The window now belongs to the second editor at 200 by 120, so a size from the replaced one
    // must not shrink it to 10 by 10.
    first.Grow({10, 10});
    EXPECT_EQ(window.GetContentWidget()->GetSize(), (Core::C2DSize{200, 120})) << "the first no longer reaches it";

    window.Close();
    EXPECT_EQ(second.closes, 1);
    EXPECT_FALSE(window.IsIdling());
    Tick();
    // No Tick ran while the second editor was open, so an idle counted here could only have come
    // after the window closed.
    EXPECT_EQ(second.idles, 0);
    EXPECT_FALSE(window.SetEditor(nullptr, nullptr, Parent()));
    EXPECT_FALSE(window.IsOpen());
}

struct EditorControl : SHostingTest {
    // The base constructor has already called TestPlugin().Reset(), so what is set here stays in
    // force when a test loads the plug-in.
    EditorControl() {
        Settings().editor = true;
        Settings().viewAsParent = true;
    }
};

TEST_F(EditorControl, TheWindowFollowsThePositionParametersAndWritesWhereTheUserPutsIt) {
    auto instance = Open();
    instance->SkinParam("slot1.x").SetValue(100);
    LoadTestPlugin(*instance);
    CPluginEditorWindow* window = Window(*instance);
    ASSERT_TRUE(window && window->IsOpen());
    // slot1.y still has its default of 9999999, so x = 100 has no partner and the window opens at
    // a place of its own.
    const Core::C2DPoint centred = window->GetPosition();
    EXPECT_NE(centred.x, 100) << "one position alone is none";

    instance->SkinParam("slot1.y").SetValue(150);
    Tick();
    EXPECT_EQ(window->GetPosition(), (Core::C2DPoint{100, 150}));

    window->SetPosition({240, 200});
    Tick();
    EXPECT_EQ(Value(*instance, "slot1.x"), 240);
    EXPECT_EQ(Value(*instance, "slot1.y"), 200);
    // Writing 240 and 200 to the parameters must not send the window anywhere else in turn.
    EXPECT_EQ(window->GetPosition(), (Core::C2DPoint{240, 200}));
}

TEST_F(EditorControl, ClosingTheWindowClearsTheShowParameterWhichReopensIt) {
    auto instance = Open();
    LoadTestPlugin(*instance);
    CPluginEditorWindow* window = Window(*instance);
    ASSERT_TRUE(window && window->IsOpen());
    // Drops the calls made while loading, so that the editClose found below comes from this
    // closing.
    TestPlugin().calls.clear();

    User::Close(window->GetNativeWindow());
    Tick();
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(Value(*instance, "slot1.show"), 0);
    EXPECT_THAT(TestPlugin().calls, testing::Contains("editClose"));
    EXPECT_THAT(MenuOf(*instance, "Slot1"), testing::StartsWith("Show Editor, Bypass"));

    instance->SkinParam("slot1.show").SetValue(1);
    Tick();
    EXPECT_TRUE(window->IsOpen());
    Choose(*instance, "Slot1", {"Hide Editor"});
    EXPECT_FALSE(window->IsOpen());
    // Centring a closed editor opens it too, and sets the show parameter back to 1.
    Choose(*instance, "Slot1", {"Center Editor"});
    EXPECT_TRUE(window->IsOpen() && window->IsShown());
    EXPECT_EQ(Value(*instance, "slot1.show"), 1);
}

TEST_F(EditorControl, WhileTheSkinIsAsleepTheWindowWaitsHidden) {
    auto instance = Open();
    instance->SkinParam("slot1.show").SetValue(1);
    EXPECT_EQ(Window(*instance), nullptr) << "no plug-in, no window";
    // Put to sleep before the plug-in loads, so the window is created open but not shown.
    instance->SkinParam("alive").SetValue(0);
    LoadTestPlugin(*instance);
    CPluginEditorWindow* window = Window(*instance);
    ASSERT_TRUE(window && window->IsOpen());
    EXPECT_FALSE(window->IsShown());

    instance->SkinParam("alive").SetValue(1);
    EXPECT_TRUE(window->IsShown());
}

TEST_F(EditorControl, BypassFollowsTheMenuAndTheParameterBothWays) {
    auto instance = Open();
    LoadTestPlugin(*instance);
    Audio::Plugin::IAudioProcessor& processor = SlotValue(*instance, 0)->GetPlugin()->Get()->GetAudioProcessor();
    Choose(*instance, "Slot1", {"Bypass"});
    EXPECT_TRUE(processor.IsBypassed());
    EXPECT_EQ(Value(*instance, "slot1.bypass"), 1);
    EXPECT_THAT(MenuOf(*instance, "Slot1"), testing::HasSubstr("*Bypass"));
    // The opposite direction: the menu set the parameter above, and now the parameter must reach
    // the processor without a Tick.
    instance->SkinParam("slot1.bypass").SetValue(0);
    EXPECT_FALSE(processor.IsBypassed());
}

} // namespace
} // namespace Quarx::Testing
