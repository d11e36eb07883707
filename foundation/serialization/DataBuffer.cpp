/*
 * Moves one held value between a buffer and streams in two ways. `WriteTo` turns it into an
 * ordinary item of its own kind, while `SerializeTo` and `DeSerializeFrom` keep a type code beside
 * the raw bytes or the nested object. On reading, the code comes first, because it decides how the
 * value item is to be read.
 */
#include "foundation/serialization/DataBuffer.h"

#include "foundation/runtime/ObjectFactory.h"
#include "foundation/serialization/MemDataObject.h"

namespace Quarx::Serialization {
namespace {

// Both names belong to the stored form: data that was written earlier is found only as long as
// they stay the same.
constexpr const char* kCodeItem = "type";
constexpr const char* kValueItem = "value";

// `Number` ties the getter to the write of the same type, so no conversion slips in between. If
// the getter fails, nothing is written.
template <class Number>
bool CopyNumber(const IConstDataHolder& holder, bool (IConstDataHolder::*get)(Number&) const, IWriteDataStream& stream,
                bool (IWriteDataStream::*write)(const char*, Number), const char* name) {
    Number value{};
    return (holder.*get)(value) && (stream.*write)(name, value);
}

} // namespace

bool CDataBuffer::SetObject(const ISerialize& object) {
    auto nested = std::make_unique<CMemDataObject>(GetContext());
    const bool written = object.SerializeTo(*nested);
    // Attached only after the object has finished writing, so the value held so far stays in place
    // while `SerializeTo` runs. A false answer does not prevent the replacement.
    SetNested(std::move(nested));
    return written;
}

bool CDataBuffer::WriteTo(IWriteDataStream& stream, const char* name) const {
    switch (GetType()) {
    case EValueType::kObject:
        // The dereference relies on `kObject` being held only together with a nested
        // `CMemDataObject`.
        return stream.WriteNested(name, [this](IWriteDataStream& to) { return GetNestedObject()->WriteItemsTo(to); });
    case EValueType::kBool:
        return CopyNumber(*this, &IConstDataHolder::GetBool, stream, &IWriteDataStream::WriteBool, name);
    case EValueType::kInt:
        return CopyNumber(*this, &IConstDataHolder::GetInt, stream, &IWriteDataStream::WriteInt, name);
    case EValueType::kInt64:
        return CopyNumber(*this, &IConstDataHolder::GetInt64, stream, &IWriteDataStream::WriteInt64, name);
    case EValueType::kFloat:
        return CopyNumber(*this, &IConstDataHolder::GetFloat, stream, &IWriteDataStream::WriteFloat, name);
    case EValueType::kDouble:
        return CopyNumber(*this, &IConstDataHolder::GetDouble, stream, &IWriteDataStream::WriteDouble, name);
    case EValueType::kString:
        return stream.WriteString(name, GetText());
    case EValueType::kData:
        return stream.WriteData(name, GetBytes().data(), static_cast<unsigned int>(GetBytes().size()));
    default:
        return false;
    }
}

const char* CDataBuffer::GetTypeId() const {
    return Runtime::TypeId<CDataBuffer>();
}

bool CDataBuffer::SerializeTo(IWriteDataStream& stream) const {
    const bool typeWritten = stream.WriteInt(kCodeItem, static_cast<std::int32_t>(GetType()));
    if (const CMemDataObject* nested = GetNestedObject())
        return stream.WriteObject(kValueItem, *nested) && typeWritten;
    // The value is written before `typeWritten` is tested, so a failed type code does not suppress
    // it. The answer is true only if both succeed.
    return stream.WriteData(kValueItem, GetBytes().data(), static_cast<unsigned int>(GetBytes().size())) && typeWritten;
}

bool CDataBuffer::DeSerializeFrom(const IReadDataStream& stream) {
    // Starts from the present type, because `ReadInt` leaves `code` alone when the item is
    // missing, as it may be in a difference snapshot. The value is then read as that type, though
    // the answer is false. The type has to be taken before `Release` drops the value.
    auto code = static_cast<std::int32_t>(GetType());
    const bool typeRead = stream.ReadInt(kCodeItem, code);
    const auto type = static_cast<EValueType>(code);
    Release();
    return (type == EValueType::kObject ? RestoreObject(stream) : RestoreBytes(stream, type)) && typeRead;
}

// Null both when nothing is nested and when the nested object is of another class.
const CMemDataObject* CDataBuffer::GetNestedObject() const {
    return dynamic_cast<const CMemDataObject*>(GetNested());
}

bool CDataBuffer::RestoreBytes(const IReadDataStream& stream, EValueType type) {
    std::vector<unsigned char> bytes;
    if (!stream.ReadBytes(kValueItem, bytes))
        return false;
    // A stored text includes its terminator: the bytes 'a', 'b', 0 are accepted, 'a', 'b' are
    // refused. An empty item has no last byte to test and passes.
    const bool isUnterminatedText = type == EValueType::kString && !bytes.empty() && bytes.back() != '\0';
    return !isUnterminatedText && SetBytes(type, bytes.data(), bytes.size());
}

bool CDataBuffer::RestoreObject(const IReadDataStream& stream) {
    auto nested = std::make_unique<CMemDataObject>(GetContext());
    const bool read = stream.ReadObject(kValueItem, *nested);
    // In a difference snapshot an object may answer false merely because unchanged items are
    // absent, so what it did read is kept. Otherwise a failure leaves the buffer empty, since the
    // caller has already released the old value.
    if (read || stream.HasChanged())
        SetNested(std::move(nested));
    return read;
}

} // namespace Quarx::Serialization

// An explicit instantiation emits the template's members here, even though nothing else in this
// file uses them.
template struct Quarx::Runtime::TStaticFactory<Quarx::Serialization::CDataBuffer, Quarx::Serialization::CDataBuffer>;
