// Bringing a plug-in into the slot, finding a missing one again, and saying why one is missing.

#include "gui/dialogs/DropDownDialog.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/macos/MessageBox.h"
#include "gui/macos/ViewFunctions.h"
#include "hosting/action/ActionObjects.h"
#include "hosting/action/PluginEditorWindow.h"
#include "hosting/vst/VSTHost.h"
#include "hosting/vst/VSTPluginPropertyValue.h"

namespace Quarx::Audio::PluginHost {

using namespace ActionDetail;
using Runtime::QueryInterface;

namespace {

constexpr const char* kBitness = "32-bit ";
constexpr const char* kVSTFormat = "VST Plug-In (32-bit)";
/// A plug-in here is a shared object, alone or in a ".vst" folder.
constexpr const char* kVSTPatterns = "*.vst;*.so";

/// A dialog for one plug-in file, which is picked whole even when it is a folder.
void SetUpFileDialog(GUI::Dialogs::CFileOpenDialog& dialog, const char* title, const char* folder) {
    dialog.SetTitle(title);
    dialog.SetTreatPackagesAsFolders(false);
    dialog.SetPlatformFlag(true);
    dialog.SetInitialFolder(folder);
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

    static constexpr const char* kText = kVSTFormat;
    static constexpr const char* kPatterns = kVSTPatterns;
    static constexpr const char* kChoiceTitle = "VST Plug-In Shell - Select";
    static constexpr const char* kKind = "VST plug-in.";

    static Core::CCharString GetInitialFolder(const SResolved& objects) {
        return objects.vstPath ? objects.vstPath->GetValue() : VSTHost::GetDefaultVSTFolder();
    }
    static std::vector<Entry> List(const char* path) { return VSTHost::EnumerateVSTBundle(path); }
    /// Without an entry, the file's one plug-in.
    static bool Load(Value& value, const char* path, const Entry* entry) {
        return value.LoadPlugin(path, entry ? entry->id : 0);
    }
};

void CLoadAudioPluginAction::LoadVSTPlugin() {
    LoadPlugin<SVSTFormat>();
}

template <class Format>
void CLoadAudioPluginAction::LoadPlugin() {
    const SResolved& o = *m_objects;
    GUI::Dialogs::CFileOpenDialog dialog;
    SetUpFileDialog(dialog, Core::CCharString("Open ") + Format::kText, Format::GetInitialFolder(o));
    dialog.SetFilter(Format::kText, Format::kPatterns);
    const auto path = AskForFile(dialog, GetOwnerView());
    if (!path)
        return;

    // A bundle of one plug-in, or of one sub-plug-in, gives its entry without asking.
    const std::vector<typename Format::Entry> entries = Format::List(path.get());
    const typename Format::Entry* entry = entries.empty() ? nullptr : &entries.front();
    if (entries.size() >= 2 && o.skinWindow) {
        GUI::Dialogs::CDropDownDialog choice;
        choice.SetTitle(Format::kChoiceTitle);
        choice.SetMessage("Please select the plug-in to insert:");
        for (const typename Format::Entry& each : entries)
            choice.AddChoice(each.name);
        int chosen = GUI::Dialogs::CDropDownDialog::kNoChoice;
        if (!choice.Create(o.skinWindow->GetParentNativeWindow()) || !choice.Show(chosen) || chosen < 0 ||
            chosen >= std::ssize(entries))
            return;
        entry = &entries[chosen];
    }

    typename Format::Value value;
    PrepareValue(value);
    if (Format::Load(value, path.get(), entry)) {
        if (o.pluginProperty && value.IsEqual(o.pluginProperty->GetValue()))
            return;
        ChangeParamMapping(-1);
        if (o.customName)
            o.customName->SetValue("");
        SetPropertyValue(value, true);
        if (!m_editorWindow || !m_editorWindow->IsOpen() || !m_editorWindow->IsShown())
            ShowEditorOrReportError(true, true);
    } else if (o.skinWindow) {
        Core::CCharString text = "Could not load \"";
        text += value.GetPluginName();
        text += "\"\n\nPlease check that this is a compatible ";
        text += kBitness;
        text += Format::kKind;
        GUI::MessageBox::ShowError(GetOwnerView(), text, "Error Loading the Plug-In");
    }
}

void CLoadAudioPluginAction::RelocatePlugin() {
    const SResolved& o = *m_objects;
    const auto* current =
        o.pluginProperty ? QueryInterface<VSTHost::CVSTPluginPropertyValue>(&o.pluginProperty->GetValue()) : nullptr;
    if (!current)
        return;
    VSTHost::CVSTPluginPropertyValue copy(*current);
    Core::CCharString name = copy.GetPluginName();
    name += " (32-bit)";

    GUI::Dialogs::CFileOpenDialog dialog;
    SetUpFileDialog(dialog, Core::CCharString("Locate ") + name, SVSTFormat::GetInitialFolder(o));
    dialog.SetFilter(kVSTFormat, kVSTPatterns);
    for (;;) {
        const auto path = AskForFile(dialog, GetOwnerView());
        if (!path)
            return;
        if (copy.Relocate(path.get())) {
            SetPropertyValue(copy, true);
            return;
        }
        Core::CCharString text = "Could not reload \"";
        text += name;
        text += "\" from this file.\n\nPlease select a compatible plug-in.";
        GUI::MessageBox::ShowError(GetOwnerView(), text, "Error Relocating the Plug-In");
    }
}

void CLoadAudioPluginAction::ShowEditorOrReportError(bool show, bool write) {
    SetEditorShown(show, write);
    const IAudioPluginPropertyValue* value = GetConfiguredValue();
    if (IsLoaded() || !value || !m_objects->skinWindow)
        return;
    Core::CCharString title = "Error Loading ";
    title += value->GetPluginName();
    Core::CCharString text = "Could not load the following plug-in:\n";
    if (const auto* vst = dynamic_cast<const VSTHost::CVSTPluginPropertyValue*>(value)) {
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
