#pragma once

#include "foundation/core/CharString.h"
#include "foundation/core/Collection.h"

namespace Quarx::Containers {

/// A node of a tree of named folders that hold items.
template <class Item>
class IFolder {
public:
    virtual ~IFolder() = default;
    virtual const char* GetName() const = 0;
    virtual const IConstVector<Item>& GetFiles() const = 0;
    virtual const IConstVector<IFolder>& GetSubFolders() const = 0;
};

/// A folder that owns its items and sub-folders. Copies are deep. Both lists grow by half, so that a folder of N
/// items, as a scan of a folder on disk fills it, is made in time linear in N.
template <class Item, class ItemInterface = Item>
class Folder : public IFolder<ItemInterface> {
public:
    template <class Element>
    using Storage = Core::TDynamicVector<Element, Core::CExpGrowthStrategy>;
    using Files = CoreUtilities::TDynamicCollection<Item, ItemInterface, Storage<Item>>;
    using SubFolders = CoreUtilities::TDynamicCollection<Folder, IFolder<ItemInterface>, Storage<Folder>>;

    Folder() = default;
    explicit Folder(const char* name) : m_name(name) {}

    const char* GetName() const override { return m_name; }
    const IConstVector<ItemInterface>& GetFiles() const override { return m_files; }
    const IConstVector<IFolder<ItemInterface>>& GetSubFolders() const override { return m_subFolders; }

    void SetName(const char* name) { m_name = name; }
    Files& EditFiles() { return m_files; }
    SubFolders& EditSubFolders() { return m_subFolders; }

private:
    Core::CCharString m_name;
    SubFolders m_subFolders;
    Files m_files;
};

} // namespace Quarx::Containers
