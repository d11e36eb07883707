/*
 * Tests the plug-in's editor against a test view, and the presets made from the controller's
 * programs. Each editor test sets up the probe, loads the bundle, opens or refuses the view, and
 * then reads the probe to see what reached the view. Settings must be made before Load, because
 * the editor and the presets are examined as the loaded plug-in offers them. The preset test loads
 * a fresh bundle for each of its cases.
 */
#include "hosting/vst3/VST3EditorAdapter.h"
#include "tests/hosting/vst3/TestModuleFixture.h"

using namespace Quarx;
using namespace Quarx::Audio::VST3Host;
using namespace Quarx::Testing::VST3;

namespace {

class VST3Editor : public CTestModuleTest {
protected:
    /// Stands in for the window's view, which the test view never touches.
    int place = 0;
    GUI::NativeViewHandle parent = reinterpret_cast<GUI::NativeViewHandle>(&place);
};

} // namespace

TEST_F(VST3Editor, OpensAtTheViewsSizeAndFollowsItsRequests) {
    auto plugin = bundle.Load();
    ASSERT_TRUE(plugin);
    Audio::Plugin::IPluginEditor* editor = plugin->GetEditor();
    ASSERT_TRUE(editor);
    int changes = 0;
    // Counts the size events: one for opening, one for the view's real change and one for closing,
    // which brings the size back to zero.
    const Core::CConnection counter(editor->GetSizeChangedEvent(), [&] { ++changes; });

    ASSERT_TRUE(editor->Open(parent));
    EXPECT_TRUE(probe.Saw("attached"));
    EXPECT_EQ(editor->GetSize(), Core::C2DSize(300, 200));
    EXPECT_EQ(changes, 1);

    // The view asks for a new size through the frame it was given, so the test calls the frame as
    // the view would.
    ASSERT_TRUE(probe.frame);
    Steinberg::ViewRect larger{0, 0, 400, 250};
    EXPECT_EQ(probe.frame->resizeView(probe.view, &larger), Steinberg::kResultOk);
    EXPECT_EQ(editor->GetSize(), Core::C2DSize(400, 250));
    EXPECT_EQ(probe.frame->resizeView(probe.view, &larger), Steinberg::kResultOk);
    EXPECT_EQ(changes, 2) << "the same size again tells nobody";
    EXPECT_EQ(probe.frame->resizeView(nullptr, &larger), Steinberg::kInvalidArgument);
    EXPECT_EQ(probe.frame->resizeView(probe.view, nullptr), Steinberg::kInvalidArgument);
    editor->Idle();

    editor->Close();
    EXPECT_TRUE(probe.Saw("removed"));
    EXPECT_EQ(editor->GetSize(), Core::C2DSize(0, 0));
    EXPECT_EQ(changes, 3);
}

TEST_F(VST3Editor, AViewThatFailsToAttachIsStillRemoved) {
    probe.settings.viewAttachFails = true;
    auto plugin = bundle.Load();
    ASSERT_TRUE(plugin && plugin->GetEditor());
    EXPECT_FALSE(plugin->GetEditor()->Open(parent));
    // Closing is still required after a failed Open; by then the view must have been told to go.
    plugin->GetEditor()->Close();
    EXPECT_TRUE(probe.Saw("removed"));
}

TEST_F(VST3Editor, AViewOfAnotherPlatformGivesNoEditor) {
    probe.settings.viewSupported = false;
    auto plugin = bundle.Load();
    ASSERT_TRUE(plugin);
    EXPECT_FALSE(plugin->GetEditor());
    EXPECT_FALSE(probe.view) << "released at once";
    EXPECT_EQ(plugin->GetAudioProcessor().GetParams().GetCount(), 3);
}

TEST_F(VST3Editor, AnEditorThatOutlivesItsPlugInTouchesNothing) {
    auto plugin = bundle.Load();
    ASSERT_TRUE(plugin && plugin->GetEditor());
    auto* editor = dynamic_cast<CVST3EditorAdapter*>(plugin->GetEditor());
    ASSERT_TRUE(editor);
    // The test holds a reference of its own, which keeps the adapter alive when the plug-in drops
    // its own. The release at the end gives it back.
    editor->addRef();
    ASSERT_TRUE(editor->Open(parent));
    plugin.reset();
    EXPECT_TRUE(probe.Saw("removed"));
    EXPECT_EQ(probe.liveObjects, 0);
    // All the plug-in's objects are gone by now, so the adapter has to refuse without reaching for
    // the view.
    EXPECT_FALSE(editor->Open(parent));
    Steinberg::ViewRect rect{0, 0, 10, 10};
    EXPECT_EQ(editor->resizeView(nullptr, &rect), Steinberg::kInvalidArgument);
    editor->release();
}

TEST(VST3Presets, ProgramsOfTheRootUnitBecomePresets) {
    // The value is index / (programs - 1), so five programs lie 0.25 apart, and a single one sits
    // at 0. A list that belongs to unit 3, or no program parameter at all, gives no presets.
    const struct {
        int programIndex;
        Steinberg::Vst::UnitID unit;
        int programs;
        std::vector<double> values;
    } cases[] = {{1, 0, 5, {0, 0.25, 0.5, 0.75, 1}}, {1, 0, 1, {0}}, {0, 0, 2, {0, 1}}, {1, 3, 5, {}}, {-1, 0, 5, {}}};
    for (const auto& [programIndex, unit, programs, values] : cases) {
        CTestBundle bundle;
        bundle.GetProbe().settings.programIndex = programIndex;
        bundle.GetProbe().settings.programUnit = unit;
        bundle.GetProbe().settings.programCount = programs;
        auto plugin = bundle.Load();
        ASSERT_TRUE(plugin);
        auto& presets = plugin->GetPresets();
        // An assertion, since the loop below indexes the expected values by the number of presets.
        ASSERT_EQ(presets.GetCount(), static_cast<int>(values.size())) << programIndex << " " << unit;
        for (int index = 0; index < presets.GetCount(); ++index)
            EXPECT_DOUBLE_EQ(static_cast<CVST3Preset&>(presets[index]).GetValue(), values[index]);
        if (!values.empty()) {
            EXPECT_STREQ(presets[0].GetName(), "Program 1");
        }
    }
}
