/*
 * Keeps attributes by text id, each as one of several value types. Setters end in `Set`, which
 * replaces both value and type of an id already present; getters go through `Find`, which yields a
 * value only as the type it was stored with. An integer therefore can't be read as a float:
 * `getFloat` answers `kResultFalse` and leaves the caller's variable alone.
 */
#include "platform/vst3/HostMessage.h"

#include <algorithm>

namespace Steinberg::Vst {

template <class T>
T* HostAttributeList::Find(AttrID id) {
    if (!id)
        return nullptr;
    const auto found = m_values.find(std::string_view(id));
    return found == m_values.end() ? nullptr : std::get_if<T>(&found->second);
}

tresult HostAttributeList::Set(AttrID id, Value value) {
    if (!id)
        return kInvalidArgument;
    m_values.insert_or_assign(std::string(id), std::move(value));
    return kResultOk;
}

tresult HostAttributeList::setInt(AttrID id, int64 value) {
    return Set(id, value);
}

template <class T>
tresult HostAttributeList::Get(AttrID id, T& value) {
    const T* found = Find<T>(id);
    if (!found)
        return kResultFalse;
    value = *found;
    return kResultOk;
}

tresult HostAttributeList::getInt(AttrID id, int64& value) {
    return Get(id, value);
}

tresult HostAttributeList::setFloat(AttrID id, double value) {
    return Set(id, value);
}

tresult HostAttributeList::getFloat(AttrID id, double& value) {
    return Get(id, value);
}

tresult HostAttributeList::setString(AttrID id, const TChar* text) {
    // A null text is stored as an empty one, since a string can't be built from null.
    return Set(id, std::u16string(text ? text : u""));
}

tresult HostAttributeList::getString(AttrID id, TChar* text, uint32 sizeInBytes) {
    const std::u16string* found = Find<std::u16string>(id);
    const size_t room = sizeInBytes / sizeof(TChar);
    if (!found || !text || room == 0)
        return kResultFalse;
    // One place is kept for the terminator: 8 bytes give room for 4 characters, so "Volume" is
    // answered as "Vol". Room 0 was refused above, so the subtraction can't wrap.
    const size_t length = std::min(found->size(), room - 1);
    found->copy(text, length);
    text[length] = 0;
    return kResultOk;
}

tresult HostAttributeList::setBinary(AttrID id, const void* data, uint32 sizeInBytes) {
    if (!data && sizeInBytes > 0)
        return kInvalidArgument;
    const char* bytes = static_cast<const char*>(data);
    return Set(id, std::vector<char>(bytes, bytes + sizeInBytes));
}

tresult HostAttributeList::getBinary(AttrID id, const void*& data, uint32& sizeInBytes) {
    const std::vector<char>* found = Find<std::vector<char>>(id);
    if (!found)
        return kResultFalse;
    // Points into the stored vector, so it holds only until this id is set again or the list is
    // gone.
    data = found->data();
    sizeInBytes = static_cast<uint32>(found->size());
    return kResultOk;
}

HostMessage::HostMessage() : m_attributes(new HostAttributeList) {
}

} // namespace Steinberg::Vst
