// The editors of installed VST 2 plug-ins in the slots, driven through the display as a person drives them.
#include "hosting/action/PluginEditorWindow.h"
#include "platform/robot/Robot.h"
#include "tests/hosting/action/HostingProduct.h"
#include "tests/support/EventCounter.h"
#include "tests/support/gui/User.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <clocale>
#include <csignal>
#include <string>
#include <vector>

namespace Quarx::Testing {
namespace {

using Audio::PluginHost::CPluginEditorWindow;
using testing::IsEmpty;

struct InstalledEditor : SHostingTest {
    /// Loads the installed plug-in into the slot through its menu; its editor opens.
    void Load(CEditedInstance& instance, const char* slot, const std::string& file) {
        panels.Choose("/usr/lib/vst/" + file);
        Choose(instance, slot, {"Load VST..."});
        ASSERT_THAT(TakeAlerts(), IsEmpty());
        // The editors draw as they are idled.
        for (int turn = 0; turn < 3; ++turn)
            Tick();
    }

    /// The windows of this process that the display shows.
    static std::vector<Platform::Robot::ForeignWindow> ShownWindows() {
        User::Settle();
        return Platform::Robot::FindWindowsOfProcess(getpid());
    }

    /// Whether the display shows a window of the editor's size inside the editor's window: the plug-in's own.
    static bool ShowsPluginWindowOfItsSize(CPluginEditorWindow& window) {
        const Core::C2DSize size = window.GetContentWidget()->GetSize();
        const auto windows = ShownWindows();
        const auto inside = std::ranges::count_if(windows, [&](const Platform::Robot::ForeignWindow& shown) {
            return shown.frame.width == size.width && shown.frame.height == size.height;
        });
        // The editor's window and the plug-in's in it.
        return inside >= 2;
    }

    static double Control(CEditedInstance& instance, const char* id) {
        return instance.Get<DataModel::IConstCaptureParam>(id).GetValue();
    }
};

/// The handling of the signals that end a session, and the locale that numbers are read in: what a plug-in's editor
/// may change in the process while it runs.
std::string DescribeProcess() {
    std::string description = std::setlocale(LC_ALL, nullptr);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        struct sigaction action {};
        sigaction(signal, nullptr, &action);
        description += " " + std::to_string(reinterpret_cast<std::uintptr_t>(action.sa_handler));
    }
    return description;
}

// Each opens at the size that it tells, shows its own window in ours, opens again at that size once it was closed,
// and leaves no window behind once the slot is empty.
TEST_F(InstalledEditor, EachOpensAtItsSizeAgainAfterClosingAndLeavesNoWindow) {
    const struct {
        const char* file;
        Core::C2DSize size;
    } cases[] = {
        {"3BandEQ-vst.so", {392, 372}},  {"MVerb-vst.so", {456, 108}},  {"ZamComp-vst.so", {800, 107}},
        {"ZamGEQ31-vst.so", {590, 170}}, {"glBars-vst.so", {512, 512}}, {"ProM.vst", {512, 512}},
    };
    auto instance = Open();
    const size_t windowsBefore = ShownWindows().size();
    const std::string processBefore = DescribeProcess();
    for (const auto& [file, size] : cases) {
        SCOPED_TRACE(file);
        Load(*instance, "Slot1", file);
        CPluginEditorWindow* window = Window(*instance);
        ASSERT_TRUE(window && window->IsOpen());
        EXPECT_EQ(window->GetContentWidget()->GetSize(), size);
        EXPECT_TRUE(ShowsPluginWindowOfItsSize(*window));
        EXPECT_EQ(DescribeProcess(), processBefore);

        User::Close(window->GetNativeWindow());
        Tick();
        EXPECT_FALSE(window->IsOpen());
        EXPECT_EQ(Value(*instance, "slot1.show"), 0);
        Choose(*instance, "Slot1", {"Show Editor"});
        Tick();
        ASSERT_TRUE(window->IsOpen());
        EXPECT_EQ(window->GetContentWidget()->GetSize(), size);
        EXPECT_TRUE(ShowsPluginWindowOfItsSize(*window));

        Choose(*instance, "Slot1", {"No Plug-in"});
        Tick();
        EXPECT_EQ(ShownWindows().size(), windowsBefore);
        EXPECT_EQ(DescribeProcess(), processBefore);
    }
}

// An editor that the plug-in lets a person resize, by the handle that it draws in its corner, takes the window with it:
// both grow, and stay of one size.
TEST_F(InstalledEditor, AnEditorResizedByItsOwnHandleTakesItsWindowWithIt) {
    auto instance = Open();
    for (const char* file : {"ProM.vst", "glBars-vst.so"}) {
        SCOPED_TRACE(file);
        Load(*instance, "Slot1", file);
        CPluginEditorWindow* window = Window(*instance);
        ASSERT_TRUE(window && window->IsOpen());
        const Core::C2DSize before = window->GetContentWidget()->GetSize();
        const User::ScreenPoint corner =
            User::At(window->GetContentWidget()->GetNativeView(), static_cast<int>(before.width) - 4,
                     static_cast<int>(before.height) - 4);
        User::MoveTo(corner);
        User::Press();
        for (int step = 1; step <= 5; ++step) {
            User::MoveTo({corner.x + 20 * step, corner.y + 20 * step});
            Tick();
        }
        User::Release();
        for (int turn = 0; turn < 3; ++turn)
            Tick();
        const Core::C2DSize after = window->GetContentWidget()->GetSize();
        EXPECT_GT(after.width, before.width);
        EXPECT_GT(after.height, before.height);
        EXPECT_TRUE(ShowsPluginWindowOfItsSize(*window));
        Choose(*instance, "Slot1", {"No Plug-in"});
        Tick();
    }
}

// A slider dragged in the editor moves the parameter, which the control mapped to it follows as it moves, and the
// whole drag is one undo step. A second editor opens beside it, and a change of the first slot's plug-in while both
// are open leaves the second as it was; the product closes with both open.
TEST_F(InstalledEditor, ADragInTheEditorReachesTheMapAndTheHistoryBesideASecondEditor) {
    auto instance = Open();
    Load(*instance, "Slot1", "3BandEQ-vst.so");
    Choose(*instance, "Slot1", {"Params Map", "Low"});
    ASSERT_EQ(Text(*instance, "ctl.name0"), "Low");
    DataModel::ICaptureParam& low = HostedParam(*instance, 0, 0);
    const double before = low.GetValue();
    CEventCounter steps(instance->History().GetHistoryChangedEvent());

    // The handle of the slider "Low", drawn at the middle of its travel, dragged down towards its lowest.
    const Platform::CView* view = Window(*instance)->GetContentWidget()->GetNativeView();
    User::MoveTo(User::At(view, 78, 140));
    User::Press();
    for (int step = 1; step <= 6; ++step) {
        User::MoveTo(User::At(view, 78, 140 + 10 * step));
        Tick();
    }
    Tick();
    const double dragged = low.GetValue();
    EXPECT_LT(dragged, before);
    EXPECT_DOUBLE_EQ(Control(*instance, "dsp.input1"), 10 * dragged) << "the mapped control follows the drag";
    EXPECT_EQ(steps.Take(), 0) << "not while the drag lasts";
    User::Release();
    Tick();
    EXPECT_EQ(steps.Take(), 1);
    EXPECT_TRUE(instance->IsModified());

    Load(*instance, "Slot2", "MVerb-vst.so");
    CPluginEditorWindow* second = ActionOf(*instance, "Slot2").GetEditorWindow();
    ASSERT_TRUE(second && second->IsOpen());
    EXPECT_TRUE(ShowsPluginWindowOfItsSize(*second));
    EXPECT_TRUE(ShowsPluginWindowOfItsSize(*Window(*instance)));

    Load(*instance, "Slot1", "ZamComp-vst.so");
    ASSERT_TRUE(Window(*instance) && Window(*instance)->IsOpen());
    EXPECT_EQ(Window(*instance)->GetContentWidget()->GetSize(), (Core::C2DSize{800, 107}));
    EXPECT_TRUE(ShowsPluginWindowOfItsSize(*Window(*instance)));
    EXPECT_TRUE(second->IsOpen());
    EXPECT_TRUE(ShowsPluginWindowOfItsSize(*second));
    instance.reset();
    EXPECT_EQ(ShownWindows().size(), 0u);
}

// Two instances of one plug-in share its library: the second one's editor still works once the first is gone, and a
// plug-in taken out of its slot in the middle of a drag in its editor leaves the host nothing to call.
TEST_F(InstalledEditor, ASecondInstanceOutlivesTheFirstAndOneRemovedInADragEndsNothing) {
    auto instance = Open();
    Load(*instance, "Slot1", "3BandEQ-vst.so");
    Load(*instance, "Slot2", "3BandEQ-vst.so");
    Choose(*instance, "Slot1", {"No Plug-in"});
    Tick();
    CPluginEditorWindow* second = ActionOf(*instance, "Slot2").GetEditorWindow();
    ASSERT_TRUE(second && second->IsOpen());
    DataModel::ICaptureParam& low = HostedParam(*instance, 1, 0);
    const double before = low.GetValue();
    const Platform::CView* view = second->GetContentWidget()->GetNativeView();
    const User::ScreenPoint handle = User::At(view, 78, 140);
    User::MoveTo(handle);
    User::Press();
    User::MoveTo({handle.x, handle.y + 30});
    Tick();
    EXPECT_LT(low.GetValue(), before);

    Choose(*instance, "Slot2", {"No Plug-in"});
    User::MoveTo({handle.x, handle.y + 60});
    User::Release();
    Tick();
    EXPECT_EQ(ActionOf(*instance, "Slot2").GetEditorWindow(), nullptr);
    EXPECT_THAT(TakeAlerts(), IsEmpty());
}

} // namespace
} // namespace Quarx::Testing
