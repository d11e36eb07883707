#pragma once

#include "foundation/serialization/Serializable.h"

#include <cstdint>

namespace Quarx::Serialization {

/// One value of one of the kinds that streams know. A getter of another kind answers false and leaves its
/// destination alone; otherwise each behaves like the matching read of `IReadDataStream`.
class IConstDataHolder {
public:
    virtual ~IConstDataHolder() = default;

    virtual bool GetBool(bool& value) const = 0;
    virtual bool GetInt(std::int32_t& value) const = 0;
    virtual bool GetInt64(std::int64_t& value) const = 0;
    virtual bool GetFloat(float& value) const = 0;
    virtual bool GetDouble(double& value) const = 0;
    virtual bool GetString(char*& text) const = 0;
    /// `size` is 0 after a failure.
    virtual bool GetNewData(void*& data, std::int32_t& size) const = 0;
    virtual bool GetNewData(void*& data, unsigned int& size) const = 0;
    virtual bool GetObject(IDeSerialize& object) const = 0;
};

/// Every setter copies its value and replaces the one held so far.
class IDataHolder : public virtual IConstDataHolder {
public:
    virtual bool SetBool(bool value) = 0;
    virtual bool SetInt(std::int32_t value) = 0;
    virtual bool SetInt64(std::int64_t value) = 0;
    virtual bool SetFloat(float value) = 0;
    virtual bool SetDouble(double value) = 0;
    virtual bool SetString(const char* text) = 0;
    virtual bool SetData(const void* data, unsigned int size) = 0;
    /// Keeps whatever the object wrote and answers what its `SerializeTo` answered.
    virtual bool SetObject(const ISerialize& object) = 0;
};

} // namespace Quarx::Serialization
