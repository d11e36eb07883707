/*
 * Restores a saved state from a thread other than the UI's and checks when the editor takes up the
 * skin named in it. The state is in force at once, while the skin waits for the next Tick, so the
 * tests differ in what happens in between: nothing, closing the editor, or a later restore.
 */
#include "foundation/core/Connection.h"
#include "plugin-gui/AudioPluginSkinGUI.h"
#include "tests/support/editor/EditorTest.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Quarx::Testing {
namespace {

/// A state with a skin of its own, saved by another instance, and restored into this one from another thread.
struct ForeignRestore : SEditorTest {
    ForeignRestore() {
        // Lives only in the constructor: what the tests restore is its saved text, not anything
        // shared with it.
        CEditedInstance source;
        source.Editor().SetSkinFilePath(WriteSkin("own.xml", "Own").c_str());
        source.Open();
        source.SkinParam("zoom").SetValue(7);
        state = source.SaveState();
        instance.Open();
    }
    void Restore() {
        std::jthread([this] { EXPECT_TRUE(instance.LoadState(state)); }).join();
    }

    CEditedInstance instance;
    std::string state;
};

TEST_F(ForeignRestore, SwitchesTheSkinOnTheUIThread) {
    std::vector<std::thread::id> threads;
    const auto note = [&] { threads.push_back(std::this_thread::get_id()); };
    const Core::CConnection loaded(instance.Editor().GetSkinWindow().GetLoadedChangedEvent(), note);
    const Core::CConnection modified(instance.Editor().GetModifiedChangedEvent(), note);

    Restore();
    EXPECT_EQ(instance.GetSkinName(), "Factory");
    // Saving before the UI thread's turn already answers the restored state, although the old skin
    // still shows.
    EXPECT_EQ(instance.SaveState(), state);
    Tick();
    EXPECT_EQ(instance.GetSkinName(), "Own");
    EXPECT_EQ(instance.SkinParam("zoom").GetValue(), 7);
    // All three notes must carry the UI thread's identity, although the restore ran elsewhere.
    EXPECT_EQ(threads, std::vector(3, std::this_thread::get_id()));

    Restore();
    Tick();
    EXPECT_EQ(threads.size(), 3u) << "the same skin is not loaded again";
}

TEST_F(ForeignRestore, IsKeptWhenTheEditorClosesFirst) {
    Restore();
    instance.Editor().Close();
    Tick();
    instance.Open();
    EXPECT_EQ(instance.GetSkinName(), "Own");
    EXPECT_EQ(instance.SkinParam("zoom").GetValue(), 7);
}

TEST_F(ForeignRestore, DoesNotOverrideALaterOne) {
    const std::string later = instance.SaveState();
    Restore();
    // Comes before the turn in which the first restore would switch the skin, so that switch must
    // give way to this state, with its zoom of 1.
    ASSERT_TRUE(instance.LoadState(later));
    Tick();
    EXPECT_EQ(instance.GetSkinName(), "Factory");
    EXPECT_EQ(instance.SkinParam("zoom").GetValue(), 1);
}

} // namespace
} // namespace Quarx::Testing
