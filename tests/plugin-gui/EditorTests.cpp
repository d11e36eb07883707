/*
 * Exercises a plug-in's skin editor from opening to teardown, together with the undo history,
 * automation, threads and painting behind it. A test usually makes a CEditedInstance, acts on it
 * as a host or user would, and calls Tick before checking, because resizes, paints and queued
 * commands take effect on the UI thread's turn. Event counters are made after the set-up whose
 * events should not count, and taking a count starts it again from zero. The paint tests compare
 * the window's pixels as they stand with those of a full repaint.
 */
#include "SkinEngine/model/CustomActionFactory.h"
#include "datamodel/actions/CustomAction.h"
#include "gui/light/OpaqueCache.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "plugin-gui/AudioPluginSkinGUI.h"
#include "tests/support/EventCounter.h"
#include "tests/support/GeometryPrinters.h"
#include "tests/support/editor/EditorTest.h"
#include "tests/support/main/TestFiles.h"

#include <gmock/gmock.h>

#include <thread>

namespace Quarx::Testing {
namespace {

using namespace Audio::Plugin;
using testing::IsEmpty;

struct Editor : SEditorTest {
    /// Opens the instance's editor and answers the window that it paints in, or null.
    Platform::CWindow* OpenInWindow(CEditedInstance& instance) {
        // The turn after opening comes before the window is asked for, so a caller starts with the
        // opening's pending work done. The caller checks the answer for null.
        instance.Open();
        Tick();
        return instance.Editor().GetNativeView()->GetWindow();
    }
};

// One editor goes through its whole life here, so each step relies on the one before: refused
// without a parent, opened hidden, shown, resized, moved to another parent, and cut off from its
// plug-in.
TEST_F(Editor, OpensHiddenFollowsItsSkinsSizeAndMovesWithoutReloading) {
    CEditedInstance instance;
    CEditedInstance other;
    CAudioPluginSkinGUI& editor = instance.Editor();
    editor.Close();
    EXPECT_FALSE(editor.Open(nullptr));

    ASSERT_TRUE(editor.Open(instance.GetParentView()));
    EXPECT_FALSE(editor.GetSkinWindow().IsShown());
    editor.SetVisible(true);
    EXPECT_TRUE(editor.GetSkinWindow().IsShown());
    EXPECT_EQ(editor.GetSize(), (Core::C2DSize{100, 100}));
    // Lets the events of opening and showing pass, so that the counter made next sees only the two
    // resizes.
    Tick();

    CEventCounter resizes(editor.GetSizeChangedEvent());
    editor.GetSkinWindow().SetSize({120, 100});
    editor.GetSkinWindow().SetSize({140, 90});
    Tick();
    // Both sizes were set within one turn, so one event tells of them, and the parent widget ends
    // at the last size, 140 by 90, without an event for 120 by 100.
    EXPECT_EQ(resizes.Take(), 1);
    EXPECT_EQ(editor.GetSkinWindow().GetParentWidget()->GetSize(), (Core::C2DSize{140, 90}));

    CEventCounter loads(editor.GetSkinWindow().GetLoadedChangedEvent());
    // Opening an editor that is already open moves its native view under the new parent. The load
    // counter stays at zero because the skin is carried along and not read again.
    ASSERT_TRUE(editor.Open(other.GetParentView()));
    EXPECT_EQ(editor.GetNativeView()->GetSuperview(), other.GetParentView());
    EXPECT_EQ(loads.Take(), 0);

    // Without connections the editor gives up its native view, so nothing may use the view after
    // this call.
    editor.SetConnections(nullptr);
    EXPECT_EQ(editor.GetNativeView(), nullptr);
    EXPECT_THAT(TakeAlerts(), IsEmpty());
}

TEST_F(Editor, PaintsAChangeStraightAsARepaintShowsItAlsoAfterAChangeOfSkin) {
    CEditedInstance instance;
    Platform::CWindow* window = OpenInWindow(instance);
    ASSERT_TRUE(window);
    const Platform::CView* content = window->GetContentView();
    // Larger, with the control's text in another colour.
    const std::string other = folders.Root().Path("other.xml");
    WriteFile(other, R"(<SKIN name="Other" width="160" height="120">
        <PARAM_TEXT_CONTROL param_id="dsp.input1" width="80" height="100" pixel_range="100" text_color="#F0E000"/>
        </SKIN>)");
    // The first pass paints with the skin the instance opened with, the second after the larger
    // one is loaded into the same window. Direct painting thus has to pick up the new size and
    // colour.
    for (const bool change : {false, true}) {
        if (change) {
            ASSERT_TRUE(instance.Editor().SetSkinFilePathAndLoad(other.c_str()));
            ASSERT_EQ(instance.GetSkinName(), "Other");
        }
        // Paints whatever opening or loading left to do before the counts are read, so that the
        // difference below belongs to the drag alone.
        Tick();
        const Platform::CWindow::SPaintCounts before = window->GetPaintCounts();
        instance.DragGain(20);
        Tick();
        const Platform::CWindow::SPaintCounts after = window->GetPaintCounts();
        // The drag must be painted by the direct way only: the straight count grows while the
        // count of paints through the views stands still.
        EXPECT_GT(after.straight, before.straight);
        EXPECT_EQ(after.throughViews, before.throughViews);
        // The pixels are read before the repaint is asked for, since a repaint first would compare
        // its result with itself.
        const std::vector<uint32_t> straight = User::PixelsNowOf(content);
        EXPECT_TRUE(straight == User::RepaintedPixelsOf(content)) << "the straight paints left other pixels";
    }
    EXPECT_THAT(TakeAlerts(), IsEmpty());
}

TEST_F(Editor, PaintsFromTheCacheOfStillLayersWhatARepaintOfEveryLayerShowsAlsoAfterAResizeAndAChangeOfSkin) {
    using Cache = GUI::CLightWidget::COpaqueCache;
    CEditedInstance instance;
    Platform::CWindow* window = OpenInWindow(instance);
    ASSERT_TRUE(window);
    const Platform::CView* content = window->GetContentView();
    // Over an opaque picture, still layers under the text of the gain and one more above it, beside the gain's
    // control; the other skin is larger and holds its layers elsewhere.
    WriteFile(folders.Root().Path("picture.png"), ReadFile(SourcePath("resources/Skins/default/background.png")));
    // Writes a skin and answers its path. The control spans 10 to 90 across, and the texts start
    // at left, so with left at 100 the layers lie clear of the control that is dragged. The
    // picture layer starts 20 further right, at 120, and so lies under part of the gain's text.
    const auto skin = [&](const char* name, int width, int left) {
        const std::string file = folders.Root().Path(std::string(name) + ".xml");
        const std::string place = R"( h_position=")" + std::to_string(left) + R"(" v_position="20")";
        WriteFile(file, std::string(R"(<SKIN name=")") + name + R"(" width=")" + std::to_string(width) +
                            R"(" height="130" background_image="picture.png"><LAYER_STACK>
            <PARAM id="level" max="10" default="1"/>
            <LAYER_STACK>
              <PARAM_TEXT param_id="level" width="40" height="20" text_color="#F02020")" +
                            place + R"(/>
              <TEXT value="Below" width="80" height="60" font_size="30" text_color="#20C0F0")" +
                            place + R"(/>
              <IMAGE image="picture.png" width="30" height="40" v_position="30" h_position=")" +
                            std::to_string(left + 20) + R"("/>
              <PARAM_TEXT param_id="dsp.input1" width="80" height="60" font_size="20")" +
                            place + R"(/>
              <TEXT value="Above" width="60" height="20" text_color="#F0E000")" +
                            place + R"(/>
            </LAYER_STACK>
            <PARAM_TEXT_CONTROL param_id="dsp.input1" width="80" height="100" pixel_range="100" h_position="10"
                                v_position="10"/></LAYER_STACK></SKIN>)");
        return file;
    };
    // The skins differ in width and in the place of their layers, 100 against 130, so anything
    // kept from the first skin would show up as wrong pixels in the second.
    const std::string first = skin("Layers", 190, 100);
    const std::string other = skin("Other", 230, 130);
    ASSERT_TRUE(instance.Editor().SetSkinFilePathAndLoad(first.c_str()));
    // The three cases build on each other in one window: the skin as loaded, then resized, then
    // replaced. An ASSERT needs a function that returns void, and a failing one leaves just the
    // lambda, not the test.
    const std::function<void()> changes[] = {
        [] {},
        [&] {
            instance.Editor().GetSkinWindow().SetSize({210, 150});
        },
        [&] { ASSERT_TRUE(instance.Editor().SetSkinFilePathAndLoad(other.c_str())); }};
    for (const auto& change : changes) {
        change();
        Tick();
        // The counts belong to the class and not to this window, so only their growth between two
        // readings means anything.
        const Cache::SCounts before = Cache::GetCounts();
        const Platform::CWindow::SPaintCounts paintsBefore = window->GetPaintCounts();
        // Enough changes for the still layers to join the cache, which the last ones are copied from.
        for (int drag = 0; drag < 32; ++drag) {
            // Going 4 forward and 3 back moves the gain in every turn, so each has something to
            // paint, yet 32 drags add up to only 16 and stay well within the control's range of
            // 100.
            instance.DragGain(drag % 2 == 0 ? 4 : -3);
            Tick();
        }
        // Read before the level changes, so the compositions and copies compared below come from
        // the drags alone. The level has a maximum of 10 and a default of 1, which leaves room for
        // one step in each of the three passes.
        const Cache::SCounts after = Cache::GetCounts();
        // A layer that the cache holds changes: it is drawn again.
        instance.SkinParam("level").SetValue(instance.SkinParam("level").GetValue() + 1);
        Tick();
        EXPECT_GT(after.compositions, before.compositions);
        EXPECT_GT(after.copies, before.copies + 5);
        EXPECT_EQ(window->GetPaintCounts().throughViews, paintsBefore.throughViews);
        const std::vector<uint32_t> straight = User::PixelsNowOf(content);
        // The switch is shared by the whole class. It is off for just the one repaint that serves
        // as the reference, and must be on again before the next pass counts copies.
        Cache::Use(false);
        const std::vector<uint32_t> repainted = User::RepaintedPixelsOf(content);
        Cache::Use(true);
        EXPECT_TRUE(straight == repainted) << "the cache left other pixels than drawing every layer gives";
    }
    EXPECT_THAT(TakeAlerts(), IsEmpty());
}

// Follows one drag through the history. The counters show that the drag makes a single step and
// that Undo becomes enabled once, however many state changes the drag itself announces.
TEST_F(Editor, OneDragIsOneUndoStepAndUndoingAddsNone) {
    CEditedInstance instance;
    instance.Open();
    CEventCounter steps(instance.History().GetHistoryChangedEvent());
    CEventCounter stateChanges(instance.Core().GetPluginChangedEvent());
    CEventCounter undoStates(instance.Action("Undo").GetEnabledChangedEvent());
    EXPECT_FALSE(instance.Action("Undo").IsEnabled());

    instance.DragGain(40);
    Tick();
    const double dragged = instance.Param(CTestFilter::kGain).GetValue();
    EXPECT_GT(dragged, 1.5);
    EXPECT_EQ(steps.Take(), 1);
    EXPECT_GT(stateChanges.Take(), 0);
    EXPECT_EQ(undoStates.Take(), 1);
    EXPECT_TRUE(instance.IsModified());
    EXPECT_EQ(instance.Get<DataModel::IConstCaptureParam>("current_preset.modified").GetInfo().GetMax(), 1);

    instance.Action("Undo").Execute();
    EXPECT_EQ(instance.Param(CTestFilter::kGain).GetValue(), dragged) << "it waits for the UI thread's next turn";
    Tick();
    // The skin's parameter is read here, not the plug-in's, so this also shows that the undone
    // value, 1, has reached the skin.
    EXPECT_EQ(instance.SkinParam("dsp.input1").GetValue(), 1);
    EXPECT_FALSE(instance.IsModified());
    EXPECT_FALSE(instance.Action("Undo").IsEnabled());

    Run(instance, "Redo");
    EXPECT_EQ(instance.Param(CTestFilter::kGain).GetValue(), dragged);
    EXPECT_TRUE(instance.IsModified());
    // The count was last taken after the drag, so zero means that neither the undo nor the redo
    // recorded a step of its own.
    EXPECT_EQ(steps.Take(), 0);
}

TEST_F(Editor, AutomationIsNoEdit) {
    CEditedInstance instance;
    instance.Open();
    // Sets the plug-in's parameter directly, as a host's automation does, instead of dragging the
    // control. The skin has to follow the value without a modified flag or an undo step.
    instance.Param(CTestFilter::kGain).SetValue(2);
    Tick();
    EXPECT_EQ(instance.SkinParam("dsp.input1").GetValue(), 2);
    EXPECT_FALSE(instance.IsModified());
    EXPECT_FALSE(instance.History().CanUndo());
}

TEST_F(Editor, ASuspendedSkinStopsFollowingThePlugIn) {
    CEditedInstance instance;
    instance.Open();
    CEventCounter changes(instance.SkinParam("dsp.input1").GetValueChangedEvent());

    // The call comes from a thread other than the UI's, and joining at once fixes the order: the
    // model is suspended before the gain changes.
    std::jthread([&] { instance.Editor().SuspendModel(); }).join();
    instance.Param(CTestFilter::kGain).SetValue(2);
    Tick();
    EXPECT_FALSE(instance.Editor().GetSkinWindow().GetSkinModel().IsEnabled());

    std::jthread([&] { instance.Editor().ResumeModel(); }).join();
    Tick();
    EXPECT_TRUE(instance.Editor().GetSkinWindow().GetSkinModel().IsEnabled());
    EXPECT_EQ(instance.SkinParam("dsp.input1").GetValue(), 2);
    // The counter has run since before the suspension, so a single change means that the value 2
    // reached the skin once, on resuming, and not a second time while it was suspended.
    EXPECT_EQ(changes.Take(), 1);
}

TEST_F(Editor, QueuedCommandsDieWithTheEditorOrItsConnections) {
    // The first pass destroys the instance with work still queued. The second only shuts the core
    // down, so the editor is still alive when the next turn comes.
    for (const bool destroys : {true, false}) {
        auto instance = std::make_unique<CEditedInstance>(STestFilterOptions{.hasBuiltInPresets = true});
        instance->Open();
        instance->DragGain(20);
        const std::string state = instance->SaveState();

        // These wait for the UI thread's next turn, and no Tick may come between here and the
        // teardown, or the queue would be empty by then.
        for (const char* action : {"Undo", "Redo", "OpenMenu", "NextPreset", "SaveAsDefaultPreset"})
            instance->Action(action).Execute();
        instance->SkinParam("zoom").SetValue(3);
        instance->Editor().GetSkinWindow().SetSize({50, 50});
        instance->Editor().ExportFactoryPresets();
        // Adds work that another thread hands over, next to what the UI thread queued. The join
        // makes sure that all of it is in place before the teardown.
        std::jthread([&] {
            instance->LoadState(state);
            instance->Editor().SuspendModel();
            instance->Editor().ResumeModel();
        }).join();

        if (destroys)
            instance.reset();
        else
            instance->Core().Shutdown();
        // Gives anything left in the queue its chance to run. A surviving OpenMenu would show a
        // menu, and a command that touches the destroyed editor would fail here.
        Tick();
        EXPECT_THAT(menus.GetShown(), IsEmpty());
    }
}

TEST_F(Editor, ServesAPlugInThatOffersNothingButParameters) {
    CEditedInstance hosted;
    // Only the input parameters, and later the idle command, are filled in, so the editor must do
    // without presets, history and the rest. The parameters are borrowed from a hosted instance.
    CGUIConnections connections;
    connections.inputParams = hosted.Connections().GetInputParams();
    int idleRuns = 0;
    Core::CLambdaCommand idle([&] { ++idleRuns; });
    connections.idleCommand = &idle;

    // Declared after the connections, the idle command and the hosted instance, so it is destroyed
    // before all that it points to.
    CAudioPluginSkinGUI editor;
    editor.SetPolling(true);
    // Set before the skin is opened, as the variables are replaced when it loads. The input count
    // comes from the connected parameters, which gives 4, while the output count keeps the text
    // defined here, hence the name \"4 mine\".
    editor.DefineSkinVariable("PLUGIN_OUTPUT_PARAMS_COUNT", "mine");
    editor.SetSkinFilePath(WriteSkin("own.xml", "$PLUGIN_INPUT_PARAMS_COUNT$ $PLUGIN_OUTPUT_PARAMS_COUNT$").c_str());
    editor.SetConnections(&connections);
    ASSERT_TRUE(editor.Open(hosted.GetParentView()));
    EXPECT_STREQ(editor.GetSkinWindow().GetName(), "4 mine");
    EXPECT_EQ(editor.GetSkinWindow().GetSkinModel().GetObjects().FindObject("OpenMenu"), nullptr) << "not referred to";

    Tick();
    Tick();
    // Two turns give one run, so the idle command does not simply run on every turn.
    EXPECT_EQ(idleRuns, 1);

    editor.ShowMainMenu();
    // With no presets connected, the menu begins with the skin's entries. Only its beginning and
    // its end are compared, which leaves what stands between them open.
    EXPECT_THAT(
        menus.GetShown().at(0),
        testing::AllOf(testing::StartsWith("Preset Skin [Use Global Skin, Load..., -, Save As Global Skin], -, -"),
                       testing::EndsWith("-, Check for Updates, Get More Skins, -, About")));
    EXPECT_THAT(TakeAlerts(), IsEmpty());
}

/// Its actions announce a change as the hosting of a plug-in does.
struct SRelayingFactory : AppEngine::ICustomActionFactory {
    struct SAction : AppEngine::ICustomAction {
        explicit SAction(const SRelayingFactory& owner) : factory(owner) {}
        Core::IMessageLog* SetContext(Core::IMessageLog*) override { return nullptr; }
        bool Resolve(AppEngine::IAppModelConnect&) override { return true; }
        void Release() override {}
        void Execute() override {
            // Capture and Release enclose the command, so the host sees the change as one that
            // begins and ends with this action.
            factory.host.Capture();
            factory.command.Execute();
            factory.host.Release();
        }
        // Refers to the factory that made the action, so the factory must live as long as its
        // actions are executed.
        const SRelayingFactory& factory;
    };

    // Has the signature that CEditedInstance takes for making its factory. The skin model is not
    // needed and stays unnamed.
    static std::unique_ptr<ICustomActionFactory> Make(Core::ICapture& host, Core::ICommand& command,
                                                      AppEngine::ISkinModel*) {
        return std::make_unique<SRelayingFactory>(host, command);
    }

    SRelayingFactory(Core::ICapture& changeHost, Core::ICommand& change) : host(changeHost), command(change) {}
    Core::IMessageLog* SetContext(Core::IMessageLog*) override { return nullptr; }
    AppEngine::ICustomAction* Create(const Containers::IConstNamedAttributes&) const override {
        return new SAction(*this);
    }

    Core::ICapture& host;
    Core::ICommand& command;
};

TEST_F(Editor, ItsOwnerSuppliesTheActionThatLoadsPlugIns) {
    // Written before the instance is made, so that the default skin it opens with already holds
    // the action.
    WriteSkin("data/Skins/default.xml", "Host", R"(<ACTION id="OpenPlugIn" type="load_plugin_action"/>)");
    CEditedInstance instance({}, SRelayingFactory::Make);
    instance.Open();
    ASSERT_THAT(TakeAlerts(), IsEmpty());
    Run(instance, "OpenPlugIn");
    // The instance becomes modified only if the skin's action came from the supplied factory and
    // its command reached the plug-in.
    EXPECT_TRUE(instance.IsModified());
}

} // namespace
} // namespace Quarx::Testing
