#include "plugin/presets/PresetListing.h"

#include "foundation/system/FolderTreeWalk.h"
#include "plugin/presets/XMLPresetFile.h"

#include <map>
#include <mutex>
#include <utility>

namespace Quarx::Audio::Plugin {
namespace {

constexpr const char* kPresetExtension = ".preset";

/// Far below any real collection of presets; it ends the descent into folders that links make endless.
constexpr System::SFolderTreeBounds kFolderBounds{.deepest = 8, .skipHidden = true};

/// The listings that instances hold, by root name and folder; one that no instance holds any more is gone.
class CListings {
public:
    std::shared_ptr<const CPresetListing> Get(const char* rootName, const char* path) {
        const std::scoped_lock lock(m_lock);
        std::weak_ptr<const CPresetListing>& kept = m_listings[{rootName, path}];
        std::shared_ptr<const CPresetListing> listing = kept.lock();
        // Listed under the lock, so that instances made at once share one listing.
        if (!listing || !listing->IsCurrent()) {
            listing = std::make_shared<const CPresetListing>(rootName, path);
            kept = listing;
        }
        return listing;
    }

private:
    std::mutex m_lock;
    std::map<std::pair<std::string, std::string>, std::weak_ptr<const CPresetListing>> m_listings;
};

} // namespace

/// Gives each folder its place in the tree of the folder that holds it.
class CPresetListing::CScan final : public System::IFolderTreeVisitor {
public:
    explicit CScan(CPresetListing& listing) : m_listing(listing) { m_folders.push_back(&listing.m_root); }

    void EnterFolder(const System::CFilePath& path) override {
        m_listing.m_stamps.Add(path);
        m_folders.push_back(&m_folders.back()->EditSubFolders().Append(Containers::Folder<int>(path.GetFileName())));
    }

    void LeaveFolder() override { m_folders.pop_back(); }

    void VisitFile(const System::CFilePath& path) override {
        if (path.GetExtension() != kPresetExtension)
            return;
        m_folders.back()->EditFiles().Append(static_cast<int>(m_listing.m_files.size()));
        m_listing.m_files.push_back({Core::CCharString(path), GetPresetNameOfFile(path)});
    }

private:
    CPresetListing& m_listing;
    std::vector<Containers::Folder<int>*> m_folders;
};

std::shared_ptr<const CPresetListing> CPresetListing::Get(const char* rootName, const char* path) {
    // Instances that outlive it keep their listings, which do not refer to it.
    static CListings listings;
    return listings.Get(rootName ? rootName : "", path ? path : "");
}

CPresetListing::CPresetListing(const char* rootName, const char* path) : m_root(rootName) {
    CScan scan(*this);
    m_stamps.Add(path);
    System::WalkFolderTree(path, scan, kFolderBounds);
}

} // namespace Quarx::Audio::Plugin
