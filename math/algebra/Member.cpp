/*
 * Keeps a member from ever being empty, by putting a shared default wherever an object is missing.
 * Set and Read are the two places where the object can change, and both end with a non-null
 * pointer.
 */
#include "math/algebra/Member.h"

#include "foundation/serialization/RuntimeDeSerializer.h"
#include "foundation/serialization/TypeSerializer.h"
#include "math/LibraryFunctions.h"
#include "math/algebra/Constants.h"

namespace Quarx::Math {

namespace {

// Has no general body, so an interface needs its own specialisation below before TMember can serve
// it.
template <class Interface>
const Interface& GetDefaultMember();

template <>
const IConstant& GetDefaultMember() {
    static const CConstant zero;
    return zero;
}

template <>
const IFunction& GetDefaultMember() {
    return TFunction<&FunctionsLibrary::Identity>::GetInstance();
}

template <>
const IBinaryFunction& GetDefaultMember() {
    return TBinaryFunction<&FunctionsLibrary::Average>::GetInstance();
}

} // namespace

template <class Interface>
void TMember<Interface>::Set(const Interface* object, bool owned) {
    // The default is a static object, so it must be held as borrowed even if a null comes with
    // owned set; owning it would end in deleting it.
    m_holder.Set(object ? object : &GetDefaultMember<Interface>(), object && owned);
}

template <class Interface>
void TMember<Interface>::MakeOwned() {
    m_holder.MakeOwned();
}

template <class Interface>
bool TMember<Interface>::Write(Serialization::IWriteDataStream& stream, const char* name) const {
    return stream.WriteObject(name, Serialization::CTypeSerializer(m_holder.Get()));
}

template <class Interface>
bool TMember<Interface>::Read(const Serialization::IReadDataStream& stream, const char* name) {
    Serialization::TOwnershipWithCloneTypeDeSerializer<Interface> reader(m_holder);
    const bool read = stream.ReadObject(name, reader);
    // Two cases need the default: a stored null, which empties the holder, and a failed read from
    // a full document. In an undo difference a missing item means no change, so the present object
    // stays.
    if (!m_holder.Get() || (!read && !stream.HasChanged()))
        Set(nullptr, false);
    return read;
}

template class TMember<IConstant>;
template class TMember<IFunction>;
template class TMember<IBinaryFunction>;

} // namespace Quarx::Math
