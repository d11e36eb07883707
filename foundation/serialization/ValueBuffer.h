#pragma once

#include "foundation/serialization/DataHolder.h"
#include "foundation/serialization/DataStream.h"

#include <memory>
#include <span>
#include <vector>

namespace Quarx::Serialization {

/// These codes are stored in documents.
enum class EValueType : std::int32_t {
    kNone = -1,
    kObject = 0,
    kBool = 1,
    kInt = 2,
    kFloat = 3,
    kDouble = 4,
    kString = 5,
    kData = 6,
    kInt64 = 7
};

/// What the buffers of the two in-memory media share: a type code with little-endian bytes or a nested stream.
class CValueBuffer : public virtual IDataHolder {
public:
    bool GetBool(bool& value) const override;
    bool GetInt(std::int32_t& value) const override;
    bool GetInt64(std::int64_t& value) const override;
    bool GetFloat(float& value) const override;
    bool GetDouble(double& value) const override;
    bool GetString(char*& text) const override;
    bool GetNewData(void*& data, std::int32_t& size) const override;
    bool GetNewData(void*& data, unsigned int& size) const override;
    bool GetObject(IDeSerialize& object) const override;
    /// Behaves like `IReadDataStream::ReadData`.
    bool GetData(void* buffer, unsigned int& size) const;

    bool SetBool(bool value) override;
    bool SetInt(std::int32_t value) override;
    bool SetInt64(std::int64_t value) override;
    bool SetFloat(float value) override;
    bool SetDouble(double value) override;
    bool SetString(const char* text) override;
    bool SetData(const void* data, unsigned int size) override;

    /// False for a value of another kind. Numbers compare with ==, so a NaN equals nothing.
    bool IsEqual(bool value) const;
    bool IsEqual(std::int32_t value) const;
    bool IsEqual(std::int64_t value) const;
    bool IsEqual(float value) const;
    bool IsEqual(double value) const;
    bool IsEqual(const char* text) const;
    bool IsEqual(const void* data, unsigned int size) const;
    /// The same code and bytes. A nested object equals only itself.
    bool IsEqual(const CValueBuffer& other) const;

    EValueType GetType() const { return m_type; }
    std::span<const unsigned char> GetBytes() const { return m_bytes; }
    /// Drops the value.
    void Release() { SetBytes(EValueType::kNone, nullptr, 0); }

protected:
    /// The context is borrowed and goes to every nested stream. The media differ in the code of 64-bit integers.
    CValueBuffer(const Containers::IConstNamedAttributes* context, EValueType int64Type)
        : m_context(context), m_int64Type(int64Type) {}

    const Containers::IConstNamedAttributes* GetContext() const { return m_context; }
    /// The text of a string value; null when it was set from null.
    const char* GetText() const;
    const IReadDataStream* GetNested() const { return m_nested.get(); }

    bool SetBytes(EValueType type, const void* bytes, std::size_t size);
    void SetNested(std::unique_ptr<IReadDataStream> nested);

private:
    template <class Number>
    bool GetNumber(EValueType type, Number& value) const;
    template <class Number>
    bool HoldsNumber(EValueType type, Number value) const;

    const Containers::IConstNamedAttributes* m_context;
    EValueType m_int64Type;
    EValueType m_type = EValueType::kNone;
    std::vector<unsigned char> m_bytes;
    std::unique_ptr<IReadDataStream> m_nested;
};

} // namespace Quarx::Serialization
