/*
 * Loads a skin whose REPEAT runs over the plug-in's parameter count, then clicks each resulting
 * button and checks that its own parameter moved.
 */
#include "SkinEngine/exposure/PluginSkinModel.h"
#include "tests/support/plugin/PluginFolders.h"
#include "tests/support/plugin/TestInstance.h"
#include "tests/support/skin/SkinStage.h"

#include <gtest/gtest.h>

namespace Quarx::Audio::Plugin {
namespace {

using namespace Testing;

TEST(ExposureInASkin, ARepeatOverTheCountBuildsOneControlForEachParameter) {
    // Must equal the width in the skin text, since the window's size and the click positions are
    // computed from it.
    constexpr int kControlWidth = 20;
    const CPluginFolders folders;
    CTestInstance instance;
    CSkinStage stage;
    const std::string path = stage.GetFolder().Write("skin.xml", R"(<SKIN><ROW>
        <REPEAT count="$PLUGIN_INPUT_PARAMS_COUNT$">
            <INVISIBLE_PARAM_BUTTON param_id="dsp.input$index$" positions_count="4" width="20" height="20"/>
        </REPEAT></ROW></SKIN>)");

    AppEngine::CGUISkinWindow& skin = stage.GetSkin();
    // The order matters: the symbols come before the pre-parse, which needs the count to expand
    // the REPEAT; the pre-parse yields the references from which the model is built; and the model
    // must hold the parameters before the skin is loaded.
    DefinePluginSkinSymbols(instance.Connections(), skin.GetModelFactory().GetVariables());
    const AppEngine::ISkinModelExposure* referenced = skin.PreParseSkin(path.c_str());
    BuildPluginSkinModel(instance.Connections(), skin.GetSkinModel(), referenced, nullptr, nullptr, nullptr, nullptr,
                         false);
    ASSERT_TRUE(stage.LoadFile(path)) << stage.GetReport();

    IInputParams& params = instance.Core().GetInputParams();
    EXPECT_EQ(skin.GetSize().width, params.GetCount() * kControlWidth);
    for (int index = 0; index < params.GetCount(); ++index) {
        const double before = params[index].GetValue();
        // Aims at the middle of the button: index 2 is clicked at x = 2 * 20 + 10 = 50.
        User::Click(stage.At(index * kControlWidth + kControlWidth / 2, 10));
        EXPECT_NE(params[index].GetValue(), before) << index;
    }
}

} // namespace
} // namespace Quarx::Audio::Plugin
