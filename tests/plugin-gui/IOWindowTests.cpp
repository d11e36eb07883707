/*
 * Drives the input and output window as its user would and checks what reaches the processor's
 * map. Each test passes a function to Edit, which runs the window modally and lets that function
 * pick, click or press keys until the window closes. The window edits the map directly, so changes
 * stay even when it is cancelled.
 */
#include "audio/layout/ProcessorIOMap.h"
#include "plugin-gui/io/AudioPluginIOWindow.h"
#include "tests/plugin-gui/Dialogs.h"

#include <gmock/gmock.h>

namespace Quarx::Testing {
namespace {

using testing::ElementsAre;

// Places of the lists in the dialog. The channel lists begin at 2, inputs before outputs, so with
// two inputs the first output is at kFirstChannel + 2.
enum EList : size_t { kInputsCount, kOutputsCount, kFirstChannel };

/// A stereo processor in a host of four channels.
struct IOWindow : SDialogTest {
    bool Edit(const DialogUser& user) {
        bool accepted = false;
        RunModal([&] { accepted = window.Run(nullptr); }, user);
        return accepted;
    }

    CTestInstance hosted;
    Audio::DSP::CProcessorIOMap map;
    // Points to the map and the plug-in above it, which must therefore be declared first.
    Audio::PluginHost::CAudioPluginIOWindow window{&map, &hosted.Plugin().GetAudioProcessor(), 4, 4};
};

TEST_F(IOWindow, CountsAndChannelsEditTheMapAndTheWindowFollowsItsRows) {
    EXPECT_TRUE(Edit([&](const CDialog& dialog) {
        const int heightWithoutRows = window.GetSize().height;
        EXPECT_THAT(dialog.SelectedItems(), ElementsAre("Automatic (2)", "Automatic (2)"));
        Pick(dialog.List(kInputsCount), "2 Inputs");
        Pick(dialog.List(kOutputsCount), "1 Output");
        EXPECT_THAT(dialog.SelectedItems(), ElementsAre("2 Inputs", "1 Output", "Channel 1", "Channel 2", "Channel 1"));
        EXPECT_GT(window.GetSize().height, heightWithoutRows);

        Pick(dialog.List(kFirstChannel + 1), "None");
        Pick(dialog.List(kFirstChannel + 2), "Channel 4");
        Click(dialog.Button("Ok"));
    }));
    EXPECT_EQ(menus.GetShown().at(0), "*Automatic (2), 0 Inputs, 1 Input, 2 Inputs");
    EXPECT_EQ(std::pair(map.GetInputsCount(), map.GetOutputsCount()), std::pair(2, 1));
    // Channels count from 0 in the map, so Channel 1 is 0 and Channel 4 is 3, while None is -1.
    EXPECT_EQ(std::tuple(map.GetInputMapping(0), map.GetInputMapping(1), map.GetOutputMapping(0)),
              std::tuple(0, -1, 3));
}

TEST_F(IOWindow, AChannelThatIsNotOfferedShowsAsNoneAndIsKept) {
    map.SetInputsCount(1);
    // Channel 7, counted from 0, lies beyond the host's four, so the list shows None without
    // writing that back.
    map.SetInputMapping(0, 7);
    map.SetOutputsCount(2);
    Edit([&](const CDialog& dialog) {
        Pick(dialog.List(kOutputsCount), "Automatic");
        EXPECT_THAT(dialog.SelectedItems(), ElementsAre("1 Input", "Automatic", "None"));
        User::Stroke("Escape");
    });
    EXPECT_EQ(map.GetInputMapping(0), 7);
    EXPECT_EQ(map.GetOutputsCount(), -1);
}

// One window is run five times, so no answer may linger from the run before.
TEST_F(IOWindow, EachRunAnswersHowItWasLeft) {
    EXPECT_TRUE(Edit([](const CDialog&) { User::Stroke("Return"); }));
    EXPECT_FALSE(Edit([](const CDialog&) { User::Stroke("Escape"); }));
    EXPECT_TRUE(Edit([](const CDialog&) { User::Stroke("Return"); }));
    EXPECT_FALSE(Edit([](const CDialog& dialog) { User::Close(&dialog.Window()); }));
    EXPECT_FALSE(Edit([](const CDialog& dialog) { Click(dialog.Button("Cancel")); }));
}

} // namespace
} // namespace Quarx::Testing
