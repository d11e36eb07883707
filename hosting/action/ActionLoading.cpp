// Bringing a plug-in into the slot, finding a missing one again, and saying why one is missing.

#include "foundation/system/Files.h"
#include "gui/dialogs/DropDownDialog.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/macos/MessageBox.h"
#include "gui/macos/ViewFunctions.h"
#include "hosting/action/ActionObjects.h"
#include "hosting/action/PluginEditorWindow.h"
#include "hosting/au/AUDiscovery.h"
#include "hosting/au/AUPluginPropertyValue.h"
#include "hosting/values/PluginFolders.h"
#include "hosting/vst/VSTHost.h"
#include "hosting/vst/VSTPluginPropertyValue.h"
#include "hosting/vst3/VST3Module.h"
#include "hosting/vst3/VST3PluginPropertyValue.h"

namespace Quarx::Audio::PluginHost {

using namespace ActionDetail;
using Runtime::QueryInterface;

namespace {

// Ends in a space because the messages put the next word straight after it.
constexpr const char* kBitness = "32-bit ";
constexpr const char* kVSTFormat = "VST Plug-In (32-bit)";
/// A plug-in here is a shared object, alone or in a ".vst" folder.
constexpr const char* kVSTPatterns = "*.vst;*.so";

/// A dialog for one plug-in file, which is picked whole even when it is a folder.
void SetUpFileDialog(GUI::Dialogs::CFileOpenDialog& dialog, const char* title, const SPluginFolderChoice& folders) {
    dialog.SetTitle(title);
    dialog.SetTreatPackagesAsFolders(false);
    dialog.SetPlatformFlag(true);
    dialog.SetInitialFolder(folders.start.c_str());
    for (const std::string& place : folders.places)
        dialog.AddPlace(place.c_str());
}

/// The skin's folder, when it names one, in place of the first one found.
SPluginFolderChoice ChooseFolders(const std::vector<std::string>& searched,
                                  const DataModel::ICaptureString* skinFolder) {
    // A named folder becomes the start, and the found one moves to the head of the places if it
    // exists. With start "/a", places "/b" and "/c" and the name "/b", the dialog starts in "/b"
    // and offers "/a" and "/c".
    SPluginFolderChoice choice = ChoosePluginFolders(searched);
    const char* named = skinFolder ? skinFolder->GetValue() : nullptr;
    if (named && *named) {
        if (System::IsDirectory(choice.start.c_str()))
            choice.places.insert(choice.places.begin(), choice.start);
        choice.start = named;
        // Comes after the insertion, so the start is not offered again as a place even when the
        // named folder is the one found.
        std::erase(choice.places, choice.start);
    }
    return choice;
}

/// The chosen path, which the caller owns, or null after a cancel.
std::unique_ptr<char[]> AskForFile(GUI::Dialogs::CFileOpenDialog& dialog, GUI::NativeViewHandle owner) {
    char* path = nullptr;
    if (!dialog.Show(owner ? GUI::OSXGUIUtils::GetViewWindow(owner) : nullptr, path))
        return nullptr;
    return std::unique_ptr<char[]>(path);
}

} // namespace

/// What the loader needs of the VST 2 format. Each format that the slot can load has such a record.
struct CLoadAudioPluginAction::SVSTFormat {
    using Value = VSTHost::CVSTPluginPropertyValue;
    using Entry = VSTHost::VSTBundleEntry;

    // Serves both as the label of the file filter and, after "Open ", as the title of the dialog.
    static constexpr const char* kText = kVSTFormat;
    static constexpr const char* kPatterns = kVSTPatterns;
    static constexpr const char* kChoiceTitle = "VST Plug-In Shell - Select";
    static constexpr const char* kKind = "VST plug-in.";

    static SPluginFolderChoice GetFolders(const SResolved& objects, const Value& value) {
        return ChooseFolders(value.GetSearchFolders(), objects.vstPath);
    }
    static std::vector<Entry> List(const char* path) { return VSTHost::EnumerateVSTBundle(path); }
    /// Without an entry, the file's one plug-in.
    static bool Load(Value& value, const char* path, const Entry* entry) {
        return value.LoadPlugin(path, entry ? entry->id : 0);
    }
};

struct CLoadAudioPluginAction::SVST3Format {
    using Value = VST3Host::CVST3PluginPropertyValue;
    using Entry = VST3Host::CVST3ClassEntry;

    static constexpr const char* kText = "VST3 Plug-In (32-bit)";
    static constexpr const char* kPatterns = "*.vst3";
    static constexpr const char* kChoiceTitle = "VST3 Plug-In Shell - Select";
    static constexpr const char* kKind = "VST3 plug-in.";

    // Takes neither argument into account: the skin's plug-in folder applies to VST 2 alone.
    static SPluginFolderChoice GetFolders(const SResolved&, const Value&) {
        return ChoosePluginFolders(GetPluginFolders(GetVST3Convention()));
    }
    static std::vector<Entry> List(const char* path) { return VST3Host::EnumerateVST3Bundle(path); }
    /// Without an entry, an empty class id, which loads nothing.
    static bool Load(Value& value, const char* path, const Entry* entry) {
        return value.LoadPlugin(path, entry ? entry->classId : Steinberg::FUID());
    }
};

struct CLoadAudioPluginAction::SAUFormat {
    using Value = AUHost::CAUPluginPropertyValue;
    using Entry = AUHost::CAUPluginEntry;

    static constexpr const char* kText = "Audio Unit (32-bit)";
    static constexpr const char* kPatterns = "*.component";
    static constexpr const char* kChoiceTitle = "AU Plug-In Shell - Select";
    static constexpr const char* kKind = "Audio Unit plug-in.";

    // One starting folder, with no further places to offer.
    static SPluginFolderChoice GetFolders(const SResolved&, const Value&) { return {AUHost::GetAUSystemFolder(), {}}; }
    static std::vector<Entry> List(const char* path) { return AUHost::EnumerateAUBundle(path); }
    /// A unit is found by its identity, not by the path. Without an entry, none, named after the bundle.
    static bool Load(Value& value, const char* path, const Entry* entry) {
        if (entry) {
            // A document may name the unit of the bundle that the user chose, wherever it lies.
            RememberChosenPlugin(path);
            return value.Load(entry->identity, entry->name);
        }
        return value.Load(AUHost::CAUComponentIdentity(), System::CFilePath(path).GetFileNameWithoutExtension());
    }
};

void CLoadAudioPluginAction::LoadVSTPlugin() {
    LoadPlugin<SVSTFormat>();
}

void CLoadAudioPluginAction::LoadVST3Plugin() {
    LoadPlugin<SVST3Format>();
}

void CLoadAudioPluginAction::LoadAUPlugin() {
    LoadPlugin<SAUFormat>();
}

// Asks for a file, picks one plug-in in it and loads that into a value of its own. The slot is
// changed only after the load has succeeded, so a cancel or a failure leaves the old plug-in, its
// mapping and its name as they were. What differs between formats comes from the Format record.
template <class Format>
void CLoadAudioPluginAction::LoadPlugin() {
    const SResolved& o = *m_objects;
    typename Format::Value value;
    // Must come before the folders are asked for and the plug-in is loaded, since both work with
    // this value and it has to know the slot's options by then.
    PrepareValue(value);
    GUI::Dialogs::CFileOpenDialog dialog;
    SetUpFileDialog(dialog, Core::CCharString("Open ") + Format::kText, Format::GetFolders(o, value));
    dialog.SetFilter(Format::kText, Format::kPatterns);
    const auto path = AskForFile(dialog, GetOwnerView());
    if (!path)
        return;

    // A bundle of one plug-in, or of one sub-plug-in, gives its entry without asking.
    const std::vector<typename Format::Entry> entries = Format::List(path.get());
    // Points into the list, which therefore has to outlive the load below. Without a skin window
    // there is nobody to ask, and the first of several entries is taken.
    const typename Format::Entry* entry = entries.empty() ? nullptr : &entries.front();
    if (entries.size() >= 2 && o.skinWindow) {
        GUI::Dialogs::CDropDownDialog choice;
        choice.SetTitle(Format::kChoiceTitle);
        choice.SetMessage("Please select the plug-in to insert:");
        for (const typename Format::Entry& each : entries)
            choice.AddChoice(each.name);
        // Preset to no choice, and the index is checked against the list before use. A dialog that
        // cannot be created, a cancel and an index out of range all end the command without a
        // change.
        int chosen = GUI::Dialogs::CDropDownDialog::kNoChoice;
        if (!choice.Create(o.skinWindow->GetParentNativeWindow()) || !choice.Show(chosen) || chosen < 0 ||
            chosen >= std::ssize(entries))
            return;
        entry = &entries[chosen];
    }

    if (Format::Load(value, path.get(), entry)) {
        // Choosing the plug-in that the slot already has changes nothing: the mapping, the custom
        // name and the editor stay. The test has to come before the first of the changes below.
        if (o.pluginProperty && value.IsEqual(o.pluginProperty->GetValue()))
            return;
        // The mapped parameter numbers belong to the old plug-in and would mean other parameters
        // in the new one, so they are cleared before the value is replaced. The custom name goes
        // for the same reason.
        ChangeParamMapping(-1);
        if (o.customName)
            o.customName->SetValue("");
        SetPropertyValue(value, true);
        // An editor that is in view by now is left alone. Otherwise it is opened, or the user is
        // told why the plug-in did not load.
        if (!m_editorWindow || !m_editorWindow->IsOpen() || !m_editorWindow->IsShown())
            ShowEditorOrReportError(true, true);
    } else if (o.skinWindow) {
        // For a VST3 plug-in named "Echo" this reads: Could not load "Echo", then a request to
        // check that it is a compatible 32-bit VST3 plug-in. Without a skin window the failure
        // stays silent.
        Core::CCharString text = "Could not load \"";
        text += value.GetPluginName();
        text += "\"\n\nPlease check that this is a compatible ";
        text += kBitness;
        text += Format::kKind;
        GUI::MessageBox::ShowError(GetOwnerView(), text, "Error Loading the Plug-In");
    }
}

// Points the slot's VST 2 plug-in to another file. A slot that is empty or holds another format is
// left alone.
void CLoadAudioPluginAction::RelocatePlugin() {
    const SResolved& o = *m_objects;
    const auto* current =
        o.pluginProperty ? QueryInterface<VSTHost::CVSTPluginPropertyValue>(&o.pluginProperty->GetValue()) : nullptr;
    if (!current)
        return;
    // Work goes on in a copy, so the slot keeps its value until a file has been accepted, also
    // when attempts fail before a cancel.
    VSTHost::CVSTPluginPropertyValue copy(*current);
    Core::CCharString name = copy.GetPluginName();
    name += " (32-bit)";

    GUI::Dialogs::CFileOpenDialog dialog;
    SetUpFileDialog(dialog, Core::CCharString("Locate ") + name, SVSTFormat::GetFolders(o, copy));
    dialog.SetFilter(kVSTFormat, kVSTPatterns);
    // Asks again after each file that does not fit; only a success or a cancel ends the loop.
    for (;;) {
        const auto path = AskForFile(dialog, GetOwnerView());
        if (!path)
            return;
        if (copy.Relocate(path.get())) {
            // It is still the same plug-in, so, unlike after a fresh load, the mapping and the
            // custom name are kept.
            SetPropertyValue(copy, true);
            return;
        }
        Core::CCharString text = "Could not reload \"";
        text += name;
        text += "\" from this file.\n\nPlease select a compatible plug-in.";
        GUI::MessageBox::ShowError(GetOwnerView(), text, "Error Relocating the Plug-In");
    }
}

// Tries the editor first and then looks at the outcome. A message appears only when the slot names
// a plug-in that is not loaded and there is a skin window; an empty slot is no error.
void CLoadAudioPluginAction::ShowEditorOrReportError(bool show, bool write) {
    SetEditorShown(show, write);
    const IAudioPluginPropertyValue* value = GetConfiguredValue();
    if (IsLoaded() || !value || !m_objects->skinWindow)
        return;
    Core::CCharString title = "Error Loading ";
    title += value->GetPluginName();
    Core::CCharString text = "Could not load the following plug-in:\n";
    // The most telling reason comes first: the value's own refusal text if it has one, then the
    // path for a VST 2 plug-in, and otherwise just the name.
    const auto* base = dynamic_cast<const CAudioPluginPropertyValue*>(value);
    if (base && !base->GetLoadRefusal().IsEmpty()) {
        text += base->GetLoadRefusal();
    } else if (const auto* vst = dynamic_cast<const VSTHost::CVSTPluginPropertyValue*>(value)) {
        text += vst->GetPath();
        text += "\n\nPlease check that your VST plug-in is properly installed and ";
        text += kBitness;
        text += "compatible.\n\nYou may also want to verify your vst plug-ins directory in the preferences.";
    } else {
        text += value->GetPluginName();
        text += "\n\nPlease check that your plug-in is properly installed and ";
        text += kBitness;
        text += "compatible.\n";
    }
    GUI::MessageBox::ShowInformation(GetOwnerView(), text, title);
}

} // namespace Quarx::Audio::PluginHost
