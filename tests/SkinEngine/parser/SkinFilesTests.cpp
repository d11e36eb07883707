/*
 * Checks which image, mask or font file a skin attribute leads to. Lookups combine a base
 * attribute with suffixes and try candidates from the most specific to the plainest; the tests
 * create all the candidates, then delete them one by one to reveal the order. Found files are
 * cached, so a deletion counts only after the cache is cleared.
 */
#include "SkinEngine/parser/SkinFiles.h"
#include "tests/support/main/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Quarx::AppEngine {
namespace {

using Containers::CNamedAttributes;

class SkinFiles : public testing::Test, protected CSkinFiles {
protected:
    // The dot in the directory name is deliberate: a search for the extension must not stop at it
    // when the file name has none, as with knob.
    SkinFiles() { SetRootDirectory(folder.Path("v1.2/").c_str()); }

    std::string InSkin(const std::string& name) const { return GetRootDirectory() + name; }

    /// Makes all the files, then expects each in turn as those before it disappear.
    void ExpectOrder(const std::function<Path()>& find, std::initializer_list<const char*> names) {
        for (const char* name : names)
            Testing::WriteFile(InSkin(name), "");
        for (const char* name : names) {
            EXPECT_EQ(find().value_or("").View(), InSkin(name));
            std::filesystem::remove(InSkin(name));
            EXPECT_EQ(find().value_or("").View(), InSkin(name)) << "the cache holds until it is cleared";
            ClearFileCache();
        }
        EXPECT_FALSE(find());
    }

    Testing::CTemporaryFolder folder;
};

TEST_F(SkinFiles, StateImagesFallBackInOrder) {
    const CNamedAttributes attributes{{"image", "knob.png"}, {"image_hover", "lit.png"}};
    ExpectOrder(
        [&] {
            // lit.png is named by image_hover, so it stands in for knob_hover.png and also takes
            // the _pushed suffix first.
            return FindStateFile(attributes, {"image", "_hover", "_pushed"});
        },
        {"lit_pushed.png", "knob_hover_pushed.png", "lit.png", "knob_hover.png", "knob.png"});
    EXPECT_EQ(FindStateFile(attributes, {"image", "_hover"})->View(), InSkin("lit.png"))
        << "named outright, so it need not exist";
}

TEST_F(SkinFiles, MasksFallBackInOrder) {
    const CNamedAttributes attributes{{"image", "knob.png"}, {"image_mask", "shape.png"}};
    ExpectOrder(
        [&] {
            return FindStateFileWithSuffix(attributes, {"image", "_hover"}, {"_mouse", "_mask"});
        },
        {"knob_hover_mouse_mask.png", "knob_hover_mask.png", "knob_mouse_mask.png", "shape.png", "knob_mask.png"});
    EXPECT_EQ(FindStateFileWithSuffix(attributes, {"image"}, {"_mask"})->View(), InSkin("shape.png"));
}

TEST_F(SkinFiles, ASuffixGoesBeforeTheExtensionOfTheFileNameOnly) {
    const CNamedAttributes attributes{{"font", "a\\b.c.ttf"}, {"font_bold", "/fonts//bold.ttf"}, {"bare", "knob"}};
    // A path that starts with a slash is not put under the skin's root. Without a file of its own,
    // the italic font gets _i before .ttf, and with no such suffix given there is no result.
    EXPECT_STREQ(*GetSkinFileAttribute(attributes, "font", "_bold", "_b"), "/fonts/bold.ttf");
    EXPECT_EQ(GetSkinFileAttribute(attributes, "font", "_italic", "_i")->View(), InSkin("a/b.c_i.ttf"));
    EXPECT_EQ(GetSkinFileAttribute(attributes, "bare", "_hover", "_hover")->View(), InSkin("knob"));
    EXPECT_FALSE(GetSkinFileAttribute(attributes, "font", "_italic"));
}

} // namespace
} // namespace Quarx::AppEngine
