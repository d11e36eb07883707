#pragma once

#include "platform/vst3/Component.h"
#include "platform/vst3/RefCounted.h"

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace Steinberg::Vst {

/// Named values of four kinds. A value replaces one of the same name, whatever its kind.
class HostAttributeList final : public TRefCounted<HostAttributeList, IAttributeList> {
public:
    tresult setInt(AttrID id, int64 value) override;
    tresult getInt(AttrID id, int64& value) override;
    tresult setFloat(AttrID id, double value) override;
    tresult getFloat(AttrID id, double& value) override;
    tresult setString(AttrID id, const TChar* text) override;
    /// Cuts the text to the room, terminator included.
    tresult getString(AttrID id, TChar* text, uint32 sizeInBytes) override;
    tresult setBinary(AttrID id, const void* data, uint32 sizeInBytes) override;
    /// The bytes stay valid until the attribute changes or the list goes.
    tresult getBinary(AttrID id, const void*& data, uint32& sizeInBytes) override;

private:
    using Value = std::variant<int64, double, std::u16string, std::vector<char>>;

    template <class T>
    T* Find(AttrID id);
    template <class T>
    tresult Get(AttrID id, T& value);
    tresult Set(AttrID id, Value value);

    std::map<std::string, Value, std::less<>> m_values;
};

/// A message between a component and its controller.
class HostMessage final : public TRefCounted<HostMessage, IMessage> {
public:
    HostMessage();

    FIDString getMessageID() override { return m_id.c_str(); }
    void setMessageID(FIDString id) override { m_id = id ? id : ""; }
    IAttributeList* getAttributes() override { return m_attributes.Get(); }

private:
    std::string m_id;
    TPtr<HostAttributeList> m_attributes;
};

} // namespace Steinberg::Vst
