/*
 * Holds one value as a type code with raw bytes, or as a nested stream when the value is an
 * object. Setters replace all three together through `SetBytes`; getters and comparisons first
 * check the type, so a value is not converted from one kind to another. Numbers must also have the
 * exact size, which matters where both integer sizes share a code.
 */
#include "foundation/serialization/ValueBuffer.h"

#include "foundation/core/TextFunctions.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Quarx::Serialization {

// The bytes of a number depend on the byte order: the `int` 1 is kept as 1, 0, 0, 0.
static_assert(std::endian::native == std::endian::little, "Numbers are stored as they lie in memory");

// On a mismatch `value` is left untouched. If both integer sizes share a code, 8 stored bytes
// still fail a read as `int32_t`, because the size differs.
template <class Number>
bool CValueBuffer::GetNumber(EValueType type, Number& value) const {
    if (m_type != type || m_bytes.size() != sizeof value)
        return false;
    // Copying a byte such as 2 straight into a `bool` would give it an invalid representation.
    if constexpr (std::is_same_v<Number, bool>)
        value = m_bytes.front() != 0; // a document may hold any byte here
    else
        std::memcpy(&value, m_bytes.data(), sizeof value);
    return true;
}

template <class Number>
bool CValueBuffer::HoldsNumber(EValueType type, Number value) const {
    Number held{};
    // A NaN equals nothing, itself included, so an incremental snapshot stores it as changed each
    // time.
    return GetNumber(type, held) && held == value;
}

bool CValueBuffer::GetBool(bool& value) const {
    return GetNumber(EValueType::kBool, value);
}

bool CValueBuffer::GetInt(std::int32_t& value) const {
    return GetNumber(EValueType::kInt, value);
}

bool CValueBuffer::GetInt64(std::int64_t& value) const {
    return GetNumber(m_int64Type, value);
}

bool CValueBuffer::GetFloat(float& value) const {
    return GetNumber(EValueType::kFloat, value);
}

bool CValueBuffer::GetDouble(double& value) const {
    return GetNumber(EValueType::kDouble, value);
}

bool CValueBuffer::GetString(char*& text) const {
    if (m_type != EValueType::kString)
        return false;
    // The caller receives a duplicate, which later changes to this buffer do not affect.
    text = Core::DuplicateText(GetText());
    return true;
}

bool CValueBuffer::GetNewData(void*& data, std::int32_t& size) const {
    unsigned int count = 0;
    const bool isData = GetNewData(data, count);
    // `count` starts at 0, so `size` becomes 0 when the value is not data.
    size = static_cast<std::int32_t>(count);
    return isData;
}

bool CValueBuffer::GetNewData(void*& data, unsigned int& size) const {
    if (m_type != EValueType::kData)
        return false;
    size = static_cast<unsigned int>(m_bytes.size());
    // The caller owns the array and frees it with `delete[]`. Empty data gives null, which
    // `GetData` takes as a mere size query and answers with true.
    data = size > 0 ? new unsigned char[size] : nullptr;
    return GetData(data, size);
}

bool CValueBuffer::GetObject(IDeSerialize& object) const {
    // Without a nested stream the object is not touched.
    return m_nested && object.DeSerializeFrom(*m_nested);
}

bool CValueBuffer::GetData(void* buffer, unsigned int& size) const {
    if (m_type != EValueType::kData)
        return false;
    // `size` comes in as the room and goes out as the stored size, even on failure: 5 stored bytes
    // with room for 3 give false, 5 and no copying, so the caller can retry with enough room.
    const unsigned int room = std::exchange(size, static_cast<unsigned int>(m_bytes.size()));
    if (!buffer)
        return true;
    if (room < size)
        return false;
    std::ranges::copy(m_bytes, static_cast<unsigned char*>(buffer));
    return true;
}

bool CValueBuffer::SetBool(bool value) {
    return SetBytes(EValueType::kBool, &value, sizeof value);
}

bool CValueBuffer::SetInt(std::int32_t value) {
    return SetBytes(EValueType::kInt, &value, sizeof value);
}

bool CValueBuffer::SetInt64(std::int64_t value) {
    return SetBytes(m_int64Type, &value, sizeof value);
}

bool CValueBuffer::SetFloat(float value) {
    return SetBytes(EValueType::kFloat, &value, sizeof value);
}

bool CValueBuffer::SetDouble(double value) {
    return SetBytes(EValueType::kDouble, &value, sizeof value);
}

bool CValueBuffer::SetString(const char* text) {
    // The terminator is stored too, so an empty text takes one byte and a null text none, which
    // keeps them apart.
    return SetBytes(EValueType::kString, text, text ? std::strlen(text) + 1 : 0);
}

bool CValueBuffer::SetData(const void* data, unsigned int size) {
    // A null pointer counts as empty data whatever its size, and `IsEqual` treats it alike.
    return SetBytes(EValueType::kData, data, data ? size : 0);
}

bool CValueBuffer::IsEqual(bool value) const {
    return HoldsNumber(EValueType::kBool, value);
}

bool CValueBuffer::IsEqual(std::int32_t value) const {
    return HoldsNumber(EValueType::kInt, value);
}

bool CValueBuffer::IsEqual(std::int64_t value) const {
    return HoldsNumber(m_int64Type, value);
}

bool CValueBuffer::IsEqual(float value) const {
    return HoldsNumber(EValueType::kFloat, value);
}

bool CValueBuffer::IsEqual(double value) const {
    return HoldsNumber(EValueType::kDouble, value);
}

bool CValueBuffer::IsEqual(const char* text) const {
    return m_type == EValueType::kString && Core::SafeStrEqual(GetText(), text);
}

bool CValueBuffer::IsEqual(const void* data, unsigned int size) const {
    const std::span bytes(static_cast<const unsigned char*>(data), data ? size : 0);
    return m_type == EValueType::kData && std::ranges::equal(m_bytes, bytes);
}

bool CValueBuffer::IsEqual(const CValueBuffer& other) const {
    // Nested streams are compared by address, so equal content in two separate streams counts as
    // different.
    return m_type == other.m_type && m_bytes == other.m_bytes && m_nested == other.m_nested;
}

const char* CValueBuffer::GetText() const {
    // Zero bytes stand for a null text. Otherwise the terminator that `SetString` stored ends the
    // result, which points into the buffer and lasts only until the next change.
    return m_bytes.empty() ? nullptr : reinterpret_cast<const char*>(m_bytes.data());
}

bool CValueBuffer::SetBytes(EValueType type, const void* bytes, std::size_t size) {
    const auto* first = static_cast<const unsigned char*>(bytes);
    // The new vector is built before the old one is released, so the source may lie within the
    // present bytes.
    m_bytes = std::vector<unsigned char>(first, first + size);
    m_type = type;
    m_nested.reset();
    return true;
}

void CValueBuffer::SetNested(std::unique_ptr<IReadDataStream> nested) {
    // Must come before the assignment, since `SetBytes` drops the nested stream.
    SetBytes(EValueType::kObject, nullptr, 0);
    m_nested = std::move(nested);
}

} // namespace Quarx::Serialization
