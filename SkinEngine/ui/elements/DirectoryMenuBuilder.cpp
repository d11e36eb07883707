/*
 * Shows the files of some folders as nested menus and writes the chosen one to the connected
 * strings and selection parameter. `Refresh` rebuilds it all: a filler walks each folder, records
 * its files and fills the menus. A file is known by its index, which its menu action, the
 * parameter and the lists of files and actions share. Choices come from a menu action or from a
 * change of the parameter, and both end in `SelectFile`. `AddFolder`, `SetFileTypes` and
 * `SetRootPath` only store settings, so they take effect at the next `Refresh`.
 */
#include "SkinEngine/ui/elements/DirectoryMenuBuilder.h"

#include "SkinEngine/parser/SkinBounds.h"
#include "datamodel/actions/Action.h"
#include "datamodel/objects/CaptureParam.h"
#include "foundation/core/CharStringTokenizer.h"
#include "foundation/system/FolderTreeWalk.h"
#include "gui/menus/Menu.h"
#include "gui/menus/MenuRanges.h"

#include <algorithm>
#include <cmath>

namespace Quarx::AppEngine {

using Core::CCharString;
using System::CFilePath;

namespace {

// A menu of the whole file system would never open; real folders of sounds or presets stay far inside these.
constexpr System::SFolderTreeBounds kFolderBounds{.deepest = SkinBounds::kMaxFileMenuDepth,
                                                  .mostEntries = SkinBounds::kMaxFileMenuEntries};

CCharString GetTooManyEntriesText() {
    return "(Only the first " + Core::IntToString(SkinBounds::kMaxFileMenuEntries) + " entries are listed)";
}

void SetInGesture(DataModel::ICaptureString& string, const char* value) {
    string.Capture();
    string.SetValue(value);
    string.Release();
}

} // namespace

/// Gives each folder a sub-menu in the menu of the folder that holds it. A folder's entries go into its menu once it
/// has been walked, so that a folder of more than fit in a menu lists them in ranges, as long lists of presets are:
/// thousands of items in one menu would take seconds to open.
class CDirectoryMenuBuilder::CMenuFiller final : public System::IFolderTreeVisitor {
public:
    CMenuFiller(CDirectoryMenuBuilder& builder, GUI::IMenu& menu) : m_builder(builder) {
        m_levels.push_back({&menu, {}});
    }

    void EnterFolder(const CFilePath& path) override {
        // The parent's entry owns the sub-menu until `Fill` hands it over; the new level only
        // borrows it. A folder in which no file passes the filter still gets its sub-menu.
        auto* subMenu = new GUI::CMenu(path.GetFileName());
        m_levels.back().entries.push_back({std::unique_ptr<GUI::IMenu>(subMenu), kNoFile, path.GetFileName()});
        m_levels.push_back({subMenu, {}});
    }

    void LeaveFolder() override {
        // Must come before the pop, which destroys the level's entries.
        Fill(m_levels.back());
        m_levels.pop_back();
    }

    void VisitFile(const CFilePath& path) override {
        if (!m_builder.PassesFilter(path))
            return;
        // `AddFile` answers -1, the same as `kNoFile`, for a file that it does not list.
        if (const int file = m_builder.AddFile(path); file != kNoFile)
            m_levels.back().entries.push_back({nullptr, file, m_builder.m_files[file].name});
    }

    /// Fills the menus of the folders that a walk stopped by its bounds left, and the top one.
    void Finish() {
        // Works from the deepest level up. A walk that stopped in B inside A fills B, then A, then
        // the top menu.
        for (; !m_levels.empty(); m_levels.pop_back())
            Fill(m_levels.back());
    }

private:
    static constexpr int kNoFile = -1;

    /// A sub-menu, or a file's item.
    struct SEntry {
        std::unique_ptr<GUI::IMenu> folder;
        // Index into `m_files` and `m_actions`, or `kNoFile` for a folder.
        int file;
        CCharString title;
    };

    struct SLevel {
        GUI::IMenu* menu;
        std::vector<SEntry> entries;
    };

    void Fill(SLevel& level) const {
        std::vector<SEntry>& entries = level.entries;
        const auto titleOf = [&entries](int index) { return entries[index].title; };
        // Items go to `range` and not to `level.menu`, because a long list is split over several
        // menus. A sub-menu is given away by `release`, while an action stays owned by
        // `m_actions`.
        GUI::AddItemsInRanges(*level.menu, 0, static_cast<int>(entries.size()), titleOf,
                              [&](GUI::IMenu& range, int index) {
                                  if (entries[index].folder)
                                      range.AddSubMenu(entries[index].folder.release(), true);
                                  else
                                      range.AddActionItem(m_builder.m_actions[entries[index].file].get(), false);
                              });
        entries.clear();
    }

    CDirectoryMenuBuilder& m_builder;
    std::vector<SLevel> m_levels;
};

CDirectoryMenuBuilder::CDirectoryMenuBuilder(GUI::IMenu& menu) : m_menu(menu) {
    Refresh();
}

CDirectoryMenuBuilder::~CDirectoryMenuBuilder() = default;

void CDirectoryMenuBuilder::AddFolder(const char* path) {
    CFilePath folder(path);
    folder.Normalize();
    m_folders.push_back(folder);
}

void CDirectoryMenuBuilder::SetFileTypes(const char* patterns) {
    m_fileTypes.clear();
    for (CCharString type : Core::Tokenize(CCharString(patterns), ';')) {
        // "*.wav;*.aif" is stored as ".wav" and ".aif". "*.*" turns into ".*", which empties the
        // set wherever it stands in the list, and an empty set lets every file pass.
        type.Replace("*.", ".");
        if (type == ".*") {
            m_fileTypes.clear();
            return;
        }
        m_fileTypes.insert(type.GetString());
    }
}

void CDirectoryMenuBuilder::SetRootPath(const char* path) {
    m_rootPath = path;
    m_rootPath.Normalize();
}

void CDirectoryMenuBuilder::SetSelectionParam(DataModel::Objects::CCaptureParam* param) {
    m_selectionParam = param;
    // Assigning the connection drops the one to the previous parameter. The new parameter's
    // maximum is not set until the next `Refresh`.
    m_selectionListener = param ? Core::CConnection(param->GetValueChangedEvent(), [this] { OnSelectionChanged(); })
                                : Core::CConnection();
}

void CDirectoryMenuBuilder::Refresh() {
    // The items go before the actions that they refer to.
    m_menu.RemoveAllItems(true);
    m_files.clear();
    // During `ChooseFile` the function of one of these actions is still running, and a listener
    // may have called `Refresh` from inside it. Destroying that action would destroy the function
    // under its own feet, so the old actions are kept until a `Refresh` outside any choice.
    if (m_choosing > 0)
        std::ranges::move(m_actions, std::back_inserter(m_replacedActions));
    else
        m_replacedActions.clear();
    m_actions.clear();
    bool whole = true;
    for (const CFilePath& folder : m_folders) {
        CMenuFiller filler(*this, m_menu);
        // `&=` always evaluates its right side, so the remaining folders are walked even after one
        // was cut short.
        whole &= System::WalkFolderTree(folder, filler, kFolderBounds);
        filler.Finish();
    }
    if (!whole)
        m_menu.SetItemEnabled(m_menu.AddItem(GetTooManyEntriesText()), false);
    // With 12 files the maximum is 11, the last valid index.
    if (m_selectionParam)
        m_selectionParam->GetInfo().SetMax(GetFileCount() - 1);
}

bool CDirectoryMenuBuilder::PassesFilter(const CFilePath& path) const {
    return m_fileTypes.empty() || m_fileTypes.contains(path.GetExtension().GetString());
}

int CDirectoryMenuBuilder::AddFile(const CFilePath& path) {
    const CCharString name = path.GetFileNameWithoutExtension();
    if (name.IsEmpty())
        return -1;
    // Taken before the two lists grow, so it is the new file's place in both. They must always
    // grow together.
    const int index = GetFileCount();
    CFilePath stored = path;
    if (!m_rootPath.IsEmpty())
        stored.MakeRelative(m_rootPath);
    m_files.push_back({stored, name});
    m_actions.push_back(std::make_unique<DataModel::Objects::CAction>(name, [this, index] { ChooseFile(index); }));
    return index;
}

void CDirectoryMenuBuilder::ChooseFile(int index) {
    // A count and not a flag, since a listener may start another choice inside this one, and the
    // end of the inner one must not end the outer.
    ++m_choosing;
    SelectFile(index);
    --m_choosing;
}

void CDirectoryMenuBuilder::SelectFile(int index) {
    if (index < 0 || index >= GetFileCount())
        return;
    // A listener of the strings may list the folders again.
    const SFile file = m_files[index];
    // Each target is tested just before its use, because a listener of an earlier one may have
    // called `Disconnect`.
    if (m_filePathString)
        SetInGesture(*m_filePathString, file.path);
    if (m_fileNameString)
        SetInGesture(*m_fileNameString, file.name);
    if (m_selectionParam) {
        m_selectionParam->Capture();
        // `SetValue` raises the event that `OnSelectionChanged` listens to; the flag keeps that
        // from selecting the same file again.
        m_settingSelection = true;
        m_selectionParam->SetValue(index);
        m_settingSelection = false;
        m_selectionParam->Release();
    }
}

void CDirectoryMenuBuilder::OnSelectionChanged() {
    if (m_settingSelection || !m_selectionParam)
        return;
    // A value of 3.7 selects file 3. The range is checked while the value is still a double, so a
    // huge one never reaches the cast to int.
    const double value = std::trunc(m_selectionParam->GetValue());
    if (value < 0 || value >= GetFileCount())
        return;
    SelectFile(static_cast<int>(value));
    // No menu item was clicked on this path, so the menu's listeners are told here. The cast gives
    // null for an event that cannot be raised from outside, and then nothing is sent.
    if (auto* event = dynamic_cast<Core::INotify*>(&m_menu.GetItemSelectedEvent()))
        event->Notify();
}

// Forgets all three targets, while the menu and its files stay. Calling it again changes nothing.
void CDirectoryMenuBuilder::Disconnect() {
    m_filePathString = nullptr;
    m_fileNameString = nullptr;
    SetSelectionParam(nullptr);
}

} // namespace Quarx::AppEngine
