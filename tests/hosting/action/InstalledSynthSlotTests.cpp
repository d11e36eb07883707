// The synthesizer of the system's packages ("amsynth") in a slot: its editor is made with GTK 2, and it names its
// thousands of programs only while each is chosen.
#include "hosting/vst/Dispatch.h"
#include "plugin-gui/AudioPluginSkinGUI.h"
#include "tests/hosting/RecordedHostingLog.h"
#include "tests/hosting/action/HostingProduct.h"
#include "tests/support/EventCounter.h"

#include <gmock/gmock.h>

namespace Quarx::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* kSynth = "/usr/lib/vst/amsynth_vst.so";

struct InstalledSynthSlot : SHostingTest {
    // The file is queued before the menu item is chosen, since the item opens the panel that takes
    // it. Alerts are left for the test to look at.
    std::unique_ptr<CEditedInstance> OpenWithSynth() {
        auto instance =
            Open("", R"(generic_editor_skin_path=")" + SourcePath("resources/Hosting/GenericEditor.xml") + R"(")");
        panels.Choose(kSynth);
        Choose(*instance, "Slot1", {"Load VST..."});
        return instance;
    }

    // The slot must already hold a plug-in. The result is null when its adapter is not the VST
    // one.
    static Platform::VST::AEffect* EffectOf(CEditedInstance& instance) {
        auto* adapter = dynamic_cast<Audio::VSTHost::CVSTPluginAdapter*>(SlotValue(instance, 0)->GetPlugin()->Get());
        return adapter ? adapter->GetEffect() : nullptr;
    }

    /// The name as the plug-in tells it while the program is chosen; the program is chosen afterwards.
    static std::string NameOf(Platform::VST::AEffect* effect, int program) {
        // The name can be asked only of the current program, so the program is switched first.
        // This goes straight to the effect, past the host.
        Audio::VSTHost::Dispatch(effect, Platform::VST::effSetProgram, 0, program);
        return Audio::VSTHost::AskText(effect, Platform::VST::effGetProgramName, 0, Audio::VSTHost::kProgramNameSize)
            .c_str();
    }
};

TEST_F(InstalledSynthSlot, ShowsTheGenericEditorInPlaceOfItsGTK2One) {
    // Made before the load, since the line about the editor is logged while the plug-in loads.
    const CRecordedHostingLog log;
    auto instance = OpenWithSynth();
    ASSERT_THAT(TakeAlerts(), IsEmpty());
    EXPECT_EQ(Text(*instance, "slot1.name"), "amsynth");
    EXPECT_EQ(Value(*instance, "slot1.show"), 1);
    Audio::PluginHost::CPluginEditorWindow* window = Window(*instance);
    ASSERT_TRUE(window && window->IsOpen());
    EXPECT_TRUE(window->IsShown());
    Audio::Plugin::CAudioPluginSkinGUI* skin = ActionOf(*instance, "Slot1").GetGenericEditor();
    ASSERT_TRUE(skin);
    EXPECT_STREQ(skin->GetSkinWindow().GetName(), "Generic Plug-in Editor");
    EXPECT_EQ(window->GetContentWidget()->GetSize(), skin->GetSize());
    EXPECT_THAT(log.GetLines(), ElementsAre(HasSubstr("its editor is made with GTK 2 (libgtk-x11-2.0.so.0)")));
    Tick();

    Choose(*instance, "Slot1", {"Hide Editor"});
    Choose(*instance, "Slot1", {"Show Editor"});
    EXPECT_TRUE(Window(*instance)->IsShown());
}

TEST_F(InstalledSynthSlot, ItsProgramsAreNamedInSubmenusWithoutChangingTheState) {
    auto instance = OpenWithSynth();
    Platform::VST::AEffect* const effect = EffectOf(*instance);
    ASSERT_TRUE(effect);
    // More than 256 programs give at least three ranges, so the first is full and a second surely
    // follows it.
    ASSERT_GT(effect->numPrograms, 128 * 2);
    const std::string first = NameOf(effect, 0);
    const std::string second = NameOf(effect, 1);
    const std::string last = NameOf(effect, 127);
    const std::string next = NameOf(effect, 128);
    // Asking for names has left program 128 chosen. Program 3 is what the menu must put back after
    // it has gone through the names.
    Audio::VSTHost::Dispatch(effect, Platform::VST::effSetProgram, 0, 3);
    DataModel::ICaptureParam& param = HostedParam(*instance, 0, 5);
    // The new value is at least 0.25 from the old: 0.3 becomes 0.75, and 0.5 becomes 0.25. The
    // state is then no longer plain program 3, so choosing 3 again would not be enough to restore
    // it.
    param.SetValue(param.GetValue() < 0.5 ? 0.75 : 0.25);
    const float edited = static_cast<float>(param.GetValue());
    // The edit's own notifications are delivered here, before the counter exists, so only what the
    // menu causes is counted.
    Tick();
    CEventCounter steps(instance->History().GetHistoryChangedEvent());
    ASSERT_FALSE(instance->IsModified());

    // A range is titled by the number of a program without a name.
    const std::string range = first + " - " + (last.empty() ? "128" : last);
    const std::string menu = MenuOf(*instance, "Slot1");
    EXPECT_THAT(menu, HasSubstr("Presets [" + range + " [" + first + ", " + second + ", "));
    EXPECT_THAT(menu, HasSubstr(", " + last + "], " + next + " - "));
    // Changes that the walk through the programs had put off would arrive now, and show as an undo
    // step or a modified state.
    Tick();
    EXPECT_EQ(steps.Take(), 0);
    EXPECT_FALSE(instance->IsModified());
    EXPECT_EQ(Audio::VSTHost::Dispatch(effect, Platform::VST::effGetProgram), 3);
    EXPECT_EQ(static_cast<float>(param.GetValue()), edited);

    // Unlike opening the menu, choosing an item does change the program: the second name of the
    // first range is program 1.
    Choose(*instance, "Slot1", {"Presets", range, second});
    EXPECT_EQ(Audio::VSTHost::Dispatch(effect, Platform::VST::effGetProgram), 1);
}

} // namespace
} // namespace Quarx::Testing
