/*
 * Declares how a host drives a plug-in's processing side and how messages travel between a
 * plug-in's parts. The host initializes a component through its base class, lists and activates
 * its buses, switches it on, and carries its state through streams. Messages are made by the host
 * application, filled through their attribute list and handed over with `notify` between connected
 * points. Virtual methods are called by their slot in the table, so their order and signatures are
 * part of the interface.
 */
#pragma once

#include "platform/vst3/Base.h"

namespace Steinberg::Vst {

using TChar = char16;
using String128 = TChar[128];
using CString = const char8*;
using MediaType = int32;
using BusDirection = int32;
using BusType = int32;
using IoMode = int32;
using SpeakerArrangement = uint64;

enum MediaTypes : MediaType { kAudio, kEvent };
enum BusDirections : BusDirection { kInput, kOutput };
enum BusTypes : BusType { kMain, kAux };

struct BusInfo {
    enum BusFlags : uint32 { kDefaultActive = 1 << 0, kIsControlVoltage = 1 << 1 };

    MediaType mediaType;
    BusDirection direction;
    int32 channelCount;
    String128 name;
    BusType busType;
    uint32 flags;
};

struct RoutingInfo {
    MediaType mediaType;
    int32 busIndex;
    int32 channel;
};

// Three 32-bit fields, 128 two-byte characters and two more 32-bit fields make 12 + 256 + 8 = 276
// bytes, with no padding.
static_assert(sizeof(BusInfo) == 276);

/// The processing side of a plug-in.
class IComponent : public IPluginBase {
public:
    // Hides the `iid` of the base; without it `QueryInterface<IComponent>` would ask for
    // `IPluginBase`.
    static constexpr FUID iid{0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802};

    // An array parameter is a pointer, so the answer is written into the caller's sixteen bytes.
    virtual tresult getControllerClassId(TUID classId) = 0;
    virtual tresult setIoMode(IoMode mode) = 0;
    virtual int32 getBusCount(MediaType type, BusDirection direction) = 0;
    virtual tresult getBusInfo(MediaType type, BusDirection direction, int32 index, BusInfo& bus) = 0;
    virtual tresult getRoutingInfo(RoutingInfo& input, RoutingInfo& output) = 0;
    virtual tresult activateBus(MediaType type, BusDirection direction, int32 index, TBool state) = 0;
    virtual tresult setActive(TBool state) = 0;
    virtual tresult setState(IBStream* state) = 0;
    virtual tresult getState(IBStream* state) = 0;
};

class IAttributeList : public FUnknown {
public:
    static constexpr FUID iid{0x1E5F0AEB, 0xCC7F4533, 0xA2544011, 0x38AD5EE4};

    using AttrID = const char*;

    virtual tresult setInt(AttrID id, int64 value) = 0;
    virtual tresult getInt(AttrID id, int64& value) = 0;
    virtual tresult setFloat(AttrID id, double value) = 0;
    virtual tresult getFloat(AttrID id, double& value) = 0;
    /// Texts are terminated; sizes are in bytes.
    virtual tresult setString(AttrID id, const TChar* text) = 0;
    // A whole `String128` is passed as 256 here, not as 128.
    virtual tresult getString(AttrID id, TChar* text, uint32 sizeInBytes) = 0;
    virtual tresult setBinary(AttrID id, const void* data, uint32 sizeInBytes) = 0;
    // Answers a pointer and a size instead of filling a buffer, so the bytes stay in the list's
    // keeping.
    virtual tresult getBinary(AttrID id, const void*& data, uint32& sizeInBytes) = 0;
};

class IMessage : public FUnknown {
public:
    static constexpr FUID iid{0x936F033B, 0xC6C047DB, 0xBB0882F8, 0x13C1E613};

    virtual FIDString getMessageID() = 0;
    virtual void setMessageID(FIDString id) = 0;
    virtual IAttributeList* getAttributes() = 0;
};

/// How a component and its controller talk to each other.
class IConnectionPoint : public FUnknown {
public:
    static constexpr FUID iid{0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1};

    virtual tresult connect(IConnectionPoint* other) = 0;
    virtual tresult disconnect(IConnectionPoint* other) = 0;
    virtual tresult notify(IMessage* message) = 0;
};

class IHostApplication : public FUnknown {
public:
    static constexpr FUID iid{0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5};

    virtual tresult getName(String128 name) = 0;
    /// Makes a message or an attribute list for the plug-in.
    virtual tresult createInstance(TUID classId, TUID interfaceId, void** object) = 0;
};

} // namespace Steinberg::Vst
