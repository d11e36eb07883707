#pragma once

#include "datamodel/CaptureObject.h"
#include "foundation/core/Connection.h"
#include "foundation/system/FilePath.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Quarx::DataModel::Objects {
class CAction;
class CCaptureParam;
} // namespace Quarx::DataModel::Objects

namespace Quarx::GUI {
class IMenu;
}

namespace Quarx::AppEngine {

/// [main] Fills a menu with the files of some folders: a sub-menu for each folder inside, then an item for each file
/// that passes the filter; a folder of more entries than fit in a menu lists them in sub-menus of ranges, each titled
/// by its first and last names. The folders and entries listed are held to the skin's bounds, each folder once.
/// Choosing one writes its path and name into two strings and its index into a parameter. The folders are read again
/// only on `Refresh`.
class CDirectoryMenuBuilder : public virtual Core::IDisconnect {
public:
    /// The menu is borrowed, and emptied.
    explicit CDirectoryMenuBuilder(GUI::IMenu& menu);
    ~CDirectoryMenuBuilder() override;

    /// Each is normalised. An empty one lists nothing.
    void AddFolder(const char* path);
    /// Patterns such as "*.wav". "*.*" lets every file through, as no pattern does.
    void SetFileTypes(const char* patterns);
    /// Paths under it are stored relative to it.
    void SetRootPath(const char* path);

    void SetFilePathString(DataModel::ICaptureString* string) { m_filePathString = string; }
    void SetFileNameString(DataModel::ICaptureString* string) { m_fileNameString = string; }
    /// Its value chooses a file; -1 stands for none. The parameter is borrowed.
    void SetSelectionParam(DataModel::Objects::CCaptureParam* param);

    /// Lists the folders again. May run during a choice: the item that is being chosen lives until the choice is over.
    void Refresh();
    /// Does nothing for an index that names no file.
    void SelectFile(int index);
    int GetFileCount() const { return static_cast<int>(m_files.size()); }

    /// Forgets the strings and the parameter.
    void Disconnect() override;

private:
    struct SFile {
        Core::CCharString path;
        Core::CCharString name;
    };

    class CMenuFiller;

    bool PassesFilter(const System::CFilePath& path) const;
    /// The index of the file's item in `m_actions`, or -1 for a file that is not listed.
    int AddFile(const System::CFilePath& path);
    void OnSelectionChanged();
    void ChooseFile(int index);

    std::vector<System::CFilePath> m_folders;
    std::set<std::string> m_fileTypes;
    System::CFilePath m_rootPath;
    GUI::IMenu& m_menu;
    std::vector<SFile> m_files;
    /// The items of the files; those of a listing that a choice replaced wait until the next listing.
    std::vector<std::unique_ptr<DataModel::Objects::CAction>> m_actions;
    std::vector<std::unique_ptr<DataModel::Objects::CAction>> m_replacedActions;
    int m_choosing = 0;
    DataModel::ICaptureString* m_filePathString = nullptr;
    DataModel::ICaptureString* m_fileNameString = nullptr;
    DataModel::Objects::CCaptureParam* m_selectionParam = nullptr;
    Core::CConnection m_selectionListener;
    bool m_settingSelection = false;
};

} // namespace Quarx::AppEngine
