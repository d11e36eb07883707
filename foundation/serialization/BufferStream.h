/*
 * Maps typed reads and writes onto a table of shared, immutable buffers. A read finds the buffer
 * by name and calls its matching getter; a write hands the matching setter and its arguments to
 * `Medium::Store`, for which `MakeItem` can build the buffer. A new value means another buffer in
 * the table, so one that is shared with another stream stays as it was. Writing objects is left to
 * the derived class.
 */
#pragma once

#include "foundation/serialization/DataStream.h"
#include "foundation/serialization/ValueBuffer.h"

#include <map>
#include <string>

namespace Quarx::Serialization {

/// What the two in-memory media share: items kept by name in buffers that never change once they are stored, so
/// that streams can have them in common. `Medium` decides in `Store` what becomes of a value that is written.
template <class Medium, class Buffer>
class TBufferStream : public virtual IReadWriteDataStream {
public:
    using IReadDataStream::ReadNewData;
    using IReadDataStream::ReadObject;

    bool ReadBool(const char* name, bool& value) const override { return Read(name, &Buffer::GetBool, value); }
    bool ReadInt(const char* name, std::int32_t& value) const override { return Read(name, &Buffer::GetInt, value); }
    bool ReadInt64(const char* name, std::int64_t& value) const override {
        return Read(name, &Buffer::GetInt64, value);
    }
    bool ReadFloat(const char* name, float& value) const override { return Read(name, &Buffer::GetFloat, value); }
    bool ReadDouble(const char* name, double& value) const override { return Read(name, &Buffer::GetDouble, value); }
    bool ReadString(const char* name, char*& text) const override { return Read(name, &Buffer::GetString, text); }
    // Calls the buffer directly: `GetNewData` is overloaded on the type of `size`, so `Read` could
    // not deduce its `Getter` from the bare name.
    bool ReadNewData(const char* name, void*& data, unsigned int& size) const override {
        const Item item = Find(name);
        return item && item->GetNewData(data, size);
    }
    bool ReadObject(const char* name, IDeSerialize& object) const override {
        return Read(name, &Buffer::GetObject, object);
    }
    // `size` travels through `Read` by reference, so the getter sees the capacity and can report
    // the item's size to the caller.
    bool ReadData(const char* name, void* buffer, unsigned int& size) const override {
        return Read(name, &Buffer::GetData, buffer, size);
    }

    bool WriteBool(const char* name, bool value) override { return Write(name, &Buffer::SetBool, value); }
    bool WriteInt(const char* name, std::int32_t value) override { return Write(name, &Buffer::SetInt, value); }
    bool WriteInt64(const char* name, std::int64_t value) override { return Write(name, &Buffer::SetInt64, value); }
    bool WriteFloat(const char* name, float value) override { return Write(name, &Buffer::SetFloat, value); }
    bool WriteDouble(const char* name, double value) override { return Write(name, &Buffer::SetDouble, value); }
    bool WriteString(const char* name, const char* text) override { return Write(name, &Buffer::SetString, text); }
    bool WriteData(const char* name, const void* data, unsigned int size) override {
        return Write(name, &Buffer::SetData, data, size);
    }

    const Containers::IConstNamedAttributes* GetContext() const override { return m_context; }

    bool HasItem(const char* name) const { return m_items.contains(name); }
    int GetItemCount() const { return static_cast<int>(m_items.size()); }

    /// Answers true, also for an absent name.
    bool RemoveItem(const char* name) {
        m_items.erase(name);
        return true;
    }

protected:
    using Item = std::shared_ptr<const Buffer>;

    explicit TBufferStream(const Containers::IConstNamedAttributes* context) : m_context(context) {}

    // Returns a share in the buffer and not a pointer into the map, so the result survives a later
    // write or removal under that name. An absent name gives null.
    Item Find(const char* name) const {
        const auto found = m_items.find(name);
        return found == m_items.end() ? nullptr : found->second;
    }

    // The buffer can be changed only here, before it is returned as an `Item`, which points to
    // const. The setter's own answer is dropped.
    template <class Setter, class... Value>
    Item MakeItem(Setter set, Value... value) const {
        auto buffer = std::make_shared<Buffer>(m_context);
        ((*buffer).*set)(value...);
        return buffer;
    }

    // The transparent `std::less<>` lets a `const char*` be looked up without building a
    // `std::string`.
    std::map<std::string, Item, std::less<>> m_items; // sorted, so that equal states give equal documents
    // Borrowed, and null when there is no context. It is also passed to the buffers made here, so
    // it has to outlive the stream.
    const Containers::IConstNamedAttributes* m_context;

private:
    // Holds its share of the buffer during the whole call, so the data stays alive even if an
    // object that is being read causes the same name to be rewritten.
    template <class Getter, class... Destination>
    bool Read(const char* name, Getter get, Destination&... destination) const {
        const Item item = Find(name);
        return item && ((*item).*get)(destination...);
    }

    // The cast reaches the derived class's `Store` without a virtual call, which requires `Medium`
    // to be the class that derives from this one. A pointer among the arguments is passed on as a
    // pointer; the text or data behind it is not copied here.
    template <class Setter, class... Value>
    bool Write(const char* name, Setter set, Value... value) {
        static_cast<Medium*>(this)->Store(name, set, value...);
        return true;
    }
};

} // namespace Quarx::Serialization
