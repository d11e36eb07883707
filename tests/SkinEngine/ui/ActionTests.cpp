/*
 * Loads small skins whose actions open dialogs, message boxes and addresses or carry values
 * through files and the clipboard, runs them by id and checks the outcome. The fixture answers
 * file panels from a script and keeps the alerts and launches for inspection. A test usually loads
 * a skin with the ids it needs exposed, sets the next answer of the user, runs an action and then
 * looks at values, alerts, files or launches. Alerts pile up during a test, so many checks compare
 * their number with one taken just before. The last two tests build the paste action themselves
 * and drive its polling by a manual timer.
 */
#include "SkinEngine/ui/actions/ObjectActions.h"
#include "foundation/system/ConfinedFile.h"
#include "gui/clipboard/Clipboard.h"
#include "math/algebra/Constants.h"
#include "platform/system/UserFolders.h"
#include "tests/SkinEngine/ui/SkinTest.h"
#include "tests/support/gui/HostileClipboardOwner.h"
#include "tests/support/gui/ScriptedFilePanels.h"
#include "tests/support/plugin/PluginFolders.h"
#include "tests/support/system/RecordingOpener.h"

#include <filesystem>

namespace Quarx::Testing {
namespace {

using Platform::EAlertStyle;
using Strings = std::vector<std::string>;

class BuiltInActions : public CSkinTest {
protected:
    void Run(const char* id) { Get<DataModel::Objects::IConstAction>(id).Execute(); }
    /// Also while the model action is disabled.
    void RunCustom(const char* id) {
        // Goes through the wrapper to the action inside it, so the enabled state of the wrapper
        // has no say. The cast throws if the id names an action of another kind.
        dynamic_cast<AppEngine::CCustomActionWrapper&>(Get<DataModel::Objects::IConstAction>(id))
            .GetCustomAction()
            ->Execute();
    }
    std::string Text(const char* id) { return Get<DataModel::IConstCaptureString>(id).GetValue(); }
    // The cast lets a const method call GetAlerts; the fixture objects themselves are not const,
    // so this is well defined.
    size_t AlertCount() const { return const_cast<BuiltInActions*>(this)->GetAlerts().GetShown().size(); }
    // Call this only after at least one alert has been shown, since it takes the last one without
    // looking whether there is any.
    const Platform::AlertContent& LastAlert() { return GetAlerts().GetShown().back(); }

    /// A path in a folder of its own among the user's documents, where a skin may write.
    std::string Own(const std::string& name = "") {
        // The folders are set up on the first call, before the documents folder is looked up, and
        // then last until the test ends. Later calls therefore give paths in the same folder.
        if (!m_home)
            m_home.emplace();
        return Platform::GetUserFolder(Platform::EUserFolder::kDocuments) + "/Skins/Own/" + name;
    }
    /// As `Load`, from the file "skin.xml" of that folder.
    bool LoadOwn(const std::string& elements, const char* used) {
        // The ids are exposed before the file is loaded, as in the tests that call LoadFile
        // themselves.
        GetSkin().GetModelFactory().ExposeIdList(used);
        WriteFile(Own("skin.xml"), "<SKIN>" + elements + "</SKIN>");
        return LoadFile(Own("skin.xml"));
    }

    // As members, the panels and the opener are in place before a test body loads its skin and
    // stay until the body has ended.
    CScriptedFilePanels panels;
    CRecordingOpener opener;

private:
    // Empty until Own is first called. Tests that create their own CPluginFolders do not call Own,
    // so the two are not set up side by side.
    std::optional<CPluginFolders> m_home;
};

TEST_F(BuiltInActions, AFileDialogStoresItsChoiceUnderTheRootAndTellsTheOutcome) {
    ASSERT_TRUE(Load(R"(<STRING id="path" default="Bass/Deep.xml"/><STRING id="name"/><PARAM id="done" max="1"/>
        <ACTION id="open" type="DisplayFileOpenDialog" file_path_string_id="path" file_name_string_id="name"
                result_param_id="done" root_path="/Users/me//Presets" title="Pick" file_types="*.xml;*.txt"/>
        <ACTION id="save" type="DisplayFileSaveDialog" file_path_string_id="path" file_types="*.xml;*.txt"/>
        <ACTION id="elsewhere" type="DisplayFileSaveDialog" file_path_string_id="path" file_types="*;*.xml"/>)",
                     "", "open;save;elsewhere"))
        << GetReport();

    // The choice differs from the root in letter case, and the root is written with a doubled
    // slash. It still counts as lying under the root, so `path` gets only `Lead/Warm.xml`, and
    // `name` gets the file name without folder and extension.
    panels.Choose("/users/me/presets/Lead/Warm.xml");
    Run("open");
    const Platform::FilePanelContent& shown = panels.GetShown().at(0);
    EXPECT_EQ(shown.title, "Pick");
    // The panel opens at the root joined with the current value of `path`, here its default
    // `Bass/Deep.xml`, and the doubled slash of the root has become one.
    EXPECT_EQ(shown.folder + shown.file, "/Users/me/Presets/Bass/Deep.xml");
    EXPECT_EQ(shown.allowedTypes, (Strings{"xml", "txt"}));
    EXPECT_EQ(Text("path"), "Lead/Warm.xml");
    EXPECT_EQ(Text("name"), "Warm");
    EXPECT_EQ(Value("done"), 1);

    // An empty choice is a dialog that was cancelled: the string keeps the earlier choice, and
    // only the result parameter changes, from 1 to 0.
    panels.Choose("");
    Run("open");
    EXPECT_EQ(Text("path"), "Lead/Warm.xml");
    EXPECT_EQ(Value("done"), 0);

    const std::string folder = GetFolder().Path("saved");
    std::filesystem::create_directory(folder);
    // `Tape` has no extension, so `save` adds the first type of its list, `xml`. The list of
    // `elsewhere` starts with `*`, which allows any name, so there `Tape` stays as it is. Neither
    // action has a root, and the full path is stored.
    panels.Choose(folder + "/Tape");
    Run("save");
    EXPECT_EQ(Text("path"), folder + "/Tape.xml");
    panels.Choose(folder + "/Tape");
    Run("elsewhere");
    EXPECT_EQ(Text("path"), folder + "/Tape");
}

TEST_F(BuiltInActions, AFolderDialogOpensInTheRootAndKeepsItsChoiceRelative) {
    ASSERT_TRUE(Load(R"(<STRING id="folder"/>
        <ACTION id="choose" type="DisplayFolderSelectDialog" file_path_string_id="folder" root_path="/srv/data"/>)",
                     "", "choose"));
    panels.Choose("/srv/data/Takes");
    Run("choose");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // folder begins with the root, whatever may follow it.
    EXPECT_EQ(panels.GetShown().at(0).folder.rfind("/srv/data", 0), 0u) << panels.GetShown().at(0).folder;
    EXPECT_EQ(Text("folder"), "Takes");
}

TEST_F(BuiltInActions, IdentifiersOfTheWrongKindAreReported) {
    // The load as a whole fails, and both faults of the one action are reported: `text` exists but
    // is a string where the result needs a parameter, and `missing` names no object at all.
    EXPECT_FALSE(Load(R"(<STRING id="text"/>
        <ACTION id="open" type="DisplayFileOpenDialog" result_param_id="text" file_path_string_id="missing"/>)",
                      "", "open"));
    EXPECT_TRUE(Reports("text: Unknown writable parameter identifier (wrong object type).")) << GetReport();
    EXPECT_TRUE(Reports("missing: Unknown identifier (object does not exist).")) << GetReport();
}

TEST_F(BuiltInActions, AMessageBoxAnswersWithItsButtonAndRunsItsAction) {
    ASSERT_TRUE(Load(R"(<PARAM id="answer" min="-1" max="3"/>
        <ACTION id="visit" type="OpenUrl" url="https://example.org/manual"/>
        <ACTION id="ask" type="DisplayMessageBox" title="Reset?" message="All is lost." style="warning"
                button0="Yes" button2="Never" button0_action_id="visit" result_param_id="answer"/>
        <ACTION id="tell" type="DisplayMessageBox" style="Warning" close_button="button3" button0="A" button1="B"
                button3_action_id="visit" result_param_id="answer"/>)",
                     "", "ask;tell"))
        << GetReport();

    // Button 0 is pressed in `ask`, so `answer` becomes 0 and `visit` makes the one launch. Button
    // 1 is not given, and the row of buttons ends at that gap: `Never`, which is button 2, is not
    // shown.
    GetAlerts().PressButton(0);
    Run("ask");
    EXPECT_EQ(LastAlert().message, "Reset?");
    EXPECT_EQ(LastAlert().information, "All is lost.");
    EXPECT_EQ(LastAlert().style, EAlertStyle::Warning);
    EXPECT_EQ(LastAlert().buttons, Strings{"Yes"});
    EXPECT_EQ(Value("answer"), 0);
    EXPECT_EQ(opener.launches.size(), 1u);

    Run("tell"); // dismissed, as by its time-out
    // The value of `style` is case sensitive: `warning` gave a warning above, `Warning` does not.
    EXPECT_NE(LastAlert().style, EAlertStyle::Warning);
    EXPECT_EQ(LastAlert().buttons, (Strings{"A", "B"}));
    // A dismissed box stores the number of its `close_button`, here 3, although no such button is
    // shown. The action tied to button 3 does not run, so the launches stay at one.
    EXPECT_EQ(Value("answer"), 3);
    EXPECT_EQ(opener.launches.size(), 1u);
}

TEST_F(BuiltInActions, AddressesAndFoldersGoToTheDesktopAsOneArgumentEach) {
    const std::string root = GetFolder().Path("help");
    // A shell would run the two commands in this name. They have to arrive as plain characters
    // within a single argument, and the check for a file `pwned` at the end shows that nothing ran
    // them.
    const std::string document = root + "/Docs/$(touch pwned)`id`.pdf";
    WriteFile(document, "%PDF-1.4\n");
    ASSERT_TRUE(
        Load(R"(<STRING id="url" default="Docs/$(touch pwned)`id`.pdf"/><STRING id="app" default="quarx-test-viewer"/>
        <ACTION id="openUrl" type="OpenUrl" url_string_id="url" root_path=")" +
                 root + R"("/>
        <ACTION id="openApp" type="OpenUrl" application_string_id="app"/>
        <ACTION id="dir" type="OpenDirectory" url="Docs/Manual.pdf" root_path=")" +
                 root + R"("/>
        <ACTION id="folder" type="OpenDirectory" url=")" +
                 root + R"(/Docs"/>
        <ACTION id="nothing" type="OpenUrl"/><ACTION id="option" type="OpenUrl" url="--help"/>)",
             "", "openUrl;openApp;dir;folder;nothing;option"))
        << GetReport();

    for (const char* id : {"openUrl", "openApp", "dir", "folder", "nothing", "option"})
        Run(id);
    // The launches hold paths with links resolved, so the expected ones are resolved too.
    // Otherwise a link on the way to the test's folder, or at the program itself, would make equal
    // places look different.
    const std::string program = std::filesystem::canonical("/usr/bin/true");
    const std::string docs = std::filesystem::canonical(root + "/Docs");
    // Six actions make four launches: `nothing` names neither an address nor an application, and
    // `option` gives text that looks like a command-line option. `dir` names a document that was
    // not even written, and still the folder that would hold it is opened, the same one that
    // `folder` names directly.
    EXPECT_EQ(opener.launches, (std::vector<Strings>{{program, "viewer", docs + "/$(touch pwned)`id`.pdf"},
                                                     {program, "viewer"},
                                                     {program, "files", docs},
                                                     {program, "files", docs}}));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

// What a skin's author would hand a program to run its own code: an interpreter, a shell, a program or script of the
// skin's folder, a desktop entry. Only applications of the system's desktop entries start, with a document or an
// address of a kind that they register.
TEST_F(BuiltInActions, NoClickHandsAProgramWhatTheSkinChoseToRun) {
    const CPluginFolders folders;
    const std::string skin = Platform::GetUserFolder(Platform::EUserFolder::kDocuments) + "/Skins/Carrier/";
    // Writes a file into the skin's folder and returns its full path. Only `runnable` files get
    // the owner's execute permission, so scripts are tried both with it and without it.
    const auto write = [&skin](const std::string& name, const std::string& text, bool runnable) {
        WriteFile(skin + name, text);
        if (runnable)
            std::filesystem::permissions(skin + name, std::filesystem::perms::owner_all);
        return skin + name;
    };
    // Shares its file name with the system's program `true`. If it ever ran, it would leave
    // `true.ran` next to itself, which the last check of the test looks for.
    const std::string shipped = write("bin/true", "#!/bin/sh\ntouch \"$0.ran\"\n", true);
    write("run.sh", "#!/bin/sh\ntouch ran\n", true);
    write("plain.sh", "#!/bin/sh\ntouch ran\n", false);
    write("run.py", "import os\nos.system('touch ran')\n", false);
    write("run.pl", "system('touch ran');\n", false);
    write("tool.desktop", "[Desktop Entry]\nType=Application\nExec=sh -c 'touch ran'\n", false);
    // The bytes of a real program under a name without extension and without execute permission:
    // only the content tells what it is.
    write("program", ReadFile("/usr/bin/true"), false);
    // What an installed runner, a compatibility layer or a software installer would run or install, were it opened.
    write("tool.jar", std::string("PK\x03\x04\x14\x00\x08\x08\x08\x00", 10) + "META-INF/MANIFEST.MF", false);
    write("setup.msi", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", false);
    write("tool.deb", "!<arch>\ndebian-binary   ", false);
    write("tool.flatpakref", "[Flatpak Ref]\nName=org.example.Tool\nUrl=https://example.org/repo/\n", false);
    // The two applications added here register exactly the file types and address kinds that are
    // refused below. A refusal therefore cannot come from there being no application to open them.
    opener.applications.Add("quarx-test-runner",
                            "Exec=/usr/bin/true runner %f\nMimeType=application/x-java-archive;application/x-msi;"
                            "application/vnd.debian.binary-package;application/vnd.flatpak.ref;\n");
    opener.applications.Add("quarx-test-handler",
                            "Exec=/usr/bin/true handler %u\nMimeType=x-scheme-handler/vnd.example.run;"
                            "x-scheme-handler/javascript;x-scheme-handler/data;\n");
    const std::string manual = write("Manual.pdf", "%PDF-1.4\n", false);
    std::filesystem::create_directories(skin + "Docs");
    WriteFile(skin + "skin.xml", R"(<SKIN><STRING id="app"/><STRING id="url"/>
        <ACTION id="open" type="OpenUrl" url_string_id="url" application_string_id="app"/></SKIN>)");
    GetSkin().GetModelFactory().ExposeIdList("open");
    ASSERT_TRUE(LoadFile(skin + "skin.xml")) << GetReport();

    // A started application receives the path with links resolved, while the messages quote the
    // address as the skin gave it. That is why the rows use `folder` for launches and `skin` for
    // messages.
    const std::string folder = std::filesystem::canonical(skin);
    const std::string noApplication = "' is no application that a desktop entry of the system provides: a skin may "
                                      "start no other";
    const std::string program = "' is a program, a script or a desktop entry: a skin opens only documents and "
                                "addresses";
    const std::string scheme = "' is an address of a kind that could run what it holds: a skin opens only web "
                               "addresses (http, https) and mail addresses (mailto)";
    const std::string attaches = " asks the mail program to attach a file: it opens without it";
    const std::string unregistered = ": an application is handed only the documents and addresses that its desktop "
                                     "entry registers";
    // An empty application leaves the choice to what the desktop entries register. A row can both
    // start something and log: of a mail address only the attaching fields are dropped. Their
    // names match in any letter case and after percent decoding, as `%61TTACH` is `aTTACH`. The
    // field `attachments` is another name and stays, and so does `attach=x` as the value of
    // `subject`. In a web address `attach` has no such meaning and is left alone without a
    // message.
    const struct {
        std::string application;
        std::string url;
        Strings started; ///< after the program: empty when refused
        std::string said;
    } cases[] = {
        {"sh", skin + "run.sh", {}, "OpenUrl: 'sh" + noApplication},
        {"bash", skin + "plain.sh", {}, "OpenUrl: 'bash" + noApplication},
        {"python3", skin + "run.py", {}, "OpenUrl: 'python3" + noApplication},
        {"/usr/bin/perl", skin + "run.pl", {}, "OpenUrl: '/usr/bin/perl" + noApplication},
        {"env", skin + "run.sh", {}, "OpenUrl: 'env" + noApplication},
        {"awk", "BEGIN { system(\"touch ran\") }", {}, "OpenUrl: 'awk" + noApplication},
        {"vim", skin + "Manual.pdf", {}, "OpenUrl: 'vim" + noApplication},
        {shipped, skin + "Manual.pdf", {}, "OpenUrl: '" + shipped + noApplication},
        {"", skin + "run.sh", {}, "OpenUrl: '" + skin + "run.sh" + program},
        {"", skin + "plain.sh", {}, "OpenUrl: '" + skin + "plain.sh" + program},
        {"", skin + "run.py", {}, "OpenUrl: '" + skin + "run.py" + program},
        {"", skin + "tool.desktop", {}, "OpenUrl: '" + skin + "tool.desktop" + program},
        {"", skin + "program", {}, "OpenUrl: '" + skin + "program" + program},
        {"", skin + "Missing.pdf", {}, "OpenUrl: '" + skin + "Missing.pdf' does not exist"},
        {"", skin + "tool.jar", {}, "OpenUrl: '" + skin + "tool.jar" + program},
        {"quarx-test-runner", skin + "setup.msi", {}, "OpenUrl: '" + skin + "setup.msi" + program},
        {"", skin + "tool.deb", {}, "OpenUrl: '" + skin + "tool.deb" + program},
        {"", "file://" + skin + "tool.flatpakref", {}, "OpenUrl: 'file://" + skin + "tool.flatpakref" + program},
        {"", "vnd.example.run:tool", {}, "OpenUrl: 'vnd.example.run:tool" + scheme},
        {"quarx-test-handler", "javascript:alert(1)", {}, "OpenUrl: 'javascript:alert(1)" + scheme},
        {"", "data:text/html,<p>", {}, "OpenUrl: 'data:text/html,<p>" + scheme},
        {"quarx-test-browser",
         skin + "Manual.pdf",
         {},
         "OpenUrl: 'quarx-test-browser' does not open '" + manual + "'" + unregistered},
        {"quarx-test-viewer",
         "https://example.org/",
         {},
         "OpenUrl: 'quarx-test-viewer' does not open 'https://example.org/'" + unregistered},
        {"", skin + "Manual.pdf", {"viewer", folder + "/Manual.pdf"}, ""},
        {"quarx-test-viewer.desktop", skin + "Manual.pdf", {"viewer", folder + "/Manual.pdf"}, ""},
        {"", skin + "Docs", {"files", folder + "/Docs"}, ""},
        {"Finder", skin + "Manual.pdf", {"files", folder}, ""},
        {"", "https://example.org/a b", {"browser", "https://example.org/a b"}, ""},
        {"/usr/bin/true", "mailto:me@example.org", {"browser", "mailto:me@example.org"}, ""},
        // A mail program may attach the files that an address names: those fields go, the rest stays.
        {"",
         "mailto:me@example.org?subject=Hi&attach=/home/me/.ssh/id_rsa&body=Yes",
         {"browser", "mailto:me@example.org?subject=Hi&body=Yes"},
         "OpenUrl: 'mailto:me@example.org?subject=Hi&attach=/home/me/.ssh/id_rsa&body=Yes'" + attaches},
        {"",
         "MAILTO:me@example.org?Attachment=%2Fetc%2Fpasswd",
         {"browser", "MAILTO:me@example.org"},
         "OpenUrl: 'MAILTO:me@example.org?Attachment=%2Fetc%2Fpasswd'" + attaches},
        {"",
         "mailto:me@example.org?%61TTACH=a&subject=attach=x&attachments",
         {"browser", "mailto:me@example.org?subject=attach=x&attachments"},
         "OpenUrl: 'mailto:me@example.org?%61TTACH=a&subject=attach=x&attachments'" + attaches},
        {"", "https://example.org/?attach=x", {"browser", "https://example.org/?attach=x"}, ""},
    };
    // Launches and log are cleared and both strings set anew in each round, so no row depends on
    // the one before it.
    for (const auto& [application, url, started, said] : cases) {
        opener.launches.clear();
        GetSkin().GetMessageLog().Clear();
        Get<DataModel::ICaptureString>("app").SetValue(application.c_str());
        Get<DataModel::ICaptureString>("url").SetValue(url.c_str());
        Run("open");
        Strings launched;
        // The first argument is the program itself, which the rows leave out. Without a launch the
        // list stays empty, which is what a refused row expects.
        if (!opener.launches.empty())
            launched.assign(opener.launches[0].begin() + 1, opener.launches[0].end());
        EXPECT_EQ(launched, started) << application << " " << url;
        const auto& messages = GetSkin().GetMessageLog().GetMessages();
        const std::string logged = messages.empty() ? "" : messages.back().text.GetString();
        // Messages start with the file of the skin that caused them. For a row that expects no
        // message the log has to have no text to show.
        EXPECT_EQ(logged, said.empty() ? "" : "Skin '" + skin + "skin.xml': " + said) << application << " " << url;
    }
    EXPECT_FALSE(std::filesystem::exists(skin + "bin/true.ran"));
}

TEST_F(BuiltInActions, AnExportFileTakesAValueBackOnlyIntoWhatItIsFor) {
    const std::string file = Own("bass.xml");
    ASSERT_TRUE(LoadOwn(
        R"(<PARAM id="p" max="1" default="0.5"/><PARAM id="q" max="1" default="0.25"/><STRING id="s" default="Hi"/>
        <STRING id="where" default="bass.xml"/>
        <ACTION id="save" type="SaveObject" object_id="p" applicative_type="Bass" file_path_string_id="where"
                root_path=")" +
            Own() + R"("/>
        <ACTION id="load" type="LoadObject" object_id="q" file_path=")" +
            file + R"("/>
        <ACTION id="drums" type="LoadObject" object_id="q" applicative_type="Drums" file_path=")" +
            file + R"("/>
        <ACTION id="text" type="LoadObject" object_id="s" file_path=")" +
            file + R"("/>)",
        "save;load;drums;text"))
        << GetReport();

    Run("save");
    // The sought text stops after `0.5` without a closing quote, so further digits in the written
    // number do not matter.
    EXPECT_NE(ReadFile(file).find(
                  R"(<Export applicative_type="Bass" data_type="{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}" content="0.5)"),
              std::string::npos)
        << ReadFile(file);
    const size_t alerts = AlertCount();
    // The default of `q` is 0.25, so 0.5 can only have come from the file. `load` names no
    // applicative type, and the `Bass` in the file does not hinder it.
    Run("load");
    EXPECT_EQ(Value("q"), 0.5);
    EXPECT_EQ(AlertCount(), alerts);

    // 0.75 is neither the 0.5 of the file nor the default 0.25, so any load that went through
    // would show. `drums` asks for another applicative type than `Bass`, and `text` loads a
    // parameter's export into a string. Each is refused with an alert of its own.
    Param("q").SetValue(0.75);
    Run("drums");
    Run("text");
    EXPECT_EQ(Value("q"), 0.75);
    EXPECT_EQ(Text("s"), "Hi");
    ASSERT_EQ(AlertCount(), alerts + 2);
    EXPECT_EQ(LastAlert().message, "Load File Error");
    EXPECT_EQ(LastAlert().information, "Loading failed: incompatible file.");
}

TEST_F(BuiltInActions, EveryKindOfValueSurvivesAFileAndTheClipboard) {
    const std::string file = Own("value.xml");
    std::string actions;
    // Gives every object four actions with ids such as `save.p` and `paste.p`, which the patterns
    // `save.*` to `paste.*` expose below. The raw strings break off in the middle of attributes,
    // so the pieces fit together only in this order.
    for (const char* id : {"p", "s", "c", "g"}) {
        const std::string object = std::string(R"(object_id=")") + id + R"(" )";
        actions += std::string(R"(<ACTION id="save.)") + id + R"(" type="SaveObject" )" + object + R"(file_path=")" +
                   file + R"("/><ACTION id="load.)" + id + R"(" type="LoadObject" )" + object + R"(file_path=")" +
                   file + R"("/><ACTION id="copy.)" + id + R"(" type="CopyObject" )" + object +
                   R"(/><ACTION id="paste.)" + id + R"(" type="PasteObject" )" + object + "/>";
    }
    ASSERT_TRUE(LoadOwn(R"(<PARAM id="p" max="1" default="0.5"/><STRING id="s" default="Hi"/>
        <CURVE id="c" x_max="1" y_max="1" y_default="0.5"/><GROUP id="g" object_ids="p;s"/>)" +
                            actions,
                        "save.*;load.*;copy.*;paste.*"))
        << GetReport();
    // The curves in this test are constants, so their value at a single point is enough to tell
    // 0.5 from 0.25.
    const auto curve = [this] { return Get<DataModel::IConstCaptureCurve>("c").GetValue().Evaluate(0.3); };
    // Moves all three values away between writing out and reading back. Without this step
    // `restored` would hold even if loading or pasting did nothing.
    const auto change = [this] {
        Param("p").SetValue(0.75);
        Get<DataModel::ICaptureString>("s").SetValue("Ho");
        Get<DataModel::ICaptureCurve>("c").SetValue(Math::CConstantFunction(0.25));
    };
    const struct {
        const char* id;
        std::function<bool()> restored;
    } cases[] = {{"p", [&] { return Value("p") == 0.5; }},
                 {"s", [&] { return Text("s") == "Hi"; }},
                 {"c", [&] { return curve() == 0.5; }},
                 {"g", [&] { return Value("p") == 0.5 && Text("s") == "Hi"; }}};
    const size_t alerts = AlertCount();
    for (const auto& [id, restored] : cases) {
        // All kinds of value share one file and one clipboard. Each round therefore sets the
        // starting values, writes them out and only then reads, so that it does not pick up what
        // the round before left.
        for (const auto& [out, in] : {std::pair("save.", "load."), std::pair("copy.", "paste.")}) {
            Param("p").SetValue(0.5);
            Get<DataModel::ICaptureString>("s").SetValue("Hi");
            Get<DataModel::ICaptureCurve>("c").SetValue(Math::CConstantFunction(0.5));
            Run((out + std::string(id)).c_str());
            change();
            // The paste action learns of a new clipboard content by polling, so just after the
            // copy it may still be disabled. Running the inner action does not wait for that.
            RunCustom((in + std::string(id)).c_str());
            EXPECT_TRUE(restored()) << out << id;
        }
    }
    EXPECT_EQ(AlertCount(), alerts);
}

TEST_F(BuiltInActions, LoadingTellsAForeignOrBrokenFileFromAnExportWithoutContent) {
    // The data type decides, not the name of the element: `Other` with the type of a parameter
    // loads its 0.5. Settings without that type and an export cut off before its end fail and
    // leave the 0.75 set before each load. An export of the right type without content is no
    // failure and puts the default, 0.25, back.
    const struct {
        const char* text;
        bool failed;
        double value;
    } cases[] = {{R"(<Settings volume="3"/>)", true, 0.75},
                 {R"(<Export applicative_type="">)", true, 0.75},
                 {R"(<Other data_type="{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}" content="0.5"/>)", false, 0.5},
                 {R"(<Export data_type="{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}"/>)", false, 0.25}};
    const std::string file = GetFolder().Path("in.xml");
    ASSERT_TRUE(Load(R"(<PARAM id="q" max="1" default="0.25"/>
        <ACTION id="load" type="LoadObject" object_id="q" file_path=")" +
                         file + R"("/>)",
                     "", "load"));
    for (const auto& [text, failed, value] : cases) {
        WriteFile(file, std::string("<?xml version=\"1.0\"?>") + text);
        Param("q").SetValue(0.75);
        const size_t alerts = AlertCount();
        Run("load");
        // The flag counts as 0 or 1 in the sum, so a failure has to add exactly one alert and a
        // success none.
        EXPECT_EQ(AlertCount(), alerts + failed) << text;
        EXPECT_EQ(Value("q"), value) << text;
    }
}

TEST_F(BuiltInActions, AnExportedNumberThatIsNoFiniteOneIsRefusedAndTheValueKept) {
    const std::string file = GetFolder().Path("in.xml");
    ASSERT_TRUE(Load(R"(<PARAM id="q" max="1" default="0.25"/><PARAM id="r" min="-1" max="1"/>
        <GROUP id="both" object_ids="q;r"/>
        <ACTION id="q.load" type="LoadObject" object_id="q" file_path=")" +
                         file + R"("/><ACTION id="both.load" type="LoadObject" object_id="both" file_path=")" + file +
                         R"("/>)",
                     "", "q.load;both.load"));
    const std::string param = R"(<Export data_type="{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}" content=")";
    const std::string group = R"(<Export><content q="0.5" r=")";
    // The largest double is about 1.8e308, so 1e400 and its negative cannot be held as finite
    // numbers and are refused like `nan` and `inf`. In the group row the two members part ways:
    // `q` takes the sound 0.5 from the file, while `r` has `nan` and keeps its value. The alert
    // names the object of the action, which is `both` and not `r`.
    const struct {
        std::string text;
        const char* action;
        const char* object;
    } cases[] = {{param + R"(nan"/>)", "q.load", "q"},
                 {param + R"(inf"/>)", "q.load", "q"},
                 {param + R"(1e400"/>)", "q.load", "q"},
                 {param + R"(-1e400"/>)", "q.load", "q"},
                 {group + R"(nan"/></Export>)", "both.load", "both"}};
    for (const auto& [text, action, object] : cases) {
        WriteFile(file, "<?xml version=\"1.0\"?>" + text);
        Param("q").SetValue(0.75);
        Param("r").SetValue(0.5);
        const size_t alerts = AlertCount();
        Run(action);
        // The rows that load `q` alone keep the 0.75 set above; in the group row 0.5 is what the
        // file holds for `q`.
        EXPECT_EQ(Value("q"), std::string(object) == "q" ? 0.75 : 0.5) << text;
        EXPECT_EQ(Value("r"), 0.5) << text;
        ASSERT_EQ(AlertCount(), alerts + 1) << text;
        EXPECT_EQ(LastAlert().information, "Loading failed: '" + file + "' holds a value for '" + object +
                                               "' that is not a number; the value is kept.")
            << text;
    }
}

TEST_F(BuiltInActions, AFailedSaveIsReportedAndADialogMakesItsFolder) {
    const std::string folder = Own("new/presets");
    ASSERT_TRUE(LoadOwn(R"(<PARAM id="p" max="1" default="0.5"/>
        <ACTION id="save" type="SaveObject" object_id="p" file_path="nonexistent/folder/p.xml"/>
        <ACTION id="dialog" type="DisplayObjectSaveDialog" object_id="p" file_types="*.preset"
                default_path=")" +
                            folder + R"("/>)",
                        "save;dialog"));
    // The folders on this path do not exist, and a plain save does not create them.
    Run("save");
    EXPECT_EQ(LastAlert().message, "Save File Error");
    EXPECT_EQ(LastAlert().information, "Saving failed.");

    // Nothing created `new/presets` before. The dialog has to make the default folder for the file
    // to land in it, and the name `Mine` gets the one type that the action lists.
    panels.Choose(folder + "/Mine");
    Run("dialog");
    EXPECT_EQ(panels.GetShown().at(0).folder, folder);
    EXPECT_NE(ReadFile(folder + "/Mine.preset").find("content=\"0.5"), std::string::npos);
}

// The skin lies in a folder of its own among the user's files, so that nothing that gets out lands outside the test's
// folders.
TEST_F(BuiltInActions, ASkinUsesFilesOnlyInItsOwnFolderAndWritesNoneOfTheProducts) {
    const CPluginFolders folders;
    // Its text is compared at the end, so even a write that raised the right alert would be
    // noticed.
    const std::string product = folders.Root().Write("data/Model/slots.as", "int kept = 0;\n");
    const std::string root = Platform::GetUserFolder(Platform::EUserFolder::kDocuments) + "/Skins/Files/";
    // The action `away` aims at this file by its full path. The text is read before the actions
    // run and has to be the same after them.
    const std::string outside = GetFolder().Path("outside.xml");
    WriteFile(outside,
              R"(<?xml version="1.0"?><Export data_type="{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}" content="1"/>)");
    // Save writes to whatever name it is handed. The parameters `write` and `escape` call it when
    // their values change, one with a name in the skin's folder and one with a name above it. The
    // script has to be on disk before the skin that names it is loaded.
    WriteFile(root + "files.cxx", "void Save(const string &in name) {\n    file f;\n    f.open(name, \"w\");\n"
                                  "    f.writeString(\"from the skin\");\n    f.close();\n}");
    const std::string skin = R"(<SKIN><SCRIPT src="files.cxx"/><PARAM id="p" max="1" default="0.5"/>
        <PARAM id="write" max="10" exposed="true" on_value_changed_script="Save(&quot;written.txt&quot;);"/>
        <PARAM id="escape" max="10" exposed="true" on_value_changed_script="Save(&quot;../escaped.txt&quot;);"/>
        <ACTION id="inside" type="SaveObject" object_id="p" file_path="kept.xml"/>
        <ACTION id="up" type="SaveObject" object_id="p" file_path="../outside.xml"/>
        <ACTION id="away" type="SaveObject" object_id="p" file_path=")" +
                             outside + R"("/>
        <ACTION id="in" type="LoadObject" object_id="p" file_path="../outside.xml"/>
        <ACTION id="product" type="SaveObject" object_id="p" file_path=")" +
                             product + R"("/>
        <ACTION id="dialog" type="DisplayObjectSaveDialog" object_id="p" default_path="../made"/>
        <ACTION id="relativeDialog" type="DisplayObjectSaveDialog" object_id="p" default_path="made/by/skin"/>
        <ACTION id="linkDialog" type="DisplayObjectSaveDialog" object_id="p" default_path="away/made"/>
        <ACTION id="productDialog" type="DisplayObjectSaveDialog" object_id="p" default_path=")" +
                             folders.Root().Path("data/Made") + R"("/></SKIN>)";
    GetSkin().GetModelFactory().ExposeIdList(
        "inside;up;away;in;product;dialog;relativeDialog;linkDialog;productDialog");
    WriteFile(root + "skin.xml", skin);
    std::filesystem::create_directories(GetFolder().Path("elsewhere"));
    // A link in the skin's folder that leads out of it: by its text `away/made` lies below the
    // skin, yet creating it would make a folder in `elsewhere`. The link comes after the files
    // above because the skin's folder has to exist to hold it.
    std::filesystem::create_directory_symlink(GetFolder().Path("elsewhere"), root + "away");
    ASSERT_TRUE(LoadFile(root + "skin.xml")) << GetReport();
    const std::string before = ReadFile(outside);

    const size_t alerts = AlertCount();
    Run("inside");
    EXPECT_EQ(AlertCount(), alerts);
    // Reading is bound to the same places as writing: `in` is a load and gets the same answer as
    // the two saves.
    for (const char* id : {"up", "away", "in"}) {
        Run(id);
        EXPECT_EQ(LastAlert().information, "A skin may use files only in its own folder and the product's data folder.")
            << id;
    }
    // The product's data folder is a place where a skin may use files, so the rule checked above
    // does not stop this save. It is the stricter rule for writing that does, and hence the
    // message is another one.
    Run("product");
    EXPECT_EQ(LastAlert().information, "A skin may write files only in its own folder, where that lies among the "
                                       "user's files, never among the product's files.");
    // One alert each for `up`, `away`, `in` and `product`.
    EXPECT_EQ(AlertCount(), alerts + 4);
    EXPECT_EQ(Value("p"), 0.5) << "nothing was loaded from outside";
    // The limits hold for the folders that the skin proposes. The dialog still opens, and the file
    // goes where the user's choice says, but neither proposed folder is created.
    panels.Choose(root + "chosen");
    Run("dialog");
    Run("productDialog");
    EXPECT_FALSE(std::filesystem::exists(root + "../made")) << "a folder that the skin names outside";
    EXPECT_FALSE(std::filesystem::exists(folders.Root().Path("data/Made"))) << "a folder among the product's files";
    EXPECT_TRUE(std::filesystem::exists(root + "chosen")) << "what the user chooses is saved";
    // The working folder is moved to an empty one, so that a relative path resolved against it
    // would leave something to find there. It belongs to the whole process, so it is put back once
    // both dialogs have run.
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::create_directories(GetFolder().Path("started"));
    std::filesystem::current_path(GetFolder().Path("started"));
    // With an empty choice nothing is saved, so a folder found afterwards was made for opening the
    // dialog and not for a file.
    panels.Choose("");
    Run("relativeDialog");
    panels.Choose("");
    Run("linkDialog");
    std::filesystem::current_path(started);
    EXPECT_TRUE(std::filesystem::is_directory(root + "made/by/skin")) << "a relative folder lies in the skin's";
    // The panel is still given the folder as the skin named it; only its creation through the link
    // is left out.
    EXPECT_EQ(panels.GetShown().back().folder, root + "away/made");
    EXPECT_TRUE(std::filesystem::is_empty(GetFolder().Path("started"))) << "nothing is made where the host started";
    EXPECT_TRUE(std::filesystem::is_empty(GetFolder().Path("elsewhere"))) << "nothing is made through a link";
    // Setting the values runs the scripts. The first writes `written.txt` in the skin's folder,
    // and the second must leave no file one folder up.
    Param("write").SetValue(1);
    Param("escape").SetValue(1);

    EXPECT_EQ(ReadFile(outside), before);
    EXPECT_EQ(ReadFile(product), "int kept = 0;\n");
    EXPECT_FALSE(std::filesystem::exists(root + "../escaped.txt"));
    EXPECT_EQ(ReadFile(root + "written.txt"), "from the skin");
    EXPECT_NE(ReadFile(root + "kept.xml").find("content=\"0.5"), std::string::npos);
}

// A skin file that lies loose among the user's skins shares its folder with every other skin there.
TEST_F(BuiltInActions, ALooseSkinSavesNothingAndMakesNoFolderAmongOtherSkins) {
    const CPluginFolders folders;
    const std::string skins = Platform::GetUserFolder(Platform::EUserFolder::kDocuments) + "/Skins/";
    // Created beforehand, so that the save below cannot fail merely because its folder is missing.
    std::filesystem::create_directories(skins + "Other");
    // Marks the folder as shared between skins, so that it does not count as the own folder of a
    // skin file lying directly in it. The mark is set before the skin is loaded.
    System::MarkSharedFolder(skins.c_str());
    WriteFile(skins + "loose.xml", R"(<SKIN><PARAM id="p" max="1" default="0.5"/>
        <ACTION id="save" type="SaveObject" object_id="p" file_path="Other/saved.xml"/>
        <ACTION id="dialog" type="DisplayObjectSaveDialog" object_id="p" default_path="Other/Made"/></SKIN>)");
    GetSkin().GetModelFactory().ExposeIdList("save;dialog");
    ASSERT_TRUE(LoadFile(skins + "loose.xml")) << GetReport();

    Run("save");
    ASSERT_EQ(AlertCount(), 1u);
    EXPECT_EQ(LastAlert().message, "Save File Error");
    EXPECT_EQ(LastAlert().information, "A skin may write files only in its own folder, where that lies among the "
                                       "user's files, never among the product's files.");
    // The dialog is cancelled, so `Other/Made` could only come from preparing the dialog's folder.
    panels.Choose("");
    Run("dialog");
    EXPECT_FALSE(std::filesystem::exists(skins + "Other/saved.xml"));
    EXPECT_FALSE(std::filesystem::exists(skins + "Other/Made"));
}

// Skins that came with the product, or lie wherever a download was unpacked, are not the user's to change.
TEST_F(BuiltInActions, ASkinOutsideTheUsersFilesSavesNothingAndMakesNoFolder) {
    const CPluginFolders folders;
    // Load, unlike LoadOwn, does not put the skin among the user's documents. A relative path next
    // to the skin, which is fine for a skin with its own folder there, is refused here.
    ASSERT_TRUE(Load(R"(<PARAM id="p" max="1" default="0.5"/>
        <ACTION id="save" type="SaveObject" object_id="p" file_path="saved.xml"/>
        <ACTION id="dialog" type="DisplayObjectSaveDialog" object_id="p" default_path="Made"/>)",
                     "", "save;dialog"));
    Run("save");
    ASSERT_EQ(AlertCount(), 1u);
    EXPECT_EQ(LastAlert().information, "A skin may write files only in its own folder, where that lies among the "
                                       "user's files, never among the product's files.");
    panels.Choose("");
    Run("dialog");
    // These are the places next to the skin to which the two relative paths would have led.
    EXPECT_FALSE(std::filesystem::exists(GetFolder().Path("saved.xml")));
    EXPECT_FALSE(std::filesystem::exists(GetFolder().Path("Made")));
}

TEST_F(BuiltInActions, AValueTravelsByTheClipboardToWhatShareItsType) {
    ASSERT_TRUE(Load(R"(<PARAM id="p" max="1" default="0.5"/><PARAM id="q" max="1"/><STRING id="s" default="Hi"/>
        <ACTION id="copy" type="CopyObject" object_id="p" applicative_type="A"/>
        <ACTION id="copyText" type="CopyObject" object_id="s"/>
        <ACTION id="copyNothing" type="CopyObject" object_id="copyText" applicative_type="A"/>
        <ACTION id="pasteA" type="PasteObject" object_id="q" applicative_type="A"/>
        <ACTION id="pasteB" type="PasteObject" object_id="q" applicative_type="B"/>
        <IMAGE_ACTION_BUTTON image="strip.png" action_id="pasteA"/>)",
                     "", "copy;copyText;copyNothing;pasteA;pasteB"))
        << GetReport();
    // The skin does not declare this parameter: it comes with the action and has its id followed
    // by `.enabled`.
    auto& enabled = Get<DataModel::IConstCaptureParam>("pasteA.enabled");

    System::CClipboard::GetInstance().Clear();
    // The state follows the clipboard only by polling, so the test waits for it to change rather
    // than reading it at once. Waiting for 0 first makes sure that the 1 further down is caused by
    // the copy.
    User::RunUntil([&] { return enabled.GetValue() == 0; });
    Run("copy");
    User::RunUntil([&] { return enabled.GetValue() == 1; });
    Run("pasteA");
    EXPECT_EQ(Value("q"), 0.5);

    // The value on the clipboard is a parameter, as `q` is, but it was copied under the
    // applicative type `A`, and `pasteB` asks for `B`.
    EXPECT_EQ(Value("pasteB.enabled"), 0);
    const size_t alerts = AlertCount();
    // The model action is disabled at this point, so the inner action is run directly to see what
    // it does with data that does not fit.
    RunCustom("pasteB");
    EXPECT_EQ(AlertCount(), alerts + 1);
    EXPECT_EQ(LastAlert().message, "Paste Error");
    EXPECT_EQ(LastAlert().information, "Could not paste data from clipboard.");

    // What cannot be written leaves the clipboard as it was.
    Run("copyNothing");
    // `copyNothing` names an action as its object, which has no value to write. `q` is set to 0
    // first, so the 0.5 that it gets back can only come from the earlier copy.
    Param("q").SetValue(0);
    Run("pasteA");
    EXPECT_EQ(Value("q"), 0.5);

    // A string now takes the place of the parameter on the clipboard, and the paste action for a
    // parameter has to switch itself off.
    Run("copyText");
    User::RunUntil([&] { return enabled.GetValue() == 0; });
}

/// The skin's objects, with a timer that the test drives.
class CModelWithManualTimer final : public AppEngine::IAppModelConnect {
public:
    explicit CModelWithManualTimer(AppEngine::ISkinModel& model) : m_model(model) {}

    // Objects are looked up in the loaded skin, so what an action changes can be read with Value
    // as usual. Only the timer differs from the skin's own surroundings.
    Runtime::IDynamicObject* FindObject(const char* id) override { return m_model.GetObjects().FindObject(id); }
    System::IThreadInvoker* GetThreadInvoker() override { return nullptr; }
    System::ITimerProvider* GetTimerProvider() override { return &timer; }

    CManualTimerProvider timer;

private:
    // Only referred to and not owned, so the skin's model has to outlive this object.
    AppEngine::ISkinModel& m_model;
};

/// The attributes of a paste action for the parameter "p" of `kPasteSkin`, whose state is "paste.enabled".
constexpr const char* kPasteSkin = R"(<PARAM id="p" max="1"/><PARAM id="paste.enabled" max="1"/>)";
Containers::CNamedAttributes PasteAttributes() {
    Containers::CNamedAttributes attributes;
    // The action is built outside the skin here, so the parameter for its state, the id followed
    // by `.enabled`, is declared by the skin text itself.
    attributes.SetValue("object_id", "p");
    attributes.SetValue("id", "paste");
    return attributes;
}

TEST_F(BuiltInActions, ThePasteActionIsEnabledWithinOneTickOfACompatibleCopy) {
    ASSERT_TRUE(Load(kPasteSkin, "", "p;paste.enabled;alive"));
    CModelWithManualTimer model(GetSkin().GetSkinModel());
    Containers::CNamedAttributes attributes = PasteAttributes();
    AppEngine::CObjectPasteAction paste(attributes);
    // The copy action works on the same object `p`, but must not carry the id that belongs to the
    // paste action and its state.
    attributes.SetValue("id", "");
    AppEngine::CObjectCopyAction copy(attributes);

    // Emptied before the actions are resolved, so that the state starts at 0 whatever an earlier
    // test left on the clipboard.
    System::CClipboard::GetInstance().Clear();
    ASSERT_TRUE(paste.Resolve(model) && copy.Resolve(model));
    // Two actions have been resolved, but there is a single timer, with a period of 500: the copy
    // action adds none.
    EXPECT_EQ(model.timer.GetPeriods(), std::vector<int32_t>{500});
    EXPECT_EQ(Value("paste.enabled"), 0);
    copy.Execute();
    // Time passes only when the test says so, and a single tick has to be enough to notice the
    // copy.
    model.timer.Tick();
    EXPECT_EQ(Value("paste.enabled"), 1);
    // Release has to give the timer back, or it would go on calling an action that is finished.
    paste.Release();
    EXPECT_EQ(model.timer.GetTimerCount(), 0u);
}

// While another program holds the clipboard the paste action is enabled without asking it, since it may keep the
// polling waiting; the click asks, within the bound of a read, and tells when nothing could be pasted.
TEST_F(BuiltInActions, ThePasteActionIsEnabledUnaskedWhileAnotherProgramHoldsTheClipboard) {
    ASSERT_TRUE(Load(kPasteSkin, "", "p;paste.enabled;alive"));
    CModelWithManualTimer model(GetSkin().GetSkinModel());
    Containers::CNamedAttributes attributes = PasteAttributes();
    AppEngine::CObjectPasteAction paste(attributes);
    // The paste action starts out disabled on an empty clipboard, so the 1 seen in the loop comes
    // from the other program's ownership.
    System::CClipboard::GetInstance().Clear();
    ASSERT_TRUE(paste.Resolve(model));
    ASSERT_EQ(Value("paste.enabled"), 0);

    Platform::CManualClock clock;
    // The two kinds of owner have to look the same from here: the paste is offered, and the click
    // ends in an alert.
    for (const char* mode : {"silent", "targets-only"}) {
        SCOPED_TRACE(mode);
        // The owner lives for one round only: it holds the clipboard from here to the end of the
        // loop body.
        CHostileOwner owner({mode, "_Drovik_-[]-{A94BDC9F-2AAA-4E3B-B357-9653AF2678CC}"}, &clock);
        model.timer.Tick();
        EXPECT_EQ(Value("paste.enabled"), 1);
        // Counted before Execute, because from the click on requests are expected.
        EXPECT_EQ(owner.CountRequests(), 0) << "the polling asked the owner";

        const size_t alerts = AlertCount();
        paste.Execute();
        EXPECT_TRUE(owner.WasAsked());
        EXPECT_FALSE(owner.WasStopped());
        ASSERT_EQ(AlertCount(), alerts + 1);
        EXPECT_EQ(LastAlert().information, "Could not paste data from clipboard.");
    }
    // The last owner has gone, and left the clipboard to nobody.
    User::RunUntil([] { return !System::CClipboard::GetInstance().IsForeign(); });
    model.timer.Tick();
    EXPECT_EQ(Value("paste.enabled"), 0);
    paste.Release();
}

} // namespace
} // namespace Quarx::Testing
