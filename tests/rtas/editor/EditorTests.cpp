/*
 * Attaches the plug-in's editor to windows of a host and checks where it lies, how it looks and
 * where its key presses go. The editor lives in a window of its own, a child laid over the host's.
 * The tests therefore compare frames and parent windows, and read pixels from the screen to see
 * that the editor is really visible there.
 */
#include "gui/macos/EventRecords.h"
#include "gui/macos/FrameWindow.h"
#include "host-app/Instance.h"
#include "host-app/editor/EditorWindow.h"
#include "host-app/view/ViewWindow.h"
#include "platform/ui/Application.h"
#include "tests/rtas/LinkedProduct.h"
#include "tests/support/gui/User.h"

#include <gmock/gmock.h>

namespace Quarx::Testing {
namespace {

using Platform::CWindow;
using Platform::UIRect;
using testing::ElementsAre;

constexpr uint32_t kEditorColor = 0x0000FF;

/// A window of the host with the port that stands for it.
struct SHostWindow {
    explicit SHostWindow(const UIRect& frame) : window(CWindow::Create(frame, CWindow::kTitled)) {
        window->OrderFront();
    }

    Platform::TRef<CWindow> window;
    // Made from `window`, so it has to be declared after it.
    CViewWindow view{500, 400, window.Get()};
};

// The product is a base class, so `plugIn` exists before `instance` opens it. The windows are
// declared before the instance and thus outlive it.
struct Editor : testing::Test, SLinkedProduct {
    Editor() : SLinkedProduct({.hasEditor = true}) {}

    CWindow* GetOverlay() { return editor.GetNativeView() ? editor.GetNativeView()->GetWindow() : nullptr; }

    void ExpectEditorOver(CWindow& host, int left, int top) {
        User::Settle();
        const auto [width, height] = editor.GetSize();
        ASSERT_TRUE(GetOverlay());
        EXPECT_EQ(GetOverlay()->GetParentWindow(), &host);
        // `left` and `top` count from the host window's upper left corner, while screen
        // coordinates grow upwards from the bottom. For the first window MaxY() is 500 + 400 =
        // 900, so an editor of 400 by 250 at (20, 30) has its origin at x = 70 and y = 900 - 30 -
        // 250 = 620.
        EXPECT_EQ(GetOverlay()->GetFrame(),
                  (UIRect{{host.GetFrame().origin.x + left, host.GetFrame().MaxY() - top - height},
                          {double(width), double(height)}}));
        EXPECT_EQ(User::PixelAt(User::At(host.GetContentView(), left, top)), kEditorColor);
        EXPECT_EQ(User::PixelAt(User::At(host.GetContentView(), left + width - 1, top + height - 1)), kEditorColor);
    }

    SHostWindow first{{{50, 500}, {500, 400}}};
    SHostWindow second{{{600, 100}, {500, 400}}};
    SOpenInstance instance{plugIn};
    CPlainEditor& editor = instance.GetEditor();
};

TEST_F(Editor, LiesOverTheHostsWindowThroughAttachResizeDetachAndAttach) {
    instance.ListenToRequests();
    EXPECT_EQ(instance.GetViewRect(), (Rect{0, 0, 200, 300}));
    editor.Resize({320, 200});
    instance.AttachView(first.view);
    ExpectEditorOver(*first.window, 0, 0);

    editor.Resize({400, 250});
    editor.Resize({400, 250});
    ExpectEditorOver(*first.window, 0, 0);
    // One request in all: neither the resize before attaching nor the repeated size asks the host
    // for anything.
    EXPECT_THAT(instance.requests, ElementsAre("SETV WNRS 0"));
    EXPECT_EQ(instance.GetViewRect(), (Rect{0, 0, 250, 400}));
    EXPECT_EQ(instance.process.GetPlugInView()->GetFrame(), (Rect{0, 0, 250, 400}));

    instance.DetachView();
    EXPECT_EQ(editor.GetNativeView(), nullptr);
    EXPECT_NE(User::PixelAt(User::At(first.window->GetContentView(), 0, 0)), kEditorColor);

    // An origin of -20 and -30 puts the port's zero point 20 to the right of the window's corner
    // and 30 below it.
    first.view.GetPort().SetOrigin(MakePoint(-20, -30));
    instance.AttachView(first.view);
    ExpectEditorOver(*first.window, 20, 30);
    editor.Resize({200, 100});
    ExpectEditorOver(*first.window, 20, 30);
    EXPECT_EQ(instance.requests.size(), 2u);
}

TEST_F(Editor, ReportsASizeThatTheHostsRectangleCannotHoldAsTheLargestItCan) {
    const struct {
        Core::C2DSize size;
        Rect rectangle;
    } cases[] = {{{40000, 100}, {0, 0, 100, 32767}}, {{70000, 70000}, {0, 0, 32767, 32767}}};
    // The rectangle's sides are 16 bits wide. Cut down to that, 40000 would turn into -25536 and
    // 70000 into 4464, so the size has to be limited to 32767 first.
    for (const auto& [size, rectangle] : cases) {
        editor.Resize(size);
        EXPECT_EQ(instance.GetViewRect(), rectangle) << size.width;
    }
}

TEST_F(Editor, MovesToAnotherWindowAndIgnoresAPortOffTheScreen) {
    instance.AttachView(first.view);
    CWindow* const overlay = GetOverlay();
    CViewWindow offScreen(10, 10);
    instance.AttachView(offScreen);
    // A port without a window on the screen leaves the editor attached where it was.
    ExpectEditorOver(*first.window, 0, 0);

    instance.AttachView(second.view);
    EXPECT_EQ(GetOverlay(), overlay);
    ExpectEditorOver(*second.window, 0, 0);
}

TEST_F(Editor, GivesItsOpacityToTheHostsWindowWhileAttached) {
    editor.SetOpacity(0.75);
    instance.AttachView(first.view);
    EXPECT_EQ(first.window->GetAlpha(), 0.75);
    editor.SetOpacity(0.5);
    instance.DetachView();
    editor.SetOpacity(0.25);
    // The 0.5 set while attached got through; the 0.25 set after detaching did not.
    EXPECT_EQ(first.window->GetAlpha(), 0.5);
}

struct SDocumentWindow : GUI::CFrameWindow {
    // Keeps the characters of key presses and ignores other events, so `typed` shows exactly which
    // keys arrived.
    void HandleNativeEvent(const GUI::Private::COSXNativeNSEvent& event) override {
        if (event.GetNSEvent()->type == Platform::EEventType::KeyDown)
            typed += event.GetNSEvent()->characters;
    }

    std::u16string typed;
};

TEST_F(Editor, HandsKeyPressesToTheHostsDocumentWindow) {
    first.window->SetLevel(CWindow::kFloatingLevel);
    second.window->OrderOut();
    instance.AttachView(first.view);
    const auto typeIntoEditor = [&](const char* key) {
        User::Click(User::CenterOf(editor.GetNativeView()));
        ASSERT_TRUE(GetOverlay()->IsKeyWindow());
        User::Stroke(key);
    };
    // There is no document window yet, so this key has none to go to. It must not turn up in
    // `typed` later.
    typeIntoEditor("a");

    SDocumentWindow document;
    document.SetPosition({700, 600});
    document.SetSize({200, 100});
    document.Show(true);
    ASSERT_TRUE(document.Create(nullptr));
    typeIntoEditor("space");
    EXPECT_EQ(document.typed, u" ");
    EXPECT_TRUE(document.GetNativeWindow()->IsKeyWindow());
}

TEST_F(Editor, TheProgramsWindowFollowsItsSizeAndClosesIt) {
    CEditorWindow shown(instance, "Track", 0);
    editor.Resize({420, 260});
    EXPECT_EQ(shown.GetWindow().GetFrame().size, (Platform::UISize{420, 260}));
    ExpectEditorOver(shown.GetWindow(), 0, 0);
    EXPECT_TRUE(shown.Poll());

    User::Close(&shown.GetWindow());
    // Closing the window both ends the polling and detaches the editor.
    EXPECT_FALSE(shown.Poll());
    EXPECT_EQ(editor.GetNativeView(), nullptr);
}

} // namespace
} // namespace Quarx::Testing
