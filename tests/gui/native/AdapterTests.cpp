/*
 * Lays adapters over a view and a window that the host made itself, and checks that the host gets
 * them back as they were. Adoption gives the object another class at run time, so the tests look
 * at GetClass() and the registry's lookups as well as at the relayed events. The fixture registers
 * a "HostView" class before each test and disposes of it in TearDown, which frees the name for the
 * next one.
 */
#include "gui/ObjectRegistry.h"
#include "gui/WidgetAdapter.h"
#include "gui/WindowAdapter.h"
#include "platform/system/Clock.h"
#include "tests/gui/native/Fixtures.h"

#include <dlfcn.h>

namespace Quarx::GUI {
namespace {

using Platform::CClass;
using Platform::CView;
using Platform::TRef;

// The handler that counts here captures nothing, so the count lives outside the fixture and SetUp
// has to reset it.
int foreignPresses = 0;

/// A host's window, with a view of the host's own class in it.
class Adapters : public testing::Test {
protected:
    void SetUp() override {
        Platform::Messages::kMouseDown.AddTo(hostViewClass, [](auto*, auto, auto*) { ++foreignPresses; });
        hostViewClass->Register();
        foreignPresses = 0;
        view = Platform::Make<CView>(hostViewClass);
        view->SetFrameSize({50, 50});
        window->GetContentView()->AddSubview(*view);
        window->MakeKeyAndOrderFront();
    }
    void TearDown() override { hostViewClass->Dispose(); }

    CClass* hostViewClass = CClass::Allocate("HostView", CView::StaticClass());
    TRef<Platform::CWindow> window =
        Platform::CWindow::Create({{100, 500}, {200, 100}}, Platform::CWindow::kTitled | Platform::CWindow::kClosable);
    TRef<CView> view;
};

TEST_F(Adapters, AnAdoptedViewKeepsItsBehaviourRelaysItsEventsAndTakesTheAdapterAlong) {
    IWidget* adapter = GetOrCreateWidgetForView(view.Get());
    EXPECT_EQ(GetOrCreateWidgetForView(view.Get()), adapter);
    int relayedPresses = 0;
    const Core::CConnection relay(adapter->GetInputEvent(), [&](const IEvent& event) {
        // The comparison adds 1 for a press and 0 for whatever else is relayed, so a click with
        // its release still counts once.
        relayedPresses += event.GetNativeEvent().GetNSEvent()->type == Platform::EEventType::LeftMouseDown;
    });
    User::Click(User::CenterOf(view.Get()));
    EXPECT_EQ(std::pair(foreignPresses, relayedPresses), std::pair(1, 1));

    static_cast<CWidgetAdapter*>(GetWidgetOfView(view.Get()))->Detach();
    EXPECT_EQ(view->GetClass(), hostViewClass);
    EXPECT_EQ(GetWidgetOfView(view.Get()), nullptr);

    GetOrCreateWidgetForView(view.Get());
    const Counter destroyed(GetWidgetOfView(view.Get())->GetDestroyedEvent());
    // The exchange below leaves the test without a reference, so the view ends with that
    // statement. From then on the address is only a key for the lookup and must not be
    // dereferenced.
    CView* address = view.Get();
    std::exchange(view, nullptr)->RemoveFromSuperview();
    EXPECT_EQ(destroyed.count, 1);
    EXPECT_EQ(FindWidgetAdapter(address), nullptr);
}

TEST_F(Adapters, AClassMadeAgainUnderItsOldNameIsAdoptedAsTheNewOne) {
    GetOrCreateWidgetForView(view.Get());
    // The first view is still adopted while its class goes and another takes the name. A lookup by
    // name alone would find the subclass of the old class. Storing the new class in the member
    // lets TearDown dispose of it.
    hostViewClass->Dispose();
    hostViewClass = CClass::Allocate("HostView", CView::StaticClass());
    hostViewClass->Register();
    const auto later = Platform::Make<CView>(hostViewClass);
    GetOrCreateWidgetForView(later.Get());
    EXPECT_EQ(later->GetClass()->GetSuperclass(), hostViewClass);
}

TEST_F(Adapters, AnAdoptedWindowRelaysItsEventsAndHasItsClassBackAfterClosing) {
    IWindow* adapter = GetOrCreateWindowAdapter(window.Get());
    EXPECT_EQ(GetOrCreateWindowAdapter(window.Get()), adapter);
    EXPECT_NE(window->GetClass(), Platform::CWindow::StaticClass());
    const Counter resized(adapter->GetSizeChangedEvent());
    const Counter closedByUser(adapter->GetUserClosedEvent());
    const Counter destroyed(GetWindowOfNSWindow(window.Get())->GetDestroyedEvent());

    window->SetContentSize({120, 80});
    // The fixture's own reference keeps the window object alive past its closing, so its class can
    // still be read below.
    User::Close(window.Get());
    EXPECT_EQ(std::tuple(resized.count, closedByUser.count, destroyed.count), std::tuple(1, 1, 1));
    EXPECT_EQ(window->GetClass(), Platform::CWindow::StaticClass());
    EXPECT_EQ(GetWindowOfNSWindow(window.Get()), nullptr);
}

TEST_F(Adapters, AModuleThatIsUnloadedLeavesTheHostsWindowAsItFoundIt) {
    Platform::CManualClock clock;
    for (int round = 0; round < 3; ++round) {
        void* module = dlopen(GUEST_MODULE_PATH, RTLD_NOW);
        ASSERT_NE(module, nullptr) << dlerror();
        int calls = 0;
        reinterpret_cast<void (*)(Platform::CWindow*, int*)>(dlsym(module, "MoveIn"))(window.Get(), &calls);
        const std::string guestClass = window->GetClass()->GetName();
        EXPECT_TRUE(guestClass.ends_with("_GUIWindowAdapter_NSWindow")) << guestClass;
        // One subview is the host's, the other came with the guest; after the unload only the
        // first may be left.
        EXPECT_EQ(window->GetContentView()->GetSubviews().size(), 2u);

        dlclose(module);
        // With RTLD_NOLOAD, dlopen gives null unless the module is still resident. A module that
        // stayed loaded would make the checks below meaningless.
        ASSERT_EQ(dlopen(GUEST_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr);
        EXPECT_EQ(CClass::Find(guestClass), nullptr);
        EXPECT_EQ(window->GetClass(), Platform::CWindow::StaticClass());
        EXPECT_EQ(window->GetContentView()->GetClass(), CView::StaticClass());
        EXPECT_EQ(window->GetContentView()->GetSubviews().size(), 1u);
        // Time, a new size and a click are offered after the unload, when a leftover timer or
        // handler would run into unmapped code. The width grows by one each round, so the later
        // rounds change the size too.
        clock.Advance(10);
        window->SetContentSize({200.0 + round, 120});
        User::Click(User::CenterOf(window->GetContentView()));
        EXPECT_EQ(calls, 0);
    }
}

} // namespace
} // namespace Quarx::GUI
