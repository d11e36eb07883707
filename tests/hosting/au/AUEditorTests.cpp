/*
 * Opens the editors of test units in a parent view and follows their size, their place in the view
 * tree and their closing. One kind of editor adds a subview to the parent, and the other puts its
 * view in a child window over the parent's window. Both report a size of zero once they are
 * closed.
 */
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/hosting/au/bundles/TestBundles.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include "foundation/core/Connection.h"

namespace Quarx::Audio::AUHost {
namespace {

using namespace Testing::AU;
using Platform::CView;
using Platform::TRef;

/// The last view that the test unit's view component made.
CView* GetLastCarbonView() {
    // RTLD_NOLOAD gives a handle only if the unit's code is already in the process, so the
    // function asked is the one in the copy that made the view. A successful dlopen still adds a
    // reference, which dlclose gives back.
    void* const code = dlopen(TEST_UNIT_PATH, RTLD_NOW | RTLD_NOLOAD);
    auto* const find = code ? reinterpret_cast<CView* (*)()>(dlsym(code, "GetLastCarbonView")) : nullptr;
    CView* const view = find ? find() : nullptr;
    if (code)
        dlclose(code);
    return view;
}

class AUEditor : public testing::Test {
protected:
    // Answers the count since the last call and sets it back to zero, so each check covers only
    // the steps just before it.
    int CountSizeChanges() { return std::exchange(m_sizeChanges, 0); }

    void Watch(Plugin::IPluginEditor& editor) {
        m_connection = std::make_unique<Core::CConnection>(editor.GetSizeChangedEvent(), [this] { ++m_sizeChanges; });
    }

private:
    int m_sizeChanges = 0;
    // Declared after the counter and so destroyed before it, since its callback writes to the
    // counter.
    std::unique_ptr<Core::CConnection> m_connection;
};

TEST_F(AUEditor, ShowsTheViewOfTheFirstClassThatIsAViewFactory) {
    COpenUnit open(kGainUnit);
    Plugin::IPluginEditor* editor = open.plugin->GetEditor();
    ASSERT_TRUE(editor);
    Watch(*editor);
    const TRef<CView> parent = Platform::Make<CView>();

    ASSERT_TRUE(editor->Open(parent.Get()));
    EXPECT_EQ(editor->GetSize(), Core::C2DSize(300, 200));
    EXPECT_EQ(CountSizeChanges(), 1);
    // Opening an editor that is already open succeeds and adds no second view.
    ASSERT_TRUE(editor->Open(parent.Get()));
    ASSERT_EQ(parent->GetSubviews().size(), 1u);

    // The unit resizes its view by itself.
    CView& view = *parent->GetSubviews()[0];
    // Drops what was counted so far, so that the 1 below belongs to the resize. Idle runs twice to
    // show that one resize is told once.
    CountSizeChanges();
    view.SetFrameSize({350, 250});
    editor->Idle();
    editor->Idle();
    EXPECT_EQ(editor->GetSize(), Core::C2DSize(350, 250));
    EXPECT_EQ(CountSizeChanges(), 1);

    editor->Close();
    EXPECT_EQ(editor->GetSize(), Core::C2DSize(0, 0));
    EXPECT_EQ(CountSizeChanges(), 1);
    EXPECT_TRUE(parent->GetSubviews().empty());
}

TEST_F(AUEditor, ShowsTheViewOfTheUnitsViewComponentInAWindowOverTheParent) {
    COpenUnit open(kCarbonUnit);
    Plugin::IPluginEditor* editor = open.plugin->GetEditor();
    ASSERT_TRUE(editor);
    // This editor needs a real window behind the parent view, because its own window is attached
    // to that one as a child.
    const TRef<Platform::CWindow> host =
        Platform::CWindow::Create({{100, 100}, {500, 400}}, Platform::CWindow::kTitled);
    ASSERT_TRUE(host);
    host->OrderFront();

    ASSERT_TRUE(editor->Open(host->GetContentView()));
    EXPECT_EQ(editor->GetSize(), Core::C2DSize(400, 300));
    CView* const view = GetLastCarbonView();
    ASSERT_TRUE(view);
    Platform::CWindow* const child = view->GetWindow();
    ASSERT_TRUE(child);
    EXPECT_EQ(child->GetParentWindow(), host.Get());
    EXPECT_TRUE(child->IsVisible());
    host->OrderOut();
    // The child follows the host's hiding and showing only once the main loop has run.
    RunMainLoop();
    EXPECT_FALSE(child->IsVisible());
    host->OrderFront();
    RunMainLoop();
    EXPECT_TRUE(child->IsVisible());
    editor->Idle();
    EXPECT_EQ(editor->GetSize(), Core::C2DSize(400, 300));
    editor->Close();
    EXPECT_EQ(editor->GetSize(), Core::C2DSize(0, 0));
    host->Close();
}

TEST_F(AUEditor, IsNotOfferedForAUnitWithoutViews) {
    COpenUnit open(kGeneratorUnit, kAudioUnitType_Generator);
    ASSERT_TRUE(open.plugin);
    // A unit without views answers a null editor, so callers must test the pointer before they
    // open it.
    EXPECT_FALSE(open.plugin->GetEditor());
    EXPECT_FALSE(HasAUEditor(open.Unit()));
}

} // namespace
} // namespace Quarx::Audio::AUHost
