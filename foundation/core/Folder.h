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

/// A folder that owns its items and sub-folders. Copies are deep.
template <class Item, class ItemInterface = Item>
class Folder : public IFolder<ItemInterface> {
public:
    using Files = CoreUtilities::TDynamicCollection<Item, ItemInterface>;
    using SubFolders = CoreUtilities::TDynamicCollection<Folder, IFolder<ItemInterface>>;

    Folder() = default;
    explicit Folder(const char* name) : name_(name) {}

    const char* GetName() const override { return name_; }
    const IConstVector<ItemInterface>& GetFiles() const override { return files_; }
    const IConstVector<IFolder<ItemInterface>>& GetSubFolders() const override { return subFolders_; }

    void SetName(const char* name) { name_ = name; }
    Files& EditFiles() { return files_; }
    SubFolders& EditSubFolders() { return subFolders_; }

private:
    Core::CCharString name_;
    SubFolders subFolders_;
    Files files_;
};

} // namespace Quarx::Containers
