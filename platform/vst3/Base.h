#pragma once

#include "platform/system/ForeignCall.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// The common ground of the VST3 interfaces, laid out as the modules that we load expect them on this platform:
// natural alignment, the compiler's own virtual tables, interface ids in plain byte order.
namespace Steinberg {

using int8 = std::int8_t;
using uint8 = std::uint8_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;
using char8 = char;
using char16 = char16_t;
using TBool = uint8;
using tresult = int32;
using FIDString = const char8*;
using TUID = char[16];

enum : tresult {
    kResultOk = 0,
    kResultTrue = kResultOk,
    kResultFalse = 1,
    kInvalidArgument = 2,
    kNotImplemented = 3,
    kInternalError = 4,
    kNotInitialized = 5,
    kOutOfMemory = 6,
    kNoInterface = -1,
};

/// Sixteen bytes that name a class or an interface.
struct FUID {
    constexpr FUID() = default;
    constexpr FUID(uint32 l1, uint32 l2, uint32 l3, uint32 l4)
        : data{Byte(l1, 24), Byte(l1, 16), Byte(l1, 8),  Byte(l1, 0),  Byte(l2, 24), Byte(l2, 16),
               Byte(l2, 8),  Byte(l2, 0),  Byte(l3, 24), Byte(l3, 16), Byte(l3, 8),  Byte(l3, 0),
               Byte(l4, 24), Byte(l4, 16), Byte(l4, 8),  Byte(l4, 0)} {}

    static FUID FromTUID(const char* bytes) {
        FUID id;
        std::memcpy(id.data, bytes, sizeof(id.data));
        return id;
    }

    const char* ToTUID() const { return data; }
    bool IsZero() const { return *this == FUID(); }
    bool operator==(const FUID& other) const { return std::memcmp(data, other.data, sizeof(data)) == 0; }
    /// Whether the bytes are these, as interface ids are compared.
    bool Matches(const char* bytes) const { return bytes && std::memcmp(data, bytes, sizeof(data)) == 0; }

    char data[16] = {};

private:
    static constexpr char Byte(uint32 word, int shift) { return static_cast<char>((word >> shift) & 0xFF); }
};

/// What every interface starts with. A module's objects are counted; each pointer handed out carries a reference.
class FUnknown {
public:
    static constexpr FUID iid{0x00000000, 0x00000000, 0xC0000000, 0x00000046};

    virtual tresult queryInterface(const TUID interfaceId, void** object) = 0;
    virtual uint32 addRef() = 0;
    virtual uint32 release() = 0;
};

/// A byte stream, as modules read and write their state.
class IBStream : public FUnknown {
public:
    static constexpr FUID iid{0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B};

    enum IStreamSeekMode : int32 { kIBSeekSet, kIBSeekCur, kIBSeekEnd };

    virtual tresult read(void* buffer, int32 numBytes, int32* numBytesRead) = 0;
    virtual tresult write(void* buffer, int32 numBytes, int32* numBytesWritten) = 0;
    virtual tresult seek(int64 position, int32 mode, int64* result) = 0;
    virtual tresult tell(int64* position) = 0;
};

class ISizeableStream : public FUnknown {
public:
    static constexpr FUID iid{0x04F9549E, 0xE02F4E6E, 0x87E86A87, 0x47F4E17F};

    virtual tresult getStreamSize(int64& size) = 0;
    virtual tresult setStreamSize(int64 size) = 0;
};

/// What a module's factory makes: a component, a controller, or another class.
class IPluginBase : public FUnknown {
public:
    static constexpr FUID iid{0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625};

    /// The context is the host application.
    virtual tresult initialize(FUnknown* context) = 0;
    virtual tresult terminate() = 0;
};

/// Answers `self` as `Interface` when the id names it, with one reference added.
template <class Interface, class Object>
bool AnswerInterface(const TUID interfaceId, void** object, Object* self) {
    if (!Interface::iid.Matches(interfaceId))
        return false;
    *object = static_cast<Interface*>(self);
    self->addRef();
    return true;
}

/// Answers `self` as the first of `Interfaces` that the id names, for an object that is not a `TRefCounted`.
template <class... Interfaces, class Object>
tresult AnswerInterfaces(const TUID interfaceId, void** object, Object* self) {
    if (!object)
        return kInvalidArgument;
    if ((AnswerInterface<Interfaces>(interfaceId, object, self) || ...))
        return kResultOk;
    *object = nullptr;
    return kNoInterface;
}

/// Asks for another interface of an object; null when it has none.
template <class Interface>
Interface* QueryInterface(FUnknown* object) {
    void* found = nullptr;
    const auto ask = [&] { return object->queryInterface(Interface::iid.ToTUID(), &found); };
    // The object may be another maker's, whose exceptions must not reach the host.
    if (!object || Quarx::Platform::CallForeign({Quarx::Platform::GetMethodTable(object), nullptr, "queryInterface"},
                                                tresult{kInternalError}, ask) != kResultOk)
        return nullptr;
    return static_cast<Interface*>(found);
}

} // namespace Steinberg
