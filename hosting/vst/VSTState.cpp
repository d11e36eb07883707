#include "hosting/vst/VSTState.h"

#include "hosting/log/HostingLog.h"
#include "hosting/values/RestoredState.h"
#include "hosting/vst/EffectBounds.h"
#include "hosting/vst/VSTPluginAdapter.h"
#include "platform/system/ForeignCall.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Quarx::Audio::VSTHost {

using namespace Platform::VST;
using namespace StateItems;
using PluginHost::EStoredBytes;
using Serialization::IReadDataStream;
using Serialization::IWriteDataStream;

namespace {

constexpr std::int32_t kBankChunk = 0;
constexpr std::int32_t kProgramChunk = 1;

/// For the hosting log: stored parameter values that are not numbers, of which `first` is the first.
std::string DescribeRefusedValues(int refused, const Core::CCharString& first) {
    const std::string name = "\"" + std::string(first.c_str()) + "\"";
    if (refused == 1)
        return "the stored value of " + name + " is not a number, so that parameter keeps its value.";
    return "the stored values of " + name + " and " + std::to_string(refused - 1) +
           " more parameters are not numbers, so those parameters keep their values.";
}

} // namespace

Core::CCharString GetParamItemName(int index) {
    return Core::CCharString(kParamPrefix) + Core::IntToString(index);
}

bool CVSTPluginAdapter::HasChunk() const {
    return (m_effect->flags & effFlagsProgramChunks) != 0;
}

bool CVSTPluginAdapter::SerializeTo(IWriteDataStream& stream) const {
    return PluginHost::WatchPluginCalls(m_productInfo.GetName(), "while it gave its state",
                                        [&] { return WriteState(stream); });
}

bool CVSTPluginAdapter::WriteState(IWriteDataStream& stream) const {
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
    return PluginHost::WatchPluginCalls(m_productInfo.GetName(), "while it took its stored state",
                                        [&] { return ReadState(stream); });
}

bool CVSTPluginAdapter::ReadState(const IReadDataStream& stream) {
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
    std::vector<unsigned char> chunk;
    const EStoredBytes chunkItem =
        HasChunk() ? PluginHost::ReadStoredBytes(stream, kChunk, chunk) : EStoredBytes::kMissing;
    if (chunkItem == EStoredBytes::kUnreadable) {
        PluginHost::ReportRestoredState(m_productInfo.GetName(), PluginHost::DescribeUnreadableItem(kChunk));
        return false;
    }
    // Many plug-ins load a program over whatever they hold, so the chunk, which holds the edits made since, comes
    // after the program.
    if (m_stateVersion >= kStateVersion)
        ReadProgram(stream);
    if (HasChunk()) {
        SendChunk(chunk);
        complete &= chunkItem == EStoredBytes::kRead;
    } else {
        complete &= ReadParams(stream);
    }
    return complete || stream.HasChanged();
}

void CVSTPluginAdapter::SendChunk(std::vector<unsigned char>& chunk) {
    if (chunk.empty())
        return;
    const std::int32_t kind = m_stateVersion < kStateVersion ? kProgramChunk : kBankChunk;
    const auto size = static_cast<VstIntPtr>(chunk.size());
    // Some plug-ins give a text without its terminator and read it back as a C string.
    chunk.push_back(0);
    Dispatch(m_effect, effSetChunk, kind, size, chunk.data());
}

void CVSTPluginAdapter::ReadProgram(const IReadDataStream& stream) {
    std::int32_t program = 0;
    if (stream.ReadInt(kProgramNumber, program)) {
        if (program >= 0 && program < m_effect->numPrograms) {
            Dispatch(m_effect, effSetProgram, 0, program);
        } else if (program != 0) {
            // 0 is what a plug-in without programs tells; any other program it does not have names no program of
            // this plug-in, nor does the name stored with it.
            PluginHost::ReportRestoredState(m_productInfo.GetName(),
                                            "the stored program " + std::to_string(program) + " is not one of its " +
                                                std::to_string(std::max(m_effect->numPrograms, 0)) +
                                                " programs, so it keeps the program it has.");
            return;
        }
    }
    Core::CCharString stored;
    if (stream.ReadText(kProgramName, stored)) {
        std::string name = CutProgramName(stored.View());
        Dispatch(m_effect, effSetProgramName, 0, 0, name.data());
    }
}

bool CVSTPluginAdapter::ReadParams(const IReadDataStream& stream) {
    bool complete = true;
    int refused = 0;
    Core::CCharString firstRefused;
    auto& params = m_processor->GetParams();
    for (int index = 0; index < params.GetCount(); ++index) {
        double value = 0;
        bool read = stream.ReadDouble(GetParamItemName(index), value);
        // A document gives any item as text: one that it has but that reads as no number is refused, not missing.
        Core::CCharString text;
        const bool noNumber = read ? !std::isfinite(value) : stream.ReadText(GetParamItemName(index), text);
        if (noNumber) {
            if (refused++ == 0)
                firstRefused = GetParamItemName(index);
            read = false;
        }
        // A plug-in's parameters go from 0 to 1; a value beyond that is taken as the end it passed.
        if (read)
            params[index].SetValue(std::clamp(value, 0.0, 1.0));
        complete &= read;
    }
    if (refused > 0)
        PluginHost::ReportRestoredState(m_productInfo.GetName(), DescribeRefusedValues(refused, firstRefused));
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
