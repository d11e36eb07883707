#pragma once

#include "foundation/core/CharString.h"
#include "foundation/serialization/Serializable.h"

#include <cstdint>
#include <vector>

namespace Quarx::Containers {
class IConstNamedAttributes;
}

// A stream is one level of named items. Names are never null and are compared exactly. Read each item with the
// operation that matches its write: only XML converts between kinds.

namespace Quarx::Serialization {

/// The context of an undo snapshot holds `kUndoContext` under this name.
inline constexpr const char* kApplicativeContext = "ApplicativeContext";
inline constexpr const char* kUndoContext = "Undo";

/// Whether a stream with this context, which may be null, is an undo snapshot.
bool IsUndoContext(const Containers::IConstNamedAttributes* context);

/// [owner] A read answers false and leaves its destination alone when the item is missing or unreadable.
class IReadDataStream {
public:
    virtual ~IReadDataStream() = default;

    /// True for a difference snapshot, which leaves out the items that did not change.
    virtual bool HasChanged() const = 0;

    virtual bool ReadBool(const char* name, bool& value) const = 0;
    virtual bool ReadInt(const char* name, std::int32_t& value) const = 0;
    virtual bool ReadInt64(const char* name, std::int64_t& value) const = 0;
    virtual bool ReadFloat(const char* name, float& value) const = 0;
    virtual bool ReadDouble(const char* name, double& value) const = 0;
    /// Hands out a `new[]` copy, or null for a text that was written from null. `ReadText` is easier to use.
    virtual bool ReadString(const char* name, char*& text) const = 0;
    /// Hands out a `new unsigned char[]` copy, or null and 0 for an empty item. `ReadBytes` is easier to use.
    virtual bool ReadNewData(const char* name, void*& data, unsigned int& size) const = 0;
    /// Answers what the object's `DeSerializeFrom` answers.
    virtual bool ReadObject(const char* name, IDeSerialize& object) const = 0;
    /// Copies into a buffer of `size` bytes and sets `size` to the item's. A null buffer only asks for the size;
    /// one that is too small answers false.
    virtual bool ReadData(const char* name, void* buffer, unsigned int& size) const = 0;

    /// Shared by all levels of a document; may be null.
    virtual const Containers::IConstNamedAttributes* GetContext() const = 0;

    /// As above, but `size` is 0 after a failure.
    bool ReadNewData(const char* name, void*& data, std::int32_t& size) const;
    bool ReadObject(const char* name, IDeSerialize&& object) const { return ReadObject(name, object); }
    bool ReadText(const char* name, Core::CCharString& text) const;
    bool ReadBytes(const char* name, std::vector<unsigned char>& bytes) const;

    /// Reads a nested level with a function `bool(const IReadDataStream&)`.
    template <class Function>
    bool ReadNested(const char* name, Function read) const {
        struct Reader : IDeSerialize {
            explicit Reader(Function& wrapped) : function(wrapped) {}
            bool DeSerializeFrom(const IReadDataStream& stream) override { return function(stream); }
            Function& function;
        };
        return ReadObject(name, Reader(read));
    }
};

/// [owner] A write copies its value and replaces any item of the same name.
class IWriteDataStream {
public:
    virtual ~IWriteDataStream() = default;

    virtual bool WriteBool(const char* name, bool value) = 0;
    virtual bool WriteInt(const char* name, std::int32_t value) = 0;
    virtual bool WriteInt64(const char* name, std::int64_t value) = 0;
    virtual bool WriteFloat(const char* name, float value) = 0;
    virtual bool WriteDouble(const char* name, double value) = 0;
    virtual bool WriteString(const char* name, const char* text) = 0;
    virtual bool WriteData(const char* name, const void* data, unsigned int size) = 0;
    /// Answers what the object's `SerializeTo` answers.
    virtual bool WriteObject(const char* name, const ISerialize& object) = 0;

    /// Shared by all levels of a document; may be null.
    virtual const Containers::IConstNamedAttributes* GetContext() const = 0;

    /// Writes a nested level with a function `bool(IWriteDataStream&)`.
    template <class Function>
    bool WriteNested(const char* name, Function write) {
        struct Writer : ISerialize {
            explicit Writer(Function& wrapped) : function(wrapped) {}
            bool SerializeTo(IWriteDataStream& stream) const override { return function(stream); }
            Function& function;
        };
        return WriteObject(name, Writer(write));
    }
};

class IReadWriteDataStream : public virtual IReadDataStream, public virtual IWriteDataStream {
public:
    const Containers::IConstNamedAttributes* GetContext() const override = 0;
};

} // namespace Quarx::Serialization
