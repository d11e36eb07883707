/*
 * Wraps an open audio unit as a plug-in of the host. The constructor fills in the product
 * information, makes an editor when the unit has one and lists its factory presets. State leaves
 * through SerializeTo and WriteState as version, bypass, three identity codes and then the unit's
 * class information as a binary property list; DeSerializeFrom and ReadState take the items in the
 * same order. Saving, restoring and closing run inside WatchPluginCalls, so a unit that throws
 * there ends in a log message and, for state, in false.
 */
#include "hosting/au/AUPluginAdapter.h"

#include "foundation/serialization/DataStream.h"
#include "hosting/au/AUStateItems.h"
#include "hosting/log/HostingLog.h"
#include "platform/au/CoreFoundation.h"
#include "platform/au/FactoryPresets.h"

#include <vector>

namespace Quarx::Audio::AUHost {

using namespace Platform::AU;
using Platform::TRef;

namespace {

/// The category of a type that the table does not know, and the one that a product starts with.
constexpr int kOtherCategory = 11;
constexpr int kInitialCategory = 10;

struct TypeCategory {
    OSType type;
    int category;
};

constexpr TypeCategory kCategories[] = {
    {kAudioUnitType_Effect, 2},        {kAudioUnitType_MusicEffect, 2}, {kAudioUnitType_MusicDevice, 7},
    {kAudioUnitType_MIDIProcessor, 9}, {kAudioUnitType_Generator, 8},   {kAudioUnitType_Panner, 10},
};

// The cast keeps the bits of the unsigned code, and ReadState casts back: 0x80000000 is stored as
// -2147483648 and returns as 0x80000000.
bool WriteCode(Serialization::IWriteDataStream& stream, const char* name, OSType code) {
    return stream.WriteInt(name, static_cast<std::int32_t>(code));
}

} // namespace

// A linear search of the table: a generator gives 8, and a type that is not listed gives 11.
int GetAUCategory(OSType type) {
    for (const auto& [known, category] : kCategories) {
        if (known == type)
            return category;
    }
    return kOtherCategory;
}

// The processor, the editor and each preset hold this same unit handle, so none of them may be
// used once the unit is closed.
CAUPluginAdapter::CAUPluginAdapter(AudioUnit unit, const char* name, const char* manufacturer,
                                   const CAUComponentIdentity& identity)
    : m_unit(unit), m_identity(identity), m_processor(unit) {
    m_productInfo.SetCategory(kInitialCategory);
    m_productInfo.SetName(name);
    m_productInfo.SetManufacturer(manufacturer);
    m_productInfo.SetCategory(GetAUCategory(identity.componentType));
    if (HasAUEditor(unit))
        m_editor = std::make_unique<CAUEditorAdapter>(unit);
    ReadFactoryPresets();
}

CAUPluginAdapter::~CAUPluginAdapter() {
    // The order matters: the editor and the presets refer to the unit, so they go before the
    // processor closes it. The product information is still alive here and supplies the name for a
    // message.
    PluginHost::WatchPluginCalls(m_productInfo.GetName(), "while it was closed", [this] {
        m_editor.reset();
        m_presets.Clear();
        m_processor.Close();
        return true;
    });
}

void CAUPluginAdapter::ReadFactoryPresets() {
    CArray* presets = nullptr;
    UInt32 size = sizeof presets;
    // A unit without factory presets ends here, with the collection left empty.
    if (AudioUnitGetProperty(m_unit, kAudioUnitProperty_FactoryPresets, kAudioUnitScope_Global, 0, &presets, &size) !=
        noErr)
        return;
    // Each preset keeps the number that the unit gave it, which need not be its position.
    for (CFIndex index = 0; index < CFArrayGetCount(presets); ++index) {
        // An entry without a record still takes its place, numbered by its index: the third entry
        // would get 2.
        const AUPreset* record = GetPresetRecord(CFArrayGetValueAtIndex(presets, index));
        m_presets.Append(CAUPreset(record ? record->presetNumber : static_cast<SInt32>(index), m_unit));
    }
    // The caller owns the array that the property returned. The presets copied only numbers, so
    // nothing refers to it any more.
    CFRelease(presets);
}

bool CAUPluginAdapter::SerializeTo(Serialization::IWriteDataStream& stream) const {
    return PluginHost::WatchPluginCalls(m_productInfo.GetName(), "while it gave its state",
                                        [&] { return WriteState(stream); });
}

bool CAUPluginAdapter::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    return PluginHost::WatchPluginCalls(m_productInfo.GetName(), "while it took its stored state",
                                        [&] { return ReadState(stream); });
}

bool CAUPluginAdapter::WriteState(Serialization::IWriteDataStream& stream) const {
    using namespace StateItems;
    bool written = stream.WriteInt(kVersion, kCurrentVersion);
    // `&=` does not short-circuit, so the later items are written even after one has failed.
    written &= stream.WriteBool(kBypassed, m_processor.IsBypassed());
    written &= WriteCode(stream, kType, m_identity.componentType);
    written &= WriteCode(stream, kSubType, m_identity.componentSubType);
    written &= WriteCode(stream, kManufacturer, m_identity.componentManufacturer);
    // Called before `written` is tested, so that an earlier failure does not drop the chunk.
    return WriteClassInfo(stream) && written;
}

/// True also for a unit that keeps no class information.
bool CAUPluginAdapter::WriteClassInfo(Serialization::IWriteDataStream& stream) const {
    CFPropertyListRef classInfo = nullptr;
    UInt32 size = sizeof classInfo;
    if (AudioUnitGetProperty(m_unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &classInfo, &size) !=
        noErr)
        return true;
    // The unit hands over a reference of its own, which Adopt takes without retaining it again.
    const auto list = TRef<Platform::CObject>::Adopt(classInfo);
    // Without a buffer given, the stream collects the bytes in memory that grows as needed; they
    // are fetched below as one data object.
    const auto writer = TRef<CStream>::Adopt(CFWriteStreamCreateWithAllocatedBuffers(nullptr, nullptr));
    CFWriteStreamOpen(writer.Get());
    const CFIndex length =
        CFPropertyListWriteToStream(list.Get(), writer.Get(), kCFPropertyListBinaryFormat_v1_0, nullptr);
    CFWriteStreamClose(writer.Get());
    // A state without the unit's settings must not pass for a whole one.
    if (length <= 0)
        return false;
    const auto data =
        TRef<CData>::Adopt(static_cast<CData*>(CFWriteStreamCopyProperty(writer.Get(), kCFStreamPropertyDataWritten)));
    return data && stream.WriteData(StateItems::kChunk, CFDataGetBytePtr(data.Get()), static_cast<unsigned>(length));
}

bool CAUPluginAdapter::ReadState(const Serialization::IReadDataStream& stream) {
    using namespace StateItems;
    std::int32_t version = 0;
    stream.ReadInt(kVersion, version);
    bool bypassed = false;
    const bool bypassRead = stream.ReadBool(kBypassed, bypassed);
    if (bypassRead)
        m_processor.SetBypass(bypassed);

    std::int32_t codes[3] = {};
    // A single `&` makes all three reads happen, even when the first finds nothing.
    const bool identityRead =
        stream.ReadInt(kType, codes[0]) & stream.ReadInt(kSubType, codes[1]) & stream.ReadInt(kManufacturer, codes[2]);
    const CAUComponentIdentity stored{static_cast<OSType>(codes[0]), static_cast<OSType>(codes[1]),
                                      static_cast<OSType>(codes[2])};
    // Compared only when all three codes were read; otherwise the zeros left in `codes` would make
    // an incremental stream look like another unit's state.
    if (identityRead && stored != m_identity)
        return false;

    std::vector<unsigned char> chunk;
    const bool chunkRead = stream.ReadBytes(kChunk, chunk);
    if (chunkRead && !chunk.empty()) {
        // The stream reads the vector's memory in place, and kCFAllocatorNull keeps it from
        // freeing that memory. The chunk must therefore outlive the reader, as its earlier
        // declaration ensures.
        const auto reader = TRef<CStream>::Adopt(CFReadStreamCreateWithBytesNoCopy(
            nullptr, chunk.data(), static_cast<CFIndex>(chunk.size()), kCFAllocatorNull));
        CFReadStreamOpen(reader.Get());
        CFPropertyListFormat format = kCFPropertyListBinaryFormat_v1_0;
        const auto list = TRef<Platform::CObject>::Adopt(
            CFPropertyListCreateFromStream(nullptr, reader.Get(), 0, kCFPropertyListImmutable, &format, nullptr));
        if (list) {
            CFPropertyListRef value = list.Get();
            // The property's value is the reference itself, so the call takes the address of the
            // pointer and the pointer's size.
            AudioUnitSetProperty(m_unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &value, sizeof value);
        }
    }
    // An incremental stream may leave items out, so a change in it also counts as success.
    return (bypassRead && identityRead && chunkRead) || stream.HasChanged();
}

} // namespace Quarx::Audio::AUHost
