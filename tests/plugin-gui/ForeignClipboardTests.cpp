#include "gui/clipboard/Clipboard.h"
#include "tests/support/editor/EditorTest.h"
#include "tests/support/gui/HostileClipboardOwner.h"

#include <gmock/gmock.h>

namespace Quarx::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The type under which the editor keeps a preset of the test filter.
constexpr const char* kPresetType = "_Drovik_-[Preset_Test Maker_Test Filter_]-";

struct ForeignClipboard : SEditorTest {
    ForeignClipboard() { instance.Open(); }

    CEditedInstance instance;
};

// The presets menu offers Paste without asking the program that holds the clipboard; the click asks, and says when
// nothing came within the editor's own bound, however the owner holds it up.
TEST_F(ForeignClipboard, APasteEndsWithinItsBoundWhateverTheOwnerDoes) {
    for (const char* mode : {"silent", "targets-only", "incr-stop", "trickle"}) {
        SCOPED_TRACE(mode);
        CHostileOwner owner({mode, kPresetType}, &clock);
        Run(instance, "OpenPresetsMenu");
        EXPECT_THAT(menus.GetShown().back(), HasSubstr("Copy, Paste"));
        EXPECT_EQ(owner.CountRequests(), 0) << "the menu asked the owner";

        menus.Choose({"Paste"});
        Run(instance, "OpenPresetsMenu");
        EXPECT_THAT(TakeAlerts(), ElementsAre("Paste Preset Error: Could not paste preset from clipboard."));
        EXPECT_TRUE(owner.WasAsked());
        EXPECT_FALSE(owner.WasStopped());
    }
}

// The user closes the window while the owner keeps the paste waiting: the wait ends at once, before its bound, and the
// paste says nothing.
TEST_F(ForeignClipboard, AClosingWindowEndsTheWaitAtOnce) {
    CHostileOwner owner({"silent", "--close", kPresetType}, nullptr);
    menus.Choose({"Paste"});
    Run(instance, "OpenPresetsMenu");
    EXPECT_TRUE(owner.WasAsked());
    EXPECT_FALSE(owner.WasStopped());
    EXPECT_TRUE(System::CClipboard::GetInstance().WasInterrupted());
    EXPECT_THAT(TakeAlerts(), IsEmpty());
}

} // namespace
} // namespace Quarx::Testing
