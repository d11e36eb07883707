#pragma once

#include "platform/host/HostErrors.h"
#include "platform/port/PortTypes.h"

#include <array>
#include <cstddef>
#include <string_view>

/// The records that the host and a plug-in hand each other.
namespace Quarx::Platform::Host {

using Port::CodeToText;
using Port::EventRecord;
using Port::FourCharCode;
using Port::MakeCode;
using Port::Point;
using Port::Rect;

/// A type's place in its group, from 1.
using TypeID = uint32_t;
using ProcessID = int32_t;

/// Stands for the whole plug-in where a type's name is asked.
constexpr TypeID kWholePlugIn = MakeCode("????");

constexpr int32_t kKindAudioSuite = 1;
constexpr int32_t kKindRTAS = 3;

/// The ends of a control's range, which are also "off" and "on".
constexpr int32_t kMinHostValue = INT32_MIN;
constexpr int32_t kMaxHostValue = INT32_MAX;

/// The page table, and the control names, for a control surface of no particular kind.
constexpr FourCharCode kGenericPageTable = MakeCode("PcTL");

/// Length-prefixed text: one byte of length, then the characters. The host's buffers hold 256 bytes.
using StringPtr = unsigned char*;
using ConstStringPtr = const unsigned char*;
constexpr int32_t kMaxStringLength = 255;
using Str255 = std::array<unsigned char, kMaxStringLength + 1>;

inline std::string_view ViewLengthPrefixedString(ConstStringPtr text) {
    return {reinterpret_cast<const char*>(text + 1), text[0]};
}

/// Cuts the text to the length, and to 255 characters in any case.
inline void SetLengthPrefixedString(StringPtr destination, std::string_view text, int32_t length = kMaxStringLength) {
    text = text.substr(0, static_cast<size_t>(std::clamp(length, 0, kMaxStringLength)));
    std::char_traits<char>::move(reinterpret_cast<char*>(destination + 1), text.data(), text.size());
    destination[0] = static_cast<unsigned char>(text.size());
}

/// The header of a state chunk; the data follows it in memory.
struct SFicPlugInChunk {
    int32_t size = 0; ///< Of header and data together.
    int32_t version = 0;
    FourCharCode manufacturerCode = 0;
    FourCharCode productCode = 0;
    FourCharCode typeCode = 0;
    FourCharCode chunkID = 0;
    unsigned char name[32] = {};

    char* GetData() { return reinterpret_cast<char*>(this + 1); }
    const char* GetData() const { return reinterpret_cast<const char*>(this + 1); }
};

constexpr int32_t kChunkHeaderSize = 56;
static_assert(sizeof(SFicPlugInChunk) == kChunkHeaderSize);

struct SFicPlugInSpec {
    FourCharCode manufacturerCode = 0;
    FourCharCode productCode = 0;
    FourCharCode typeCode = 0;
    std::array<uint32_t, 10> hostWords = {};

    bool operator==(const SFicPlugInSpec&) const = default;
};

constexpr int32_t kNoStemFormat = -1;
constexpr int32_t kMonoStemFormat = 0;
constexpr int32_t kStereoStemFormat = 1;

/// 0 for an unknown format.
constexpr int32_t GetChannelsOfFormat(int32_t format) {
    constexpr int32_t kChannelCounts[] = {1, 2, 3, 4, 4, 5, 6, 6, 7, 7, 8};
    return format >= 0 && format < std::ssize(kChannelCounts) ? kChannelCounts[format] : 0;
}

struct SFicPlugInStemFormats {
    int32_t inputFormat = kNoStemFormat;
    int32_t outputFormat = kNoStemFormat;
    int32_t extra = 0;
};

/// An auxiliary output.
struct SFicPlugInStemInfo {
    int32_t format = kNoStemFormat;
    int32_t firstChannel = 0; ///< From 1.
    int32_t flag = 0;
    Str255 name = {};
};

struct SFicTimeCodeInfo {
    int32_t frameRate = 0;
    int32_t offset = 0;
};

struct SAudioFormat {
    int16_t channels = 0;
    int16_t sampleKind = 0;
    int16_t packing = 0;
    float sampleRate = 0;
};

struct SProcessSpecifier {
    TypeID type = 0;
    ProcessID process = 0;
};

struct SControlSpecifier {
    TypeID type = 0;
    ProcessID process = 0;
    int32_t control = 0;
};

struct SParamSpecifier {
    TypeID type = 0;
    ProcessID process = 0;
    std::array<int16_t, 3> keys = {};
};

struct SStemSpecifier {
    int32_t format = kNoStemFormat;
    int32_t channelCount = 0;
};

// Records that plug-ins only pass on.
struct ComponentRecord;
struct IACFUnknown;
struct SASPRegion;
struct SFicAutoTimeRampData;
struct SFicTDMAutoElem;
struct SFileList;

using HostCallback = int16_t (*)(int16_t selector, ComponentRecord* value, char** data);

/// A plug-in's message to the host.
struct SHostRequest {
    static constexpr FourCharCode kSetValue = MakeCode("SETV");
    static constexpr FourCharCode kCurrentValue = MakeCode("CURV");
    static constexpr FourCharCode kTouch = MakeCode("TUCH");
    static constexpr FourCharCode kRelease = MakeCode("RELS");
    static constexpr FourCharCode kReply = MakeCode("RPLY"); ///< Ends an `SControlRequest`; the value is its result.

    static constexpr FourCharCode kControl = MakeCode("CTRL");
    static constexpr FourCharCode kViewSize = MakeCode("WNRS");

    int32_t connection = 0;
    FourCharCode code = kSetValue;
    FourCharCode subject = kControl;
    FourCharCode domain = MakeCode("DGDN");
    FourCharCode ownerKind = MakeCode("Proc");
    int32_t owner = 0; ///< The connection again.
    int32_t control = 0;
    int32_t value = 0;
    int32_t reserved = 0;
    int16_t size = 38;
};

static_assert(offsetof(SHostRequest, size) == 36);

/// What the host wants of a control; it waits until the process is idle.
struct SControlRequest {
    enum class EKind { kGetValue, kSetValue, kSetText };

    EKind kind = EKind::kGetValue;
    int32_t control = 0;
    int32_t value = 0;
    Str255 text = {};
};

} // namespace Quarx::Platform::Host
