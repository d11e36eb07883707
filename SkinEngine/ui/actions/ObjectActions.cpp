/*
 * Moves the value of one model object between the model, export files and the clipboard. The load
 * and save actions get their path from GetPlace and read or write the type items and the content;
 * the dialog actions wrap one of these two and hand it the chosen path before running it. Copy and
 * paste put the same content item through small serializers, under a data type built from the
 * value's type. Loading and pasting keep the model asleep through its "alive" parameter while the
 * object changes. Resolve has to come before Execute, and the pointers it finds are borrowed until
 * Release.
 */
#include "SkinEngine/ui/actions/ObjectActions.h"

#include "SkinEngine/model/ObjectValue.h"
#include "SkinEngine/parser/SkinParser.h"
#include "audio/connections/AudioPluginDataPath.h"
#include "foundation/serialization/XmlDataObject.h"
#include "foundation/system/ConfinedFile.h"
#include "foundation/system/Files.h"
#include "foundation/system/TimerProvider.h"
#include "gui/clipboard/Clipboard.h"
#include "gui/clipboard/ObjectClipboard.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/macos/MessageBox.h"

namespace Quarx::AppEngine {

using Core::CCharString;
using System::CFilePath;

namespace {

constexpr const char* kExportRoot = "Export";
constexpr const char* kApplicativeTypeItem = "applicative_type";
constexpr const char* kDataTypeItem = "data_type";
constexpr const char* kContentItem = "content";
// The parameter that CSleepingModel sets to 0 and back to 1.
constexpr const char* kAliveId = "alive";
constexpr const char* kObjectWord = "object";
constexpr const char* kOutsideText = "A skin may use files only in its own folder and the product's data folder.";
constexpr const char* kReadOnlyText =
    "A skin may write files only in its own folder, where that lies among the user's files, never among the product's "
    "files.";
/// Clipboard data of a model object is kept under this tag followed by the type id of its value.
constexpr const char* kClipboardTag = "{A94BDC9F-2AAA-4E3B-B357-9653AF2678CC}";

CCharString GetClipboardDataType(const Runtime::IDynamicObject* object) {
    // Copy and paste both build their data type here, so they agree only for objects whose values
    // have the same type id. Without an object or a type id the bare tag remains.
    const char* valueType = object ? GetObjectValueTypeId(*object) : nullptr;
    return CCharString(kClipboardTag) + (valueType ? valueType : "");
}

/// Null stands for any name in a search.
const char* GetClipboardName(const CCharString& applicativeType) {
    return applicativeType.IsEmpty() ? nullptr : applicativeType.GetString();
}

/// Puts the model to sleep while its object changes, unless it already was asleep.
class CSleepingModel {
public:
    // The pointer is kept only if the parameter exists and is not 0, and the destructor goes by
    // that. A value of 1 turns to 0 and back to 1; a value of 0 is left alone, so a model that
    // someone else put to sleep is not woken here.
    explicit CSleepingModel(DataModel::ICaptureParam* alive)
        : m_alive(alive && alive->GetValue() != 0 ? alive : nullptr) {
        if (m_alive)
            m_alive->SetValue(0);
    }
    ~CSleepingModel() {
        if (m_alive)
            m_alive->SetValue(1);
    }
    // A copy would wake the model when the first of the two is destroyed, while the other still
    // needs it asleep.
    CSleepingModel(const CSleepingModel&) = delete;
    CSleepingModel& operator=(const CSleepingModel&) = delete;

private:
    DataModel::ICaptureParam* m_alive;
};

// Lets the clipboard write a model object. It holds only a reference, so the object has to outlive
// it.
class CModelObjectSerializer : public virtual Serialization::ISerialize {
public:
    explicit CModelObjectSerializer(const Runtime::IDynamicObject& object) : m_object(object) {}

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override {
        return WriteObjectValue(stream, kContentItem, m_object);
    }

private:
    const Runtime::IDynamicObject& m_object;
};

// The counterpart for pasting: it reads the item that CModelObjectSerializer writes, straight into
// the object.
class CModelObjectDeserializer : public virtual Serialization::IDeSerialize {
public:
    explicit CModelObjectDeserializer(Runtime::IDynamicObject& object) : m_object(object) {}

    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override {
        return ReadObjectValue(stream, kContentItem, m_object);
    }

private:
    Runtime::IDynamicObject& m_object;
};

/// Whether an item that the file has matches what the action expects; an expectation that is empty matches anything.
bool Matches(const Serialization::CXmlDataObject& file, const char* item, const char* expected) {
    CCharString found;
    // An item that the file lacks passes as well. If "Preset" is expected, a file with "Preset" or
    // without the item is accepted, and one with "Sample" is refused.
    return !expected || !*expected || !file.ReadText(item, found) || found == expected;
}

/// A well-formed XML file of some other kind: not an export file and none of its items.
bool IsForeign(const Serialization::CXmlDataObject& file) {
    const CCharString root(file.GetElementName());
    // One familiar sign is enough: a root of another name passes if the file has, say, a
    // "data_type" item. Matches lets missing items pass, so this test is what turns away a file
    // that has none of them.
    return root != kExportRoot && !file.HasItem(kApplicativeTypeItem) && !file.HasItem(kDataTypeItem) &&
           !file.HasItem(kContentItem);
}

/// The skin's folder first, against which relative paths are taken. Never empty: without either folder the list
/// holds an empty name, in which nothing lies.
std::vector<std::string> GetSkinFileFolders(const char* skinFolder) {
    std::vector<std::string> folders;
    // Held in a variable so that the pointer from GetString stays valid throughout the loop.
    const Core::CCharString dataFolder = Audio::Plugin::GetPluginDataPath();
    for (const char* folder : {skinFolder, dataFolder.GetString()}) {
        if (folder && *folder)
            folders.emplace_back(folder);
    }
    // GetPlace takes an empty list to mean that any path may be used, so the list for a skin's own
    // action must hold at least one entry.
    if (folders.empty())
        folders.emplace_back();
    return folders;
}

std::string GetWritableFolder(const char* skinFolder) {
    return System::GetWritableSkinFolder(skinFolder, Audio::Plugin::GetPluginDataPath());
}

/// A relative folder lies in the skin's folder, as the skin's other files do, never where the host was started.
CFilePath ReadDefaultPath(const Containers::IConstNamedAttributes& attributes, const char* skinFolder) {
    const CFilePath path = ReadPath(attributes, "default_path");
    // An empty path stays empty, which the dialog action takes as no default folder.
    return path.IsEmpty() || !skinFolder ? path : ResolveAgainstRoot(path, CFilePath(skinFolder));
}

void ReportLoadFailure() {
    GUI::MessageBox::ShowError(nullptr, "Loading failed: incompatible file.", "Load File Error");
}

void ReportRefusedNumber(const std::string& file, const CCharString& objectId) {
    const CCharString text = CCharString("Loading failed: '") + file.c_str() + "' holds a value for '" + objectId +
                             "' that is not a number; the value is kept.";
    GUI::MessageBox::ShowError(nullptr, text, "Load File Error");
}

} // namespace

CObjectFileAction::CObjectFileAction(const Containers::IConstNamedAttributes& attributes, const char* skinFolder)
    : m_applicativeType(ReadText(attributes, "applicative_type")), m_objectId(ReadText(attributes, "object_id")) {
    // Leaves the folder list and the id of the path string empty, so GetPlace uses the path from
    // SetFilePath as it is.
    if (!skinFolder)
        return;
    m_filePath = ReadPath(attributes, "file_path");
    m_rootPath = ReadPath(attributes, "root_path");
    m_filePathStringId = ReadText(attributes, "file_path_string_id");
    m_folders = GetSkinFileFolders(skinFolder);
    m_writableFolder = GetWritableFolder(skinFolder);
}

bool CObjectFileAction::Resolve(IAppModelConnect& model) {
    m_object = FindObject(model, m_objectId);
    m_filePathString =
        m_filePathStringId.IsEmpty()
            ? nullptr
            : FindConnectedObject<const DataModel::IConstCaptureString>(model, m_filePathStringId, kObjectWord);
    // Not part of the result: without this parameter a load still works, only without putting the
    // model to sleep.
    m_alive = FindConnectedObject<DataModel::ICaptureParam>(model, kAliveId, kObjectWord);
    return m_object && (m_filePathStringId.IsEmpty() || m_filePathString);
}

void CObjectFileAction::Release() {
    m_object = nullptr;
    m_filePathString = nullptr;
    m_alive = nullptr;
}

std::optional<std::string> CObjectFileAction::GetPlace(bool writing) const {
    // The string of the model goes before the fixed path. It is read at each call, so a change
    // made after Resolve counts.
    const CFilePath path =
        ResolveAgainstRoot(m_filePathString ? m_filePathString->GetValue() : m_filePath.GetString(), m_rootPath);
    if (m_folders.empty())
        return std::string(path.GetString());
    // Reading is allowed in each folder of the list, writing only in the one writable folder.
    if (!writing)
        return System::ResolveInsideFolders(path, m_folders);
    // An empty name means that there is no folder to write in, so every write is refused.
    if (m_writableFolder.empty())
        return std::nullopt;
    return System::ResolveInsideFolders(path, std::span(&m_writableFolder, 1));
}

template <class Action>
ICustomAction* TObjectFileActionFactory<Action>::Create(const Containers::IConstNamedAttributes& attributes) const {
    // The root directory is asked for at each call, not when the factory is made, so the parser
    // must still exist then and know its root.
    return new Action(attributes, m_parser.GetRootDirectory());
}

// The body of Create is seen only in this source file, so each action type needs its line here;
// without it, code elsewhere that uses the factory does not link.
template class TObjectFileActionFactory<CLoadObjectAction>;
template class TObjectFileActionFactory<CSaveObjectAction>;
template class TObjectFileActionFactory<CLaunchObjectLoadDialogAction>;
template class TObjectFileActionFactory<CLaunchObjectSaveDialogAction>;

void CLoadObjectAction::Execute() {
    const std::optional<std::string> place = GetPlace(false);
    if (!place)
        return GUI::MessageBox::ShowError(nullptr, kOutsideText, "Load File Error");
    Serialization::CXmlDataObject file(kExportRoot);
    if (!file.LoadFile(place->c_str()))
        return ReportLoadFailure();
    if (!m_object)
        return;
    // These checks come before the object is touched, so a file of the wrong kind changes nothing.
    // The second compares the type in the file with that of the object's present value.
    if (IsForeign(file) || !Matches(file, kApplicativeTypeItem, m_applicativeType) ||
        !Matches(file, kDataTypeItem, GetObjectValueTypeId(*m_object))) {
        return ReportLoadFailure();
    }
    bool read = false;
    bool refusedNumber = false;
    {
        // The block ends before any message is shown; otherwise the model would stay asleep until
        // the user closes the box.
        const CSleepingModel asleep(m_alive);
        read = ReadObjectValue(file, kContentItem, *m_object, &refusedNumber);
    }
    // Tested before `read`, so a refused number gets the message that names the file and the
    // object, and the user sees one box, not two.
    if (refusedNumber)
        return ReportRefusedNumber(*place, m_objectId);
    if (!read)
        ReportLoadFailure();
}

void CSaveObjectAction::Execute() {
    const std::optional<std::string> place = GetPlace(true);
    // The second GetPlace only picks the text. A path that may be read but not written gets the
    // read-only text; one that may not even be read gets the text about folders.
    if (!place)
        return GUI::MessageBox::ShowError(nullptr, GetPlace(false) ? kReadOnlyText : kOutsideText, "Save File Error");
    const char* valueType = m_object ? GetObjectValueTypeId(*m_object) : nullptr;
    // Nothing to save: ends without a message and before any file is touched.
    if (!valueType)
        return;
    Serialization::CXmlDataObject file(kExportRoot);
    // The items are gathered in memory in the order they take in the file. The first failure ends
    // the chain, and SaveFile is then not called, so an existing file keeps its content.
    const bool written = file.WriteString(kApplicativeTypeItem, m_applicativeType) &&
                         file.WriteString(kDataTypeItem, valueType) && WriteObjectValue(file, kContentItem, *m_object);
    if (!written || !file.SaveFile(place->c_str()))
        GUI::MessageBox::ShowError(nullptr, "Saving failed.", "Save File Error");
}

// The inner action gets a null folder, so the user's choice is not bound to the skin's folders.
// The default path and the writable folder still follow from `skinFolder`.
template <class FileAction, class Dialog>
TLaunchObjectDialogAction<FileAction, Dialog>::TLaunchObjectDialogAction(
    const Containers::IConstNamedAttributes& attributes, const char* skinFolder)
    : m_treatPackagesAsFolders(!IsFalse(attributes, "open_bundles")), m_title(ReadText(attributes, "title")),
      m_defaultPath(ReadDefaultPath(attributes, skinFolder)), m_fileAction(attributes, nullptr),
      m_fileTypes(ReadFileTypes(attributes)), m_writableFolder(GetWritableFolder(skinFolder)) {
}

template <class FileAction, class Dialog>
bool TLaunchObjectDialogAction<FileAction, Dialog>::Resolve(IAppModelConnect& model) {
    // For a load dialog this branch is dropped, the extension stays empty and Execute sets none.
    if constexpr (std::is_same_v<Dialog, GUI::Dialogs::CFileSaveDialog>)
        m_defaultExtension = GetDefaultExtension(m_fileTypes);
    // The object belongs to the inner action, so its result is the result of the whole.
    return m_fileAction.Resolve(model);
}

template <class FileAction, class Dialog>
void TLaunchObjectDialogAction<FileAction, Dialog>::Execute() {
    Dialog dialog;
    dialog.SetTreatPackagesAsFolders(m_treatPackagesAsFolders);
    if (!m_defaultPath.IsEmpty()) {
        // A missing default folder is made only beneath the writable folder. Without one nothing
        // is made, and the dialog is still given the path.
        if (!System::FileExists(m_defaultPath) && !m_writableFolder.empty())
            System::MakeFoldersBeneath(m_defaultPath.GetString(), m_writableFolder);
        dialog.SetInitialFolder(m_defaultPath);
    }
    dialog.SetTitle(m_title);
    dialog.SetFilter(m_fileTypes, m_fileTypes);
    if (!m_defaultExtension.IsEmpty())
        dialog.SetDefaultExtension(m_defaultExtension);

    char* chosen = nullptr;
    const bool confirmed = dialog.Show(nullptr, chosen) && chosen;
    const CCharString path(chosen, true);
    if (!confirmed)
        return;
    // The path has to be in place before the inner action runs. That action also reports failures,
    // so nothing is left to check here.
    m_fileAction.SetFilePath(path);
    m_fileAction.Execute();
}

// The member bodies are seen only in this file, so both dialog actions are instantiated here.
template class TLaunchObjectDialogAction<CLoadObjectAction, GUI::Dialogs::CFileOpenDialog>;
template class TLaunchObjectDialogAction<CSaveObjectAction, GUI::Dialogs::CFileSaveDialog>;

CObjectCopyAction::CObjectCopyAction(const Containers::IConstNamedAttributes& attributes)
    : m_applicativeType(ReadText(attributes, "applicative_type")), m_objectId(ReadText(attributes, "object_id")) {
}

bool CObjectCopyAction::Resolve(IAppModelConnect& model) {
    m_object = FindObject(model, m_objectId);
    m_alive = FindConnectedObject<DataModel::ICaptureParam>(model, kAliveId, kObjectWord);
    return m_object != nullptr;
}

void CObjectCopyAction::Release() {
    m_object = nullptr;
    m_alive = nullptr;
}

void CObjectCopyAction::Execute() {
    if (!m_object)
        return;
    const CModelObjectSerializer serializer(*m_object);
    // What the user had on the clipboard stays there unless the value can be written.
    Serialization::CXmlDataObject trial(kExportRoot);
    // The trial document is thrown away; CopyObject is handed the serializer itself, not this
    // result.
    if (!serializer.SerializeTo(trial))
        return;
    Serialization::CObjectClipboard clipboard = Serialization::GetSystemObjectClipboard();
    clipboard.Clear();
    // Paste names its data through the same two helpers, so a change to either affects both sides.
    clipboard.CopyObject(serializer, GetClipboardDataType(m_object), GetClipboardName(m_applicativeType));
}

CObjectPasteAction::CObjectPasteAction(const Containers::IConstNamedAttributes& attributes)
    : m_applicativeType(ReadText(attributes, "applicative_type")), m_objectId(ReadText(attributes, "object_id")) {
    // An id of "paste" gives "paste.enabled"; without an id the name stays empty.
    if (const char* id = attributes.GetValue("id"))
        m_enabledParamId = CCharString(id) + ".enabled";
}

bool CObjectPasteAction::Resolve(IAppModelConnect& model) {
    // Stops the timer of an earlier Resolve while its provider and parameter are still known,
    // before both pointers are overwritten.
    Release();
    m_object = FindObject(model, m_objectId);
    m_alive = FindConnectedObject<DataModel::ICaptureParam>(model, kAliveId, kObjectWord);
    m_timerProvider = model.GetTimerProvider();
    m_enabledParam = Runtime::QueryInterface<DataModel::ICaptureParam>(model.FindObject(m_enabledParamId));
    // Polling is needed only if there is a parameter to keep up to date. The direct call below
    // looks at the clipboard without waiting 500 milliseconds for the first tick.
    if (m_enabledParam) {
        if (m_timerProvider)
            m_timerProvider->SetTimer(kPollingPeriodMilliseconds, &m_pollingCommand);
        UpdateEnabledState();
    }
    // Unlike loading, pasting needs the "alive" parameter to count as resolved. The enabled
    // parameter and the timer are optional.
    return m_object && m_alive;
}

void CObjectPasteAction::Release() {
    // The same condition as for SetTimer, tested before the pointers are cleared, so a timer that
    // was set is also removed. The command is a member, so a timer left running would call into a
    // destroyed object. A second Release finds null pointers and does nothing.
    if (m_enabledParam && m_timerProvider)
        m_timerProvider->KillTimer(&m_pollingCommand, false);
    m_object = nullptr;
    m_alive = nullptr;
    m_enabledParam = nullptr;
    m_timerProvider = nullptr;
}

void CObjectPasteAction::Execute() {
    if (!m_object)
        return;
    CModelObjectDeserializer deserializer(*m_object);
    const Serialization::CObjectClipboard clipboard = Serialization::GetSystemObjectClipboard();
    bool pasted = false;
    {
        // Covers the paste alone, so the model is awake again before an error box opens.
        const CSleepingModel asleep(m_alive);
        pasted =
            clipboard.PasteObject(deserializer, GetClipboardDataType(m_object), GetClipboardName(m_applicativeType));
    }
    // A read given up because the user asked to close a window has nothing to tell.
    if (!pasted && !clipboard.WasInterrupted())
        GUI::MessageBox::ShowError(nullptr, "Could not paste data from clipboard.", "Paste Error");
}

/// Another program's content is taken to be compatible unseen: asking it what it holds may take long, and the polling
/// runs on the main thread. The click asks.
void CObjectPasteAction::UpdateEnabledState() {
    if (!m_enabledParam)
        return;
    const int changeCount = System::CClipboard::GetInstance().GetChangeCount();
    // The stored count starts at -1, so a first count of 0 or more goes on to the look-up. While
    // the count stays the same, a tick ends here.
    if (changeCount == m_lastChangeCount)
        return;
    m_lastChangeCount = changeCount;
    // Remembers whether the parameter was already captured, so that the Release below ends only a
    // capture begun here and not one that someone else still holds.
    const bool captured = m_enabledParam->IsCaptured();
    m_enabledParam->Capture();
    const bool available =
        Serialization::GetSystemObjectClipboard().MayHaveData(GetClipboardDataType(m_object), m_applicativeType);
    m_enabledParam->SetValue(available ? 1 : 0);
    if (!captured)
        m_enabledParam->Release();
}

} // namespace Quarx::AppEngine
