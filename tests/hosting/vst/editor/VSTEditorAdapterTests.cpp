/*
 * Checks how a plug-in's editor opens into a view, reports its size, follows the window and
 * closes. The fixture shows a real window with a view in it and turns on the test plug-in's
 * editor, so each test can load an adapter and open the editor at once. Sizes reach the editor in
 * two ways, by asking the plug-in during Idle or by the plug-in calling the host, and an event
 * counter shows whether a change was announced.
 */
#include "hosting/vst/VSTEditorAdapter.h"

#include "gui/macos/HostWindows.h"
#include "platform/ui/ForeignWindow.h"
#include "platform/ui/Window.h"
#include "tests/hosting/vst/VSTTestSupport.h"
#include "tests/support/EventCounter.h"

namespace Quarx::Audio::VSTHost {
namespace {

using namespace Platform::VST;
using Testing::TestPlugin;

/// A shown window with a view in it, for the editor to open into.
class VSTEditorAdapter : public Testing::CTestPluginTest {
protected:
    void SetUp() override {
        CTestPluginTest::SetUp();
        ASSERT_TRUE(GUI::ApplicationLoad());
        m_window = Platform::CWindow::Create({{100, 100}, {500, 400}}, Platform::CWindow::kTitled);
        ASSERT_TRUE(m_window);
        m_view = Platform::Make<Platform::CView>();
        m_view->SetFrame({{10, 10}, {400, 300}});
        m_window->GetContentView()->AddSubview(*m_view);
        m_window->OrderFront();
        // Has to follow the SetUp of the base class, whose Reset brings back the default settings.
        Settings().editor = true;
    }

    void TearDown() override {
        // TearDown also runs when an assertion ended SetUp early, so there may be no window yet.
        if (m_window)
            m_window->Close();
    }

    Platform::TRef<Platform::CWindow> m_window;
    Platform::TRef<Platform::CView> m_view;
};

TEST_F(VSTEditorAdapter, HandsAPluginThatTakesAViewTheViewItself) {
    Settings().viewAsParent = true;
    const auto adapter = Load();
    CVSTEditorAdapter* editor = adapter->GetVSTEditor();
    ASSERT_TRUE(editor);
    ASSERT_EQ(adapter->GetEditor(), editor);
    Testing::CEventCounter resized(editor->GetSizeChangedEvent());
    EXPECT_TRUE(editor->Open(m_view.Get()));
    EXPECT_EQ(TestPlugin().editorParent, m_view.Get());
    EXPECT_FALSE(editor->GetChildWindow());
    EXPECT_EQ(editor->GetSize(), Core::C2DSize(400, 300));
    EXPECT_EQ(resized.Take(), 1);

    editor->Idle();
    // Idle asks for the size again, but an unchanged one raises no event.
    EXPECT_EQ(resized.Take(), 0);
    // The order is top, left, bottom, right: the width is 270 - 20 = 250 and the height 110 - 10 =
    // 100.
    Settings().editorRect = {10, 20, 110, 270};
    editor->Idle();
    EXPECT_EQ(editor->GetSize(), Core::C2DSize(250, 100));
    EXPECT_EQ(resized.Take(), 1);

    editor->Close();
    EXPECT_EQ(editor->GetSize(), Core::C2DSize(0, 0));
    EXPECT_EQ(resized.Take(), 1);
    TakeCalls();
    // A second Close must not reach the plug-in, whose editor is already closed.
    editor->Close();
    EXPECT_EQ(TakeCalls(), "");
}

TEST_F(VSTEditorAdapter, GivesAnyOtherPluginAWindowOverTheViewThatFollowsItsWindow) {
    const auto adapter = Load();
    CVSTEditorAdapter* editor = adapter->GetVSTEditor();
    ASSERT_TRUE(editor->Open(m_view.Get()));
    const PluginHost::CEditorChildWindow* child = editor->GetChildWindow();
    ASSERT_TRUE(child);
    ASSERT_TRUE(child->GetWindow());
    const std::uintptr_t id = Platform::GetForeignWindowID(*child->GetWindow());
    EXPECT_NE(id, 0u);
    // This plug-in gets the system's window ID in place of a pointer, so the parent is compared as
    // a number.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(TestPlugin().editorParent), id);
    EXPECT_TRUE(child->GetWindow()->IsVisible());
    EXPECT_EQ(child->GetWindow()->GetFrame().size.width, 400);

    // Hiding the outer window has to hide the child too, or it would be left alone on the screen.
    m_window->OrderOut();
    EXPECT_FALSE(child->GetWindow()->IsVisible());
    m_window->OrderFront();
    EXPECT_TRUE(child->GetWindow()->IsVisible());
}

TEST_F(VSTEditorAdapter, StopsAskingForItsSizeOnceThePluginSizesItsWindow) {
    const auto adapter = Load();
    CVSTEditorAdapter* editor = adapter->GetVSTEditor();
    editor->Open(m_view.Get());
    TakeCalls();
    editor->Idle();
    EXPECT_EQ(TakeCalls(), "editGetRect");

    Testing::CEventCounter resized(editor->GetSizeChangedEvent());
    // Plays the plug-in's part: the index carries the width, the value carries the height, and 1
    // means that the host accepted.
    EXPECT_EQ(CallHost(audioMasterSizeWindow, 320, 240), 1);
    EXPECT_EQ(editor->GetSize(), Core::C2DSize(320, 240));
    EXPECT_EQ(resized.Take(), 1);
    editor->Idle();
    // After the plug-in has named a size itself, Idle no longer asks, so the 320 by 240 can't be
    // overwritten by an outdated rectangle.
    EXPECT_EQ(TakeCalls(), "");
    EXPECT_EQ(editor->GetSize(), Core::C2DSize(320, 240));
}

TEST_F(VSTEditorAdapter, ClosesAnOpenEditorBeforeThePlugin) {
    auto adapter = Load();
    adapter->GetVSTEditor()->Open(m_view.Get());
    TakeCalls();
    adapter.reset();
    // Destroying the adapter with its editor open must close the editor first, while the plug-in
    // still exists to take the call.
    EXPECT_EQ(TakeCalls(), "editClose close");
}

} // namespace
} // namespace Quarx::Audio::VSTHost

namespace Quarx::Audio::VSTHost {
namespace {

// Needs a plug-in installed at this path and fails without it.
TEST_F(VSTEditorAdapter, AnInstalledPluginsEditorOpensInItsWindow) {
    const auto adapter = InstantiateVSTPlugin("/usr/lib/vst/3BandEQ-vst.so", 0);
    ASSERT_TRUE(adapter);
    CVSTEditorAdapter* editor = adapter->GetVSTEditor();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(editor->Open(m_view.Get()));
    ASSERT_TRUE(editor->GetChildWindow());
    for (int round = 0; round < 3; ++round)
        editor->Idle();
    // The real size is up to the plug-in, so it only has to be positive.
    EXPECT_GT(editor->GetSize().width, 0);
    EXPECT_GT(editor->GetSize().height, 0);
    editor->Close();
    EXPECT_EQ(editor->GetSize(), Core::C2DSize(0, 0));
}

} // namespace
} // namespace Quarx::Audio::VSTHost
