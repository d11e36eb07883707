#pragma once

#include "foundation/core/EventProvider.h"
#include "foundation/core/Iterator.h"
#include "foundation/core/TextTable.h"
#include "foundation/runtime/DynamicObject.h"

namespace Quarx::Core {
class IMessageLog;
}

namespace Quarx::Runtime {

/// [owner] Dynamic objects by identifier. Identifiers are compared exactly.
class IDynamicObjectsDictionary {
public:
    virtual ~IDynamicObjectsDictionary() = default;

    virtual void Clear() = 0;

    /// A null identifier counts as the empty one. When it is taken, deletes an owned object and answers false.
    virtual bool AddEntry(const char* id, IDynamicObject* object, bool owned) = 0;

    /// Removes the entry and hands its object over, with `*owned` 1 if the caller now owns it and 0 otherwise.
    /// Null, with `*owned` untouched, for an unknown identifier.
    virtual IDynamicObject* DetachEntry(const char* id, int* owned) = 0;

    /// Deletes an owned object.
    virtual void RemoveEntry(const char* id) = 0;

    /// Borrowed; null for a null or unknown identifier.
    virtual IDynamicObject* FindObject(const char* id) const = 0;

    /// The three iterators visit the entries in the same order. Adding or removing an entry invalidates them.
    virtual std::unique_ptr<Containers::IIterator<IDynamicObject>> GetIterator() = 0;
    virtual std::unique_ptr<Containers::IConstIterator<IDynamicObject>> GetConstIterator() const = 0;
    virtual std::unique_ptr<Containers::IConstValueIterator<const char*>> GetIdIterator() const = 0;
};

} // namespace Quarx::Runtime

namespace Quarx::AppEngine {

/// The dictionary of a skin, which reports identifiers used twice and announces its changes.
class ISkinDynamicObjectsDictionary : public virtual Runtime::IDynamicObjectsDictionary {
public:
    struct Entry {
        const char* id;
        Runtime::IDynamicObject* object;
    };
    using EntryEvent = Core::TIArgEventProvider<Entry&>;

    /// The log is borrowed and may be null. Answers the previous one.
    virtual Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) = 0;
    virtual Core::IMessageLog* GetMessageLog() const = 0;

    /// During both events the entry is in the dictionary and its object is alive.
    virtual EntryEvent& GetEntryAddedEvent() = 0;
    virtual EntryEvent& GetEntryRemovedEvent() = 0;
};

class CDynamicObjectsDictionary : public ISkinDynamicObjectsDictionary {
public:
    explicit CDynamicObjectsDictionary(Core::IMessageLog* log = nullptr) : m_log(log) {}

    /// Announces the removal of every entry, as `Clear` does.
    ~CDynamicObjectsDictionary() override;

    void Clear() final;
    bool AddEntry(const char* id, Runtime::IDynamicObject* object, bool owned) override;
    Runtime::IDynamicObject* DetachEntry(const char* id, int* owned) override;
    void RemoveEntry(const char* id) override;
    Runtime::IDynamicObject* FindObject(const char* id) const override;

    std::unique_ptr<Containers::IIterator<Runtime::IDynamicObject>> GetIterator() override;
    std::unique_ptr<Containers::IConstIterator<Runtime::IDynamicObject>> GetConstIterator() const override;
    std::unique_ptr<Containers::IConstValueIterator<const char*>> GetIdIterator() const override;

    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override { return std::exchange(m_log, log); }
    Core::IMessageLog* GetMessageLog() const override { return m_log; }
    EntryEvent& GetEntryAddedEvent() override { return m_entryAdded; }
    EntryEvent& GetEntryRemovedEvent() override { return m_entryRemoved; }

private:
    using Holder = Core::TOwnership<Runtime::IDynamicObject>;
    /// A skin's dictionary holds thousands of entries, and its look-ups should not chase scattered nodes.
    using Entries = CoreUtilities::TTextTable<Holder>;

    /// Announces the removal and unlinks the entry; nothing for an unknown identifier.
    std::optional<Holder> Extract(const char* id);

    Entries m_entries;
    Core::IMessageLog* m_log;
    Core::TArgEventProvider<Entry&> m_entryAdded;
    Core::TArgEventProvider<Entry&> m_entryRemoved;
};

} // namespace Quarx::AppEngine
