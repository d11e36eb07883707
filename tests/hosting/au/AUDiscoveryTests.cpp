/*
 * Checks the listing of the Audio Units in a bundle and the opening of one unit by its identity.
 * The listing takes a bundle path and answers names and identities, while opening takes a type and
 * subtype and answers an adapter with its product info. Both depend on the units being installed
 * in a components folder, so tests that open units, or write a further bundle there, call
 * InstallTestUnits first. Failure is an empty list or a null pointer.
 */
#include "hosting/au/AUDiscovery.h"
#include "tests/hosting/au/bundles/TestBundles.h"
#include "tests/support/main/TestFiles.h"

#include <gtest/gtest.h>

namespace Quarx::Audio::AUHost {
namespace {

using namespace Testing::AU;

std::vector<std::string> ListNames(const std::string& bundle) {
    std::vector<std::string> names;
    for (const CAUPluginEntry& entry : EnumerateAUBundle(bundle.c_str()))
        names.emplace_back(entry.name.c_str());
    return names;
}

TEST(AUDiscovery, ListsTheInstalledUnitsOfTheAcceptedTypesByNameInResourceOrder) {
    const std::vector<CAUPluginEntry> entries = EnumerateAUBundle(InstallTestUnits().c_str());
    const std::vector<std::string> expected = {"Gain", "Bypass", "Generator",  "Stereo", "Refuser",
                                               "Two",  "Carbon", "Test Units", "Lead",   "Echo"};
    // The sizes must agree before the loop, which indexes both lists, and before the first two
    // entries are read.
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t index = 0; index < entries.size(); ++index)
        EXPECT_STREQ(entries[index].name.c_str(), expected[index].c_str()) << index;
    EXPECT_EQ(entries[0].identity, Identify(kAudioUnitType_Effect, kGainUnit));
    EXPECT_EQ(entries[1].identity, Identify(kAudioUnitType_MusicDevice, kBypassUnit));
}

TEST(AUDiscovery, ListsNothingForBundlesThatItCannotReadOrUnitsThatAreNotInstalled) {
    // A null path, an empty one and one that does not exist are all answered by an empty list.
    EXPECT_TRUE(EnumerateAUBundle(nullptr).empty());
    EXPECT_TRUE(EnumerateAUBundle("").empty());
    EXPECT_TRUE(EnumerateAUBundle("/nowhere/Missing.component").empty());

    // Outside the components folders its units are not registered.
    const Testing::CTemporaryFolder folder;
    const std::string elsewhere =
        WriteBundle(folder.Path(), "Stray", {{kAudioUnitType_Effect, MakeCode("stry"), "X"}}, nullptr);
    EXPECT_TRUE(ListNames(elsewhere).empty());
}

TEST(AUDiscovery, NamesAnEntryAfterTheBundleFileWithoutADescription) {
    InstallTestUnits();
    // The description has a maker but nothing after the colon, so the listing falls back to the
    // bundle's file name.
    const std::string bundle = WriteBundle(GetUserComponentsFolder(), "Undescribed",
                                           {{kAudioUnitType_Effect, MakeCode("undn"), "Maker: "}}, nullptr);
    EXPECT_EQ(ListNames(bundle), std::vector<std::string>{"Undescribed"});
}

// A bundle's resource may give the name in another encoding than UTF-8: each byte that begins no character is U+FFFD.
TEST(AUDiscovery, NamesAnEntryInUTF8WhateverItsResourceHolds) {
    InstallTestUnits();
    // E9 would begin a three-byte character but is followed by a space, and C3 lacks its second
    // byte at the end of the string. Each becomes EF BF BD, and the space between them is kept.
    const std::string bundle = WriteBundle(GetUserComponentsFolder(), "Latin",
                                           {{kAudioUnitType_Effect, MakeCode("latn"), "Maker: Caf\xE9 \xC3"}}, nullptr);
    EXPECT_EQ(ListNames(bundle), std::vector<std::string>{"Caf\xEF\xBF\xBD \xEF\xBF\xBD"});
}

// The text before the colon becomes the manufacturer and the rest the name. Without a colon, or
// with one in first place as in ":Lead", the whole text is the name and the manufacturer is empty.
// An empty name stays empty here, unlike in the listing, which uses the file name.
TEST(AUInstantiation, SplitsTheComponentNameIntoProductAndManufacturer) {
    InstallTestUnits();
    const struct {
        OSType type;
        OSType subtype;
        const char* name;
        const char* manufacturer;
        int category;
    } cases[] = {
        {kAudioUnitType_MIDIProcessor, MakeCode("echo"), "Echo", "Maker", 9},
        {kAudioUnitType_Generator, kGeneratorUnit, "Generator", "", 8},
        {kAudioUnitType_Effect, MakeCode("lead"), ":Lead", "", 2},
        {kAudioUnitType_Panner, MakeCode("pann"), "", "Maker", 10},
        {kAudioUnitType_MusicDevice, kBypassUnit, "Bypass", "Qtst", 7},
        {kAudioUnitType_Output, MakeCode("xout"), "Output", "Qtst", 11},
    };
    for (const auto& [type, subtype, name, manufacturer, category] : cases) {
        const std::unique_ptr<CAUPluginAdapter> plugin = InstantiateAUPlugin(Identify(type, subtype));
        // Stops the whole test on a null adapter, since the lines below dereference it.
        ASSERT_TRUE(plugin) << name;
        EXPECT_STREQ(plugin->GetProductInfo().GetName(), name);
        EXPECT_STREQ(plugin->GetProductInfo().GetManufacturer(), manufacturer) << name;
        EXPECT_EQ(plugin->GetProductInfo().GetCategory(), category) << name;
    }
}

TEST(AUInstantiation, OpensNothingForAnEmptyOrUnknownIdentity) {
    InstallTestUnits();
    EXPECT_FALSE(InstantiateAUPlugin({}));
    EXPECT_FALSE(InstantiateAUPlugin(Identify(kAudioUnitType_Effect, MakeCode("none"))));
}

} // namespace
} // namespace Quarx::Audio::AUHost
