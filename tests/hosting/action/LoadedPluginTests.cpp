// A slot with a plug-in that has no editor, and with one that has many presets.
#include "hosting/action/PluginEditorWindow.h"
#include "plugin-gui/AudioPluginSkinGUI.h"
#include "tests/hosting/action/HostingProduct.h"
#include "tests/support/EventCounter.h"

#include <gmock/gmock.h>

#include <string>

namespace Quarx::Testing {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

// The suite's tests are in four files.
using LoadAction = SHostingTest;

TEST_F(LoadAction, APluginWithoutAnEditorIsShownInTheGenericSkin) {
    // The path of the generic skin is given as an attribute of the slot's action; its window is
    // what the slot shows for a plug-in with no editor.
    auto instance =
        Open("", R"(generic_editor_skin_path=")" + SourcePath("resources/Hosting/GenericEditor.xml") + R"(")");
    LoadTestPlugin(*instance);
    Audio::PluginHost::CPluginEditorWindow* window = Window(*instance);
    ASSERT_TRUE(window && window->IsOpen());
    Audio::Plugin::CAudioPluginSkinGUI* skin = ActionOf(*instance, "Slot1").GetGenericEditor();
    ASSERT_TRUE(skin);
    ASSERT_TRUE(skin->GetSkinWindow().IsLoaded());
    EXPECT_STREQ(skin->GetSkinWindow().GetName(), "Generic Plug-in Editor");
    EXPECT_EQ(window->GetContentWidget()->GetSize(), skin->GetSize());

    const auto& objects = skin->GetSkinWindow().GetSkinModel().GetObjects();
    // The generic skin's first parameter stands for the hosted plug-in's parameter 0, so a value
    // set here must arrive there.
    auto* first = Runtime::QueryInterface<DataModel::ICaptureParam>(objects.FindObject("dsp.input0"));
    ASSERT_TRUE(first);
    first->SetValue(0.4);
    EXPECT_FLOAT_EQ(HostedParam(*instance, 0, 0).GetValue(), 0.4);
    // As a program change would, without telling the host.
    Tick();
    // Counting starts after the tick, so the change to 0.4 made above is not among those counted.
    CEventCounter changes(first->GetValueChangedEvent());
    // The effect is called directly and the host hears nothing, so the new value has to be noticed
    // by the host itself during the next tick.
    TestPlugin().lastEffect->setParameter(TestPlugin().lastEffect, 0, 0.75f);
    Tick();
    EXPECT_EQ(changes.Take(), 1);
    EXPECT_FLOAT_EQ(first->GetValue(), 0.75);

    Choose(*instance, "Slot1", {"No Plug-in"});
    EXPECT_EQ(TestPlugin().liveInstances, 0);
}

TEST_F(LoadAction, ManyPresetsAreSplitIntoSubmenusTitledByTheirFirstAndLastNames) {
    // Builds the menu's text for a run of programs, both ends included: 0 to 2 gives "Program 0,
    // Program 1, Program 2".
    const auto names = [](int first, int last) {
        std::string text;
        for (int index = first; index <= last; ++index)
            text += (index == first ? "Program " : ", Program ") + std::to_string(index);
        return text;
    };
    // Up to 128 programs stay in one flat list. With 300 there are submenus of 128, 128 and 44,
    // the last one ending at Program 299.
    const struct {
        int programs;
        std::string presets;
    } cases[] = {
        {128, "Presets [" + names(0, 127) + "]"},
        {300, "Presets [Program 0 - Program 127 [" + names(0, 127) + "], Program 128 - Program 255 [" +
                  names(128, 255) + "], Program 256 - Program 299 [" + names(256, 299) + "]]"},
    };
    for (const auto& [programs, presets] : cases) {
        Settings().programs = programs;
        auto instance = Open();
        LoadTestPlugin(*instance);
        // The text is matched up to the item after the presets, so an extra program or submenu at
        // the end would fail.
        EXPECT_THAT(MenuOf(*instance, "Slot1"), HasSubstr(presets + ", Cut,")) << programs;
        if (programs <= 200)
            continue;
        // Program 200 is at index 72 of its submenu. The plug-in must be told 200, so the
        // submenu's start has to be added.
        Choose(*instance, "Slot1", {"Presets", "Program 128 - Program 255", "Program 200"});
        EXPECT_EQ(TestPlugin().calls.back(), "program 200");
    }
}

} // namespace
} // namespace Quarx::Testing
