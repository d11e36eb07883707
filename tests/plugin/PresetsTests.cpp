/*
 * Checks presets from the files in the factory and user folders up to their effect on an instance:
 * listing, loading, saving, stepping, undo and selection by MIDI program change. Tests write small
 * preset files, mostly before they create the instance, since files added later appear only after
 * a refresh. Folder listings are shared by all instances of the process, but applying a preset
 * changes one instance only. To count listings, the file replaces the C library's opendir for the
 * whole program and passes each call on. Program changes are received in one step and loaded in a
 * later one, by a timer tick or by the core's own thread.
 */
#include "audio/control/MIDICCMessage.h"
#include "audio/midi/MIDIEvent.h"
#include "plugin/presets/XMLPresetFile.h"
#include "tests/plugin/CoreTest.h"

#include <gmock/gmock.h>

#include <atomic>
#include <condition_variable>
#include <dirent.h>
#include <dlfcn.h>
#include <filesystem>
#include <functional>
#include <mutex>

namespace Quarx::Audio::Plugin {
namespace {

using testing::ElementsAre;

const std::string kFactory = "data/Presets/";
const std::string kUser = "home/Documents/Test Maker/Test Filter/Presets/";

class Presets : public CCoreTest {
protected:
    // The stored name is 'Stale' so that a preset named after its contents instead of its file
    // would show up. The one parameter is the gain, and its usual 0.5 differs from the plug-in's
    // initial 1, so a load can be seen.
    std::string WritePreset(const std::string& path, double gain = 0.5) {
        return m_folders.Root().Write(path + ".preset", "<Preset version='1' product='Test Filter' progName='Stale'>"
                                                        "<inputParams paramCount='1' param0='" +
                                                            std::to_string(gain) + "'/></Preset>");
    }

    static IPresetsManager& Of(CTestInstance& instance) { return *instance.Connections().GetPresetsManager(); }
    static std::string Name(CTestInstance& instance) { return Of(instance).GetCurrentPresetName().GetString(); }
    static std::string File(CTestInstance& instance) { return Of(instance).GetCurrentPresetFile().GetString(); }

    // Writes a folder as text, sub-folders first: a folder Sub with preset A, beside a loose
    // preset B, gives "Sub(A;)B;". The folder holds only indices, so `presets` must be the list
    // that belongs to it.
    static std::string Sketch(const Containers::IFolder<int>& folder, IPresets& presets) {
        std::string text;
        for (const auto& subFolder : folder.GetSubFolders())
            text += subFolder.GetName() + ("(" + Sketch(subFolder, presets) + ")");
        for (const int index : folder.GetFiles())
            text += presets[index].GetName() + std::string(";");
        return text;
    }
};

TEST(XMLPresetFile, IsNamedAfterItsFileAndNeedsAPlugIn) {
    CXMLPresetFile entry;
    EXPECT_STREQ(entry.GetName(), "");
    EXPECT_EQ(entry.GetIndex(), -1);

    // The dot in the folder's name must not be taken for the start of the extension.
    entry.Set(5, "/presets.old/Warm Pad.preset");
    CXMLPresetFile copy;
    copy = entry;
    // Changing the copy must leave the entry it came from as it was.
    copy.Set(6, "/Other.preset");
    EXPECT_STREQ(entry.GetName(), "Warm Pad");
    EXPECT_EQ(entry.GetIndex(), 5);
    // The entry was given an index and a path but no plug-in to load into, so applying it fails.
    EXPECT_FALSE(entry.Apply());
}

TEST_F(Presets, AFileCarriesTheStateButNotTheBypassIntoANewInstance) {
    const std::string path = m_folders.Root().Path(kUser + "Mine.preset");
    CTestInstance original;
    original.Param(kMode).SetValue(3);
    SetObjects(original, 7);
    original.Core().SetBypassed(true);
    ASSERT_TRUE(Of(original).SavePresetFile(path.c_str()));
    EXPECT_EQ(Name(original), "Mine");
    EXPECT_EQ(File(original), path);
    // Saving into the user's folder lists the new file without a call to RefreshUserPresets.
    EXPECT_EQ(Of(original).GetUserPresets().GetCount(), 1);

    CTestInstance copy;
    CEventCounter changes(Of(copy).GetPresetChangedEvent());
    ASSERT_TRUE(Of(copy).GetUserPresets()[0].Apply());
    // Only asks for some notification, as the number of them is not part of the promise.
    EXPECT_GT(changes.Take(), 0);
    EXPECT_EQ(File(copy), path);
    // The preset leaves the bypass out, so it is switched off in the original before the two whole
    // states are compared.
    original.Core().SetBypassed(false);
    EXPECT_EQ(copy.SaveState(), original.SaveState());
}

TEST_F(Presets, AFailedLoadOrSaveChangesNothing) {
    const std::string path = WritePreset(kUser + "Good");
    CTestInstance instance;
    ASSERT_TRUE(Of(instance).LoadPresetFile(path.c_str()));
    const std::string before = instance.SaveState();

    const CTemporaryFolder& root = m_folders.Root();
    // In turn a file that does not exist, a folder, a text that is no XML, and a sound preset made
    // for another product.
    for (const std::string& bad : {root.Path("missing.preset"), root.Path("home"), root.Write("text.preset", "no XML"),
                                   root.Write("foreign.preset", Replaced(ReadFile(path), "Test Filter", "Other"))})
        EXPECT_FALSE(Of(instance).LoadPresetFile(bad.c_str())) << bad;
    // Saving does not create a missing folder, but fails.
    EXPECT_FALSE(Of(instance).SavePresetFile(root.Path("nowhere/New.preset").c_str()));
    EXPECT_EQ(instance.SaveState(), before);

    const std::string stored = ReadFile(path);
    // Curve 99 makes the state unwritable. The failed save must keep both the content of the file
    // and its place as the current preset.
    InputCCs(instance)[0].SetCurve(99);
    EXPECT_FALSE(Of(instance).SavePresetFile(path.c_str())) << "a state that cannot be written";
    EXPECT_EQ(ReadFile(path), stored);
    EXPECT_EQ(File(instance), path);
}

TEST_F(Presets, TheTreesMirrorTheFolders) {
    for (const char* name : {"B", "A", "Sub/Deep/D", "Sub/C", ".Hidden"})
        WritePreset(kFactory + name);
    m_folders.Root().Write(kFactory + "Notes.txt", "");
    CTestInstance instance(MakeTestDescriptor({.hasBuiltInPresets = true}));
    IPresetsManager& presets = Of(instance);
    // Sub-folders come first, then the built-in presets, then the files of the top folder. Files
    // are in order of name although B was written before A, and neither the hidden preset nor the
    // text file appears.
    EXPECT_EQ(Sketch(presets.GetFactoryPresetFolder(), presets.GetFactoryPresets()), "Sub(Deep(D;)C;)Silent;Loud;A;B;");

    WritePreset(kUser + "Late");
    // The file was written after the instance had listed the folder, so it stays unseen until the
    // refresh.
    EXPECT_EQ(presets.GetUserPresets().GetCount(), 0);
    presets.RefreshUserPresets();
    EXPECT_EQ(Sketch(presets.GetUserPresetFolder(), presets.GetUserPresets()), "Late;");

    // Five links to their own folder would make 5^8 folders eight levels down.
    for (const char* link : {"L1", "L2", "L3", "L4", "L5"})
        std::filesystem::create_directory_symlink(".", m_folders.Root().Path(kUser + link));
    presets.RefreshUserPresets();
    // A link is shown as an empty folder and not followed, so the presets behind it appear once.
    EXPECT_EQ(Sketch(presets.GetUserPresetFolder(), presets.GetUserPresets()), "L1()L2()L3()L4()L5()Late;");
}

TEST_F(Presets, TheUsersFoldersAreListedAgainOnlyOnceTheyChanged) {
    WritePreset(kUser + "Sub/A");
    // Sets the folders' times an hour back, as though the last change were long past. It has to
    // run after each change, before the refresh, or the listing would count as too fresh to be
    // kept.
    const auto settle = [this] {
        // The system tells a folder's last change only to a few milliseconds, so a fresh one is always listed again.
        const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        for (const std::string& folder : {kUser, kUser + "Sub", kUser + "New"}) {
            if (std::filesystem::exists(m_folders.Root().Path(folder)))
                std::filesystem::last_write_time(m_folders.Root().Path(folder), past);
        }
    };
    settle();
    CTestInstance instance;
    IPresetsManager& presets = Of(instance);
    // The address of the first preset serves as the mark of a listing: if it is the same after a
    // refresh, the list was not built anew.
    const IPreset* listed = &presets.GetUserPresets()[0];
    presets.RefreshUserPresets();
    EXPECT_EQ(&presets.GetUserPresets()[0], listed);

    const auto rename = [this](const std::string& from, const std::string& to) {
        std::filesystem::rename(m_folders.Root().Path(kUser + from), m_folders.Root().Path(kUser + to));
    };
    // The changes build on each other, so their order matters: each starts from the folders that
    // the one before left. Renaming A to C, for instance, turns "Sub(A;B;)" into "Sub(B;C;)", and
    // the next step expects B and C still there.
    const struct {
        std::function<void()> change;
        const char* sketch;
    } changes[] = {
        {[&] { WritePreset(kUser + "Sub/B"); }, "Sub(A;B;)"},
        {[&] { rename("Sub/A.preset", "Sub/C.preset"); }, "Sub(B;C;)"},
        {[&] { std::filesystem::create_directory(m_folders.Root().Path(kUser + "New")); }, "New()Sub(B;C;)"},
        {[&] { rename("Sub", "New/Sub"); }, "New(Sub(B;C;))"},
        {[&] { std::filesystem::remove_all(m_folders.Root().Path(kUser)); }, ""},
        {[&] { WritePreset(kUser + "D"); }, "D;"},
    };
    for (const auto& [change, sketch] : changes) {
        change();
        settle();
        presets.RefreshUserPresets();
        EXPECT_EQ(Sketch(presets.GetUserPresetFolder(), presets.GetUserPresets()), sketch);
        // The first refresh must take up the change and the second must keep that list. An empty
        // list has no first preset to point at, hence the null pointer.
        listed = presets.GetUserPresets().GetCount() > 0 ? &presets.GetUserPresets()[0] : nullptr;
        presets.RefreshUserPresets();
        EXPECT_EQ(presets.GetUserPresets().GetCount() > 0 ? &presets.GetUserPresets()[0] : nullptr, listed) << sketch;
    }
}

/// The folders below `listedFolder` that the program opens, by standing in for the C library's `opendir`.
std::atomic<int> openedFolders = 0;
// While this is empty nothing is counted. The test sets it once its files are ready and clears it
// at the end, so folders opened by other tests are left out.
std::string listedFolder;

// The process lists a folder once for all of its instances, as long as it stays as it was; each instance applies the
// presets to itself. With 100,000 presets eight instances took 4 seconds and 365 MB, one 0.6 seconds and 88 MB.
TEST_F(Presets, OneListingOfTheFoldersServesEveryInstanceWhileTheyStayAsTheyWere) {
    constexpr int kInstances = 8;
    for (const char* name : {"Sub/A", "B", "C"})
        WritePreset(kUser + name, 0.25);
    const auto settle = [this] {
        const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        for (const std::string& folder : {kUser, kUser + "Sub"})
            std::filesystem::last_write_time(m_folders.Root().Path(folder), past);
    };
    // Has to come before the first instance, since a folder changed just now would be listed again
    // for each of them.
    settle();
    listedFolder = m_folders.Root().Path(kUser);
    openedFolders = 0;
    std::vector<std::unique_ptr<CTestInstance>> instances;
    for (int count = 0; count < kInstances; ++count)
        instances.push_back(std::make_unique<CTestInstance>());
    // The exchange reads the count and sets it back to zero in one step.
    EXPECT_EQ(openedFolders.exchange(0), 2) << "the user's folder and its sub-folder, once";

    CTestInstance& chosen = *instances[3];
    // Kept as a reference through the refresh below, after which the same list must also show D.
    IPresets& presets = Of(chosen).GetUserPresets();
    ASSERT_EQ(Sketch(Of(chosen).GetUserPresetFolder(), presets), "Sub(A;)B;C;");
    // Presets are numbered in the order of the sketch, sub-folders first: A is 0, B is 1, C is 2.
    ASSERT_TRUE(presets[1].Apply());
    EXPECT_EQ(Name(chosen), "B");
    EXPECT_DOUBLE_EQ(chosen.Param(kGain).GetValue(), 0.25);
    // The listing is shared, but the preset must reach only the instance whose entry was applied.
    EXPECT_NE(instances[0]->Param(kGain).GetValue(), 0.25);
    EXPECT_NE(Name(*instances[0]), "B");

    // A change is seen by a new instance and by an old one that looks again, from one more listing.
    WritePreset(kUser + "D");
    settle();
    openedFolders = 0;
    CTestInstance late;
    Of(chosen).RefreshUserPresets();
    // The new instance and the refresh of the old one together open the two folders once, so the
    // second of them uses the listing of the first.
    EXPECT_EQ(openedFolders.exchange(0), 2);
    EXPECT_EQ(Sketch(Of(late).GetUserPresetFolder(), Of(late).GetUserPresets()), "Sub(A;)B;C;D;");
    EXPECT_EQ(Sketch(Of(chosen).GetUserPresetFolder(), presets), "Sub(A;)B;C;D;");
    listedFolder.clear();
}

TEST_F(Presets, SteppingGoesRoundAndPastADamagedFile) {
    // Two presets of the same name, one in each folder; their gains of 0.25 and 0.75 tell them
    // apart.
    WritePreset(kFactory + "Same", 0.25);
    m_folders.Root().Write(kUser + "Broken.preset", "<");
    WritePreset(kUser + "Same", 0.75);
    CTestInstance instance(MakeTestDescriptor({.hasBuiltInPresets = true}));

    std::vector<std::string> names;
    std::vector<double> gains;
    // There are five entries: two built in, the factory's Same, then the user's Broken and Same.
    // The sixth step goes round to the first again.
    for (int step = 0; step < 6; ++step) {
        Of(instance).SelectNextPreset();
        names.push_back(Name(instance) + (File(instance).empty() ? "" : " (file)"));
        gains.push_back(instance.Param(kGain).GetValue());
    }
    // The damaged file is passed by, while the preset still in force keeps its name.
    EXPECT_THAT(names, ElementsAre("Silent", "Loud", "Same (file)", "Same (file)", "Same (file)", "Silent"));
    // The fourth step lands on the damaged file and leaves the gain at 0.25, but the position
    // moves on, so the fifth reaches 0.75 instead of trying the same file again.
    EXPECT_THAT(gains, ElementsAre(0, 2, 0.25, 0.25, 0.75, 0));

    // Going back from the first entry leads round to the last, the user's Same.
    Of(instance).SelectPreviousPreset();
    EXPECT_EQ(instance.Param(kGain).GetValue(), 0.75);
}

TEST_F(Presets, OnlyUndoRestoresTheFileThatSavingWouldOverwrite) {
    const std::string first = WritePreset(kUser + "First");
    const std::string second = WritePreset(kUser + "Second");
    CTestInstance instance;
    // Storing the state after each load gives the history a step to return to, from Second to
    // First.
    for (const std::string& path : {first, second}) {
        ASSERT_TRUE(Of(instance).LoadPresetFile(path.c_str()));
        instance.Connections().GetHistoryManager()->StoreState();
    }
    instance.Connections().GetHistoryManager()->Undo();
    EXPECT_EQ(File(instance), first);

    // Writes a file path into the saved state. Loading it must leave the current file empty, so
    // that a session cannot decide which file a later save overwrites.
    ASSERT_TRUE(instance.LoadState(Replaced(instance.SaveState(), "progName", "progFile='/etc/passwd' progName")));
    EXPECT_EQ(File(instance), "");
    // Though no file is current, the position is still known: the step goes on from First to
    // Second.
    Of(instance).SelectNextPreset();
    EXPECT_EQ(Name(instance), "Second");
}

TEST_F(Presets, NewInstancesStartFromTheUserDefault) {
    CTestInstance instance;
    instance.Param(kGain).SetValue(0.125);
    ASSERT_TRUE(Of(instance).SaveUserDefaultPreset());

    CTestInstance later;
    // Asks the filter itself, so the stored gain must have reached it and not just the parameter.
    EXPECT_EQ(later.Seen().params[kGain], 0.125);
    // The default preset gives its values but does not become the current file, and the instance
    // starts with nothing to undo.
    EXPECT_EQ(File(later), "");
    EXPECT_FALSE(later.Connections().GetHistoryManager()->CanUndo());

    EXPECT_TRUE(Of(instance).ClearUserDefaultPreset());
    EXPECT_EQ(CTestInstance().Param(kGain).GetValue(), 1);
}

// Bank 0 holds all factory presets, sub-folders before loose files at each level. Then each
// sub-folder at the top of the user's folder is a bank with everything below it, and the user's
// loose presets form the last bank.
TEST_F(Presets, AProgramChangePicksByBankAndProgram) {
    for (const char* name : {"Top", "Sub/Deep/Deepest", "Sub/Middle", "Tail/Last"})
        WritePreset(kFactory + name);
    for (const char* name : {"Loose", "One/Inner/Nested", "One/Plain", "Two/Only"})
        WritePreset(kUser + name);
    CTestInstance instance;
    const auto select = [&](int status, int coarseBank, int fineBank, int program) {
        // Loading a fresh state first brings the name back to "Default", so a program change that
        // does nothing cannot be mistaken for one that chose the previous preset again.
        EXPECT_TRUE(instance.LoadState(CTestInstance().SaveState()));
        // The low four bits of the status are the channel. The bank must be sent on the same
        // channel, as controllers 0 (coarse) and 32 (fine), before the program.
        const int channel = status & 0x0F;
        instance.Render(0, 0, 1,
                        {{0xB0 + channel, 0, coarseBank}, {0xB0 + channel, 32, fineBank}, {status, program, 0}});
        EXPECT_EQ(Name(instance), "Default") << "the audio thread loads nothing";
        // The block only noted the request; this step loads the preset.
        instance.Timers().Tick();
        return Name(instance);
    };
    EXPECT_EQ(select(0xC0, 0, 0, 0), "Default") << "off until the user picks a channel";

    // Channel 0 accepts all channels, so the 0xC5 used below, channel 6, is heard.
    instance.Connections().GetDefaultSettings()->SetProgramChangeChannel(0);
    // A bank is coarse * 128 + fine. Bank 128 is therefore sent as 1 and 0, and would pick
    // "Deepest" if the coarse part were ignored. Programs and banks past the end leave the current
    // preset alone.
    const struct {
        int bank;
        int program;
        const char* name;
    } cases[] = {{0, 0, "Deepest"}, {0, 1, "Middle"},  {0, 2, "Last"},    {0, 3, "Top"},
                 {0, 4, "Default"}, {1, 0, "Nested"},  {1, 1, "Plain"},   {2, 0, "Only"},
                 {3, 0, "Loose"},   {3, 1, "Default"}, {4, 0, "Default"}, {128, 0, "Default"}};
    for (const auto& [bank, program, name] : cases)
        EXPECT_EQ(select(0xC5, bank / 128, bank % 128, program), name) << bank << "/" << program;

    instance.Connections().GetDefaultSettings()->SetProgramChangeChannel(2);
    EXPECT_EQ(select(0xC0, 0, 0, 3), "Default");
    // 0xC1 is channel 2, the one chosen; 0xC0 before it was channel 1 and changed nothing.
    EXPECT_EQ(select(0xC1, 0, 0, 3), "Top");
    EXPECT_EQ(instance.Param(kGain).GetValue(), 0.5);
}

/// Asleep, the core's own thread has no step to come: the program change itself wakes it, and it loads the preset.
TEST_F(Presets, AProgramChangeWakesTheCoresOwnThreadWhichTakesItAtOnce) {
    WritePreset(kFactory + "Top");
    CTestInstance instance(MakeTestDescriptor({.hasObjects = false}), CTestInstance::ETimers::kOwnThread);
    instance.Connections().GetDefaultSettings()->SetProgramChangeChannel(0);
    CAudioPluginInternals& core = instance.Core();

    std::mutex mutex;
    std::condition_variable changed;
    bool presetChanged = false;
    // wait_for checks the condition under the mutex and returns its last result, so false means
    // that 20 seconds went by without the change.
    const auto awaitChange = [&](const std::function<bool()>& isDone) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), isDone);
    };
    // Takes the mutex though it changes nothing: otherwise the notice could fall between the
    // waiter's check and its sleep and be lost.
    const auto notify = [&] {
        const std::lock_guard lock(mutex);
        changed.notify_all();
    };
    // The connections are declared after the mutex, the condition variable and the flag that their
    // handlers use, so they are cut before those are destroyed.
    const Core::CConnection sleep(core.GetPeriodicWorkAsleepChangedEvent(), notify);
    const Core::CConnection preset(Of(instance).GetPresetChangedEvent(), [&] {
        const std::lock_guard lock(mutex);
        presetChanged = true;
        changed.notify_all();
    });
    ASSERT_TRUE(awaitChange([&] { return core.IsPeriodicWorkAsleep(); }));

    // As the audio thread hands it over, without the block that would wake the thread in any case.
    MIDI::CMIDIEvent programChange;
    // A program change on channel 1. No bank was sent, so it picks from bank 0, whose first preset
    // is Top.
    programChange.GetData()[0] = 0xC0;
    CMIDICCMessage lastControlChange;
    core.ProcessMIDIInput(programChange, lastControlChange);
    EXPECT_TRUE(awaitChange([&] { return presetChanged; }));
    EXPECT_EQ(Name(instance), "Top");
}

} // namespace
} // namespace Quarx::Audio::Plugin

// The stand-in that counts, for the whole program.
extern "C" DIR* opendir(const char* name) {
    using Open = DIR* (*)(const char*);
    // RTLD_NEXT finds the definition that follows this one, the C library's; calling opendir by
    // name would end in this function again. Being static, it is looked up on the first call only.
    static const auto original = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "opendir"));
    const std::string& listed = Quarx::Audio::Plugin::listedFolder;
    // The folder set by the test ends in a slash, so the folder itself counts when it is opened by
    // that spelling, and a neighbour whose name merely begins the same does not.
    if (!listed.empty() && std::string_view(name).starts_with(listed))
        ++Quarx::Audio::Plugin::openedFolders;
    return original(name);
}
