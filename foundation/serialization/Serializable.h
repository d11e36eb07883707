#pragma once

namespace Quarx::Serialization {

class IReadDataStream;
class IWriteDataStream;

class ISerialize {
public:
    virtual ~ISerialize() = default;
    /// Attempts every item, even after a failure, and answers whether all were written.
    virtual bool SerializeTo(IWriteDataStream& stream) const = 0;
};

class IDeSerialize {
public:
    virtual ~IDeSerialize() = default;
    /// For a missing item, keeps the present value if the stream `HasChanged` and restores the default otherwise.
    virtual bool DeSerializeFrom(const IReadDataStream& stream) = 0;
};

class ISerializable : public virtual ISerialize, public virtual IDeSerialize {};

/// A persistent object whose class is chosen at run time.
class ITypeSerializable : public virtual ISerializable {
public:
    /// The class id under which the run-time registry creates the object.
    virtual const char* GetTypeId() const = 0;
};

} // namespace Quarx::Serialization
