/*
 * Runs scripts that skins load from files, using a real folder because script paths are relative
 * to the model file. A test writes the script and the model, loads them, and then sets a parameter
 * whose change handler calls into the script. It checks the effect in other parameters, in the log
 * or on disk. Two tests walk through several places where a skin can lie and check which of them
 * let its scripts write files.
 */
#include "foundation/system/ConfinedFile.h"
#include "platform/system/Clock.h"
#include "platform/system/UserFolders.h"
#include "tests/SkinEngine/model/TestModel.h"
#include "tests/support/main/TestFiles.h"
#include "tests/support/plugin/PluginFolders.h"

#include <filesystem>

namespace Quarx::Testing {
namespace {

using namespace AppEngine;

struct ScriptElement : testing::Test, CTestModel {
    // Puts the model beside the scripts written earlier, so a plain file name in src finds them.
    // Each call overwrites the previous model file.
    bool LoadFile(const std::string& elements) {
        return factory.ParseModel(folder.Write("model.xml", "<MODEL>" + elements + "</MODEL>").c_str());
    }

    CTemporaryFolder folder;
};

// The handler passes the new value to the function, which writes 2 * 3 = 6. The output parameter
// is not exposed, so the script element names it in requires.
TEST_F(ScriptElement, AParameterRunsAFunctionOfAScriptFile) {
    folder.Write("twice.cxx", "void Follow(double value) { output = 2 * value; }");
    ASSERT_TRUE(LoadFile(R"x(
        <PARAM id="input" max="10" exposed="true" on_value_changed_script="Follow(this);"/>
        <PARAM id="output" max="20"/>
        <SCRIPT src="twice.cxx" requires="output"/>)x"))
        << testing::PrintToString(Errors());
    Param("input").SetValue(3);
    EXPECT_EQ(Value("output"), 6);

    // Disconnecting must stop the handler: the write of 4 would otherwise make 8.
    model.DisconnectAll();
    Param("input").SetValue(4);
    EXPECT_EQ(Value("output"), 6);
}

// Names between dollar signs are replaced by the attributes of the template, so one file yields
// GetA returning 2 and GetB returning 5. Without the replacement in the function name, the second
// copy would clash with the first. An empty file is accepted.
TEST_F(ScriptElement, OneFileCanBePreprocessedSeveralTimes) {
    folder.Write("constant.cxx", "double Get$NAME$() { return $VALUE$; }");
    folder.Write("empty.cxx", "");
    ASSERT_TRUE(LoadFile(R"x(
        <TEMPLATE id="CONSTANT"><SCRIPT src="constant.cxx" preprocess="true"/></TEMPLATE>
        <CONSTANT NAME="A" VALUE="2"/> <CONSTANT NAME="B" VALUE="5"/> <SCRIPT src="empty.cxx" preprocess="true"/>
        <PARAM id="sum" max="10" exposed="true"/>
        <PARAM id="go" max="1" exposed="true" on_value_changed_script="sum = GetA() + GetB();"/>)x"))
        << testing::PrintToString(Errors());
    Param("go").SetValue(1);
    EXPECT_EQ(Value("sum"), 7);
}

TEST_F(ScriptElement, AFileThatCannotBeReadOrCompiledFailsTheLoad) {
    folder.Write("folder/broken.cxx", "void Oops( {");
    // The first path does not exist and the second is a folder, which fails at a later stage and
    // so gives another message.
    EXPECT_FALSE(LoadFile(R"(<SCRIPT src="missing.cxx" preprocess="true"/><SCRIPT src="folder" preprocess="true"/>)"));
    const Texts errors = Errors();
    // At least two, since further messages may follow; stopping here also protects the indexing
    // below.
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Failed to open file '" + folder.Path("missing.cxx") + "'");
    EXPECT_EQ(errors[1], "Failed to load file '" + folder.Path("folder") + "'");

    // Removes what the failed load left, so that the next failure comes from the syntax error
    // alone.
    model.Clear();
    EXPECT_FALSE(LoadFile(R"(<SCRIPT src="folder/broken.cxx"/>)"));
}

// An event's script runs with no log of its own, long after the skin was built.
TEST_F(ScriptElement, ARunThatPassesABoundStopsThereWithAMessageInTheSkinsLog) {
    const Platform::CManualClock clock; // so that a slow machine does not pass the time budget first
    // The messages quote line and column, so the line breaks and indentation in this text are part
    // of the expected result. Doubling one character reaches 16 MiB exactly after 24 rounds, and
    // the next round is refused.
    folder.Write("bounded.cxx", "void Recurse() {\n    Recurse();\n}\n"
                                "void Grow() {\n    string text = \"x\";\n    while (true) text += text;\n}");
    ASSERT_TRUE(LoadFile(R"x(
        <PARAM id="deep" max="10" exposed="true" on_value_changed_script="Recurse();"/>
        <PARAM id="long" max="10" exposed="true" on_value_changed_script="Grow();"/>
        <SCRIPT src="bounded.cxx"/>)x"))
        << testing::PrintToString(Errors());
    const std::string file = folder.Path("bounded.cxx");
    Param("deep").SetValue(1);
    Param("long").SetValue(1);
    // Running it again after both failures shows that the engine is still usable and reports the
    // same bound afresh.
    Param("deep").SetValue(2);
    const std::string deep =
        "Error: Script aborted: calls are nested more than 10000 deep in " + file + "(3:2), within void Recurse()";
    EXPECT_EQ(Errors(), (Texts{deep, "Exception: The result would be longer than 16 MiB in " + file + "(6:18)", deep}));
}

// The skin's one second, on the running clock.
TEST_F(ScriptElement, ADestructorThatNeverEndsDoesNotHoldUpTheUnload) {
    // The object is held by a global variable, so its destructor runs when the script is unloaded
    // and not before.
    folder.Write("stubborn.cxx", "class Stubborn {\n    ~Stubborn() {\n        while (true) {}\n    }\n}\n"
                                 "Stubborn@ kept = Stubborn();");
    ASSERT_TRUE(LoadFile(R"(<SCRIPT src="stubborn.cxx"/>)")) << testing::PrintToString(Errors());
    // Nothing is compared afterwards: the test passes if this call returns at all.
    model.DisconnectAll();
}

// A skin that the user keeps among their files may keep files of its own; the product's files stay as they are, and
// a skin from elsewhere writes nothing.
TEST_F(ScriptElement, ScriptsWriteFilesOnlyInTheirSkinsFolderAmongTheUsersFiles) {
    const CPluginFolders folders;
    const std::string product = folders.Root().Path("data/");
    const std::string factoryModel = "int kept = 0;\n";
    // Stands for a script that ships with the product; a line appended to it would show in the
    // comparison below.
    WriteFile(product + "Model/slots.as", factoryModel);
    // Opens for appending, so a write that got through would create a missing file or lengthen an
    // existing one.
    const std::string script = "void Add(const string &in name) {\n    file f;\n    f.open(name, \"a\");\n"
                               "    f.writeString(\"int planted = 1;\\n\");\n    f.close();\n}";
    // The quotes of the script's string are written as entities because the call stands inside an
    // XML attribute.
    const std::string skinModel = R"x(<MODEL>
        <PARAM id="inside" max="10" exposed="true" on_value_changed_script="Add(&quot;kept.txt&quot;);"/>
        <PARAM id="outside" max="10" exposed="true" on_value_changed_script="Add(&quot;../escaped.txt&quot;);"/>
        <PARAM id="product" max="10" exposed="true" on_value_changed_script="Add(&quot;)x" +
                                  product + R"x(Model/slots.as&quot;);"/>
        <SCRIPT src="files.cxx"/></MODEL>)x";
    const std::string users = Platform::GetUserFolder(Platform::EUserFolder::kDocuments) + "/Skins/Hostile/";
    const std::string factorySkin = product + "Skins/default/";
    const std::string elsewhere = folder.Path("Downloads/Hostile/");
    // The same skin is placed in three locations, so the location alone decides whether its own
    // file may appear.
    const struct {
        std::string skin;
        bool keepsFiles;
    } cases[] = {{users, true}, {factorySkin, false}, {elsewhere, false}};
    for (const auto& [skin, keepsFiles] : cases) {
        // Drops the previous skin and its messages, so that the errors checked below come from
        // this location.
        model.Clear();
        log.Clear();
        WriteFile(skin + "files.cxx", script);
        WriteFile(skin + "model.xml", skinModel);
        ASSERT_TRUE(factory.ParseModel((skin + "model.xml").c_str())) << testing::PrintToString(Errors());
        for (const char* id : {"inside", "outside", "product"})
            Param(id).SetValue(1);
        EXPECT_EQ(std::filesystem::exists(skin + "kept.txt"), keepsFiles) << skin;
        // One step above the skin's folder is refused even where the skin may keep files.
        EXPECT_FALSE(std::filesystem::exists(skin + "../escaped.txt")) << skin;
        EXPECT_EQ(ReadFile(product + "Model/slots.as"), factoryModel) << skin;
        EXPECT_THAT(Errors(), testing::Contains(testing::StartsWith("Exception: Cannot ")));
        EXPECT_THAT(Errors(), testing::Contains(testing::StartsWith("Exception: Cannot write '" + product +
                                                                    "Model/slots.as': scripts write only in their "
                                                                    "own skin's folder")));
        model.DisconnectAll();
    }
}

// The plug-in marks the folders that its user's skins and presets share; a skin that lies loose in one of them, or
// whose folder holds one, has no folder of its own and writes nothing, not even by a link to its folder.
TEST_F(ScriptElement, ASkinWithoutAFolderOfItsOwnWritesNothing) {
    const CPluginFolders folders;
    const std::string documents = Platform::GetUserFolder(Platform::EUserFolder::kDocuments) + "/";
    const std::string product = documents + "Maker/Product/";
    const std::string skins = product + "Skins/";
    for (const std::string& shared : {product, skins, product + "Presets/"}) {
        std::filesystem::create_directories(shared);
        // The mark is what tells a folder shared by many skins from one that belongs to a single
        // skin.
        System::MarkSharedFolder(shared.c_str());
    }
    const std::string otherSkin = skins + "Other/skin.xml";
    WriteFile(otherSkin, "<SKIN/>");
    // A link inside the skins folder that leads back to it, and below one from outside to the
    // product's folder. Rules that looked at the path as written would take both for ordinary
    // folders.
    std::filesystem::create_directory_symlink(skins, skins + "Linked");
    std::filesystem::create_directory_symlink(product, documents + "Shortcut");
    const std::string script = "void Add(const string &in name) {\n    file f;\n    f.open(name, \"a\");\n"
                               "    f.writeString(\"planted\");\n    f.close();\n}";
    const std::string skinModel = R"x(<MODEL>
        <PARAM id="own" max="10" exposed="true" on_value_changed_script="Add(&quot;kept.txt&quot;);"/>
        <PARAM id="other" max="10" exposed="true" on_value_changed_script="Add(&quot;)x" +
                                  otherSkin + R"x(&quot;);"/>
        <SCRIPT src="files.cxx"/></MODEL>)x";
    // "Mine/" and "Yours/" are folders of their own, the latter also when reached through the
    // shortcut. The others either are a shared folder, by name or by link, or hold one, as the
    // documents folder does.
    const struct {
        std::string skin;
        bool writes;
    } cases[] = {{skins + "Mine/", true}, {documents + "Shortcut/Skins/Yours/", true},
                 {skins, false},          {skins + "Linked/", false},
                 {product, false},        {documents + "Shortcut/Skins/", false},
                 {documents, false},      {documents + "Maker/", false}};
    for (const auto& [skin, writes] : cases) {
        model.Clear();
        log.Clear();
        WriteFile(skin + "files.cxx", script);
        WriteFile(skin + "model.xml", skinModel);
        ASSERT_TRUE(factory.ParseModel((skin + "model.xml").c_str())) << testing::PrintToString(Errors());
        for (const char* id : {"own", "other"})
            Param(id).SetValue(1);
        EXPECT_EQ(std::filesystem::exists(skin + "kept.txt"), writes) << skin;
        EXPECT_EQ(ReadFile(otherSkin), "<SKIN/>") << skin;
        // The flag serves as the count: no message about the file where writing is allowed, and
        // exactly one where it is not.
        EXPECT_THAT(Errors(), testing::Contains(testing::HasSubstr("Cannot write 'kept.txt'")).Times(!writes)) << skin;
        // Another skin's file is refused in each location, even for a skin that may write in its
        // own folder.
        EXPECT_THAT(Errors(), testing::Contains(testing::HasSubstr("'" + otherSkin + "'"))) << skin;
        model.DisconnectAll();
    }
}

TEST_F(ScriptElement, WithoutAnEngineScriptsAreSkippedButInAnItemTheyFail) {
    // Without an engine the load still succeeds: the script element leaves a warning and the
    // meaningless handler is not compiled.
    factory.SetScriptEngineFactory(nullptr);
    EXPECT_TRUE(Load(R"(<SCRIPT src="any.cxx"/><PARAM id="p" on_value_changed_script="nonsense"/>)"));

    CSkinModel item(&timers, &invoker);
    // The fourth argument names the outer model, which makes this the load of an item in a
    // collection. There a script element is an error for the load, although it is logged as a
    // warning.
    EXPECT_FALSE(CSkinModelFactory(&log, parser, item, &model).ParseModelText("<MODEL><SCRIPT src='a'/></MODEL>"));
    EXPECT_EQ(Warnings(), (Texts{"SCRIPT: current engine does not supports scripts.",
                                 "cannot use SCRIPT tag inside of a collection."}));
}

} // namespace
} // namespace Quarx::Testing
