#include "hosting/vst/VSTState.h"

#include "hosting/vst/VSTPluginAdapter.h"

#include <vector>

namespace Quarx::Audio::VSTHost {

using namespace Platform::VST;
using namespace StateItems;
using Serialization::IReadDataStream;
using Serialization::IWriteDataStream;

namespace {

constexpr std::int32_t kBankChunk = 0;
constexpr std::int32_t kProgramChunk = 1;

} // namespace

Core::CCharString GetParamItemName(int index) {
    return Core::CCharString(kParamPrefix) + Core::IntToString(index);
}

bool CVSTPluginAdapter::HasChunk() const {
    return (m_effect->flags & effFlagsProgramChunks) != 0;
}

bool CVSTPluginAdapter::SerializeTo(IWriteDataStream& stream) const {
    bool written = stream.WriteInt(kVersion, kStateVersion);
    written &= stream.WriteBool(kBypassed, m_processor->IsBypassed());
    written &= stream.WriteInt(kUniqueID, m_effect->uniqueID);
    if (HasChunk()) {
        void* data = nullptr;
        const VstIntPtr size = Dispatch(m_effect, effGetChunk, kBankChunk, 0, &data);
        // A plug-in that has nothing to give must not make us read from nowhere.
        const bool valid = data && size > 0 && size <= UINT32_MAX;
        static const unsigned char kNothing = 0;
        written &= stream.WriteData(kChunk, valid ? data : &kNothing, valid ? static_cast<unsigned int>(size) : 0);
    } else {
        written &= WriteParams(stream);
    }
    written &= stream.WriteInt(kProgramNumber, static_cast<std::int32_t>(Dispatch(m_effect, effGetProgram)));
    return stream.WriteString(kProgramName, AskText(m_effect, effGetProgramName, 0, kProgramNameSize)) && written;
}

bool CVSTPluginAdapter::WriteParams(IWriteDataStream& stream) const {
    bool written = true;
    const auto& params = m_processor->GetConstParams();
    for (int index = 0; index < params.GetCount(); ++index)
        written &= stream.WriteDouble(GetParamItemName(index), params[index].GetValue());
    return written;
}

bool CVSTPluginAdapter::DeSerializeFrom(const IReadDataStream& stream) {
    if (!stream.ReadInt(kVersion, m_stateVersion) && !stream.HasChanged())
        m_stateVersion = 1;
    bool bypassed = m_processor->IsBypassed();
    bool complete = stream.ReadBool(kBypassed, bypassed);
    if (complete)
        m_processor->SetBypass(bypassed);

    std::int32_t uniqueID = 0;
    if (stream.ReadInt(kUniqueID, uniqueID)) {
        if (uniqueID != m_effect->uniqueID)
            return false;
    } else {
        complete = false;
    }
    // Many plug-ins load a program over whatever they hold, so the chunk, which holds the edits made since, comes
    // after the program.
    if (m_stateVersion >= kStateVersion)
        ReadProgram(stream);
    complete &= HasChunk() ? ReadChunk(stream) : ReadParams(stream);
    return complete || stream.HasChanged();
}

bool CVSTPluginAdapter::ReadChunk(const IReadDataStream& stream) {
    std::vector<unsigned char> chunk;
    if (!stream.ReadBytes(kChunk, chunk))
        return false;
    if (!chunk.empty()) {
        const std::int32_t kind = m_stateVersion < kStateVersion ? kProgramChunk : kBankChunk;
        const auto size = static_cast<VstIntPtr>(chunk.size());
        // Some plug-ins give a text without its terminator and read it back as a C string.
        chunk.push_back(0);
        Dispatch(m_effect, effSetChunk, kind, size, chunk.data());
    }
    return true;
}

void CVSTPluginAdapter::ReadProgram(const IReadDataStream& stream) {
    std::int32_t program = 0;
    if (stream.ReadInt(kProgramNumber, program))
        Dispatch(m_effect, effSetProgram, 0, program);
    Core::CCharString name;
    if (stream.ReadText(kProgramName, name))
        Dispatch(m_effect, effSetProgramName, 0, 0, const_cast<char*>(name.c_str()));
}

bool CVSTPluginAdapter::ReadParams(const IReadDataStream& stream) {
    bool complete = true;
    auto& params = m_processor->GetParams();
    for (int index = 0; index < params.GetCount(); ++index) {
        double value = 0;
        const bool read = stream.ReadDouble(GetParamItemName(index), value);
        if (read)
            params[index].SetValue(value);
        complete &= read;
    }
    return complete;
}

bool CVSTStateData::SerializeTo(IWriteDataStream& stream) const {
    bool written = true;
    for (const Item& item : {Item{kVersion, kInt}, {kBypassed, kBool}, {kUniqueID, kInt}, {kChunk, kBytes}})
        written &= Put(stream, item);
    for (int index = 0; GetItems().HasItem(GetParamItemName(index)); ++index)
        written &= Put(stream, {GetParamItemName(index), kDouble});
    for (const Item& item : {Item{kProgramNumber, kInt}, {kProgramName, kText}})
        written &= Put(stream, item);
    return written;
}

int CVSTStateData::GetStoredVersion() {
    std::int32_t version = kStateVersion;
    GetItems().ReadInt(kVersion, version);
    return version;
}

bool CVSTStateData::DeSerializeFrom(const IReadDataStream& stream) {
    bool complete = KeepAll(stream, {{kVersion, kInt}, {kBypassed, kBool}, {kUniqueID, kInt}});
    const bool hasChunk = Keep(stream, {kChunk, kBytes});
    if (GetStoredVersion() >= kStateVersion)
        complete &= KeepAll(stream, {{kProgramNumber, kInt}, {kProgramName, kText}});
    if (!hasChunk)
        KeepParams(stream);
    return complete || stream.HasChanged();
}

void CVSTStateData::KeepParams(const IReadDataStream& stream) {
    // A snapshot leaves out the parameters that did not change, so each stored one is looked for; a plain stream
    // ends at the first one missing, and what is stored beyond that is stale.
    const bool isSnapshot = stream.HasChanged();
    int index = 0;
    for (;; ++index) {
        const Core::CCharString name = GetParamItemName(index);
        const bool stored = GetItems().HasItem(name);
        if (Keep(stream, {name, kDouble}))
            continue;
        if (!isSnapshot || !stored)
            break;
    }
    if (isSnapshot)
        return;
    // The gap itself is gone already.
    for (Core::CCharString name = GetParamItemName(++index); GetItems().HasItem(name); name = GetParamItemName(++index))
        GetItems().RemoveItem(name);
}

} // namespace Quarx::Audio::VSTHost
