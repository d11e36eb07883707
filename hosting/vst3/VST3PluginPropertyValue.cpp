/*
 * Supplies the VST3 side of a file-based plug-in value: the folder and extension, the stored form
 * of the class id, the making of an instance and of an empty saved state. Writing goes from
 * WriteID through FormatClassId, reading from ReadID through ParseClassId, so those two must stay
 * inverses or stored ids stop matching. Equality adds the class id to what the base compares.
 */
#include "hosting/vst3/VST3PluginPropertyValue.h"

#include "foundation/runtime/ObjectFactory.h"
#include "hosting/values/PluginFolders.h"
#include "hosting/values/PluginPath.h"
#include "hosting/vst3/VST3PluginAdapter.h"
#include "hosting/vst3/VST3StateData.h"

#include <cctype>
#include <cstring>

namespace Quarx::Audio::Plugin {

const char* GetVST3SystemFolder() {
    return "/usr/lib/vst3";
}

const char* GetVST3Extension() {
    return "vst3";
}

} // namespace Quarx::Audio::Plugin

namespace Quarx::Audio::VST3Host {

namespace {

// Two digits stand for each byte, so both loops below run over half this number, 16 bytes.
constexpr int kClassIdDigits = 32;
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Gives 0 to 15, or -1 for anything else; 'f' and 'F' both give 15, 'G' gives -1.
int HexValue(char digit) {
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    // The cast matters because toupper is undefined for negative values other than EOF, which a
    // plain char can hold.
    const int upper = std::toupper(static_cast<unsigned char>(digit));
    return upper >= 'A' && upper <= 'F' ? upper - 'A' + 10 : -1;
}

} // namespace

// IsEqual queries for this class's own id, so that id must be answered here before the base is
// asked.
const void* CVST3PluginPropertyValue::GetConstInterface(const char* interfaceId) const {
    if (Core::SafeStrEqual(interfaceId, Runtime::TypeId<CVST3PluginPropertyValue>()))
        return this;
    return TFilePluginPropertyValue::GetConstInterface(interfaceId);
}

bool CVST3PluginPropertyValue::IsEqual(const IDynamicPropertyValue& other) const {
    if (!TFilePluginPropertyValue::IsEqual(other))
        return false;
    // Null when the other value is of another class, which then counts as different.
    const auto* value = Runtime::QueryInterface<CVST3PluginPropertyValue>(&other);
    return value && value->GetPluginID() == GetPluginID();
}

const char* CVST3PluginPropertyValue::GetTypeId() const {
    return Runtime::TypeId<CVST3PluginPropertyValue>();
}

Core::CCharString CVST3PluginPropertyValue::FormatClassId(const Steinberg::FUID& id) {
    // One element more than the digits, zeroed, so the text is already terminated.
    char text[kClassIdDigits + 1] = {};
    for (int index = 0; index < kClassIdDigits / 2; ++index) {
        // Without the unsigned cast a byte from 0x80 up could be negative and index before the
        // digit table. Byte 0x5A gives '5', then 'A'.
        const auto byte = static_cast<unsigned char>(id.data[index]);
        text[2 * index] = kHexDigits[byte >> 4];
        text[2 * index + 1] = kHexDigits[byte & 0x0F];
    }
    return text;
}

bool CVST3PluginPropertyValue::ParseClassId(const char* text, Steinberg::FUID& id) {
    if (!text || std::strlen(text) != kClassIdDigits)
        return false;
    // Parsed into a local, so a bad digit halfway leaves the caller's id whole.
    Steinberg::FUID parsed;
    for (int index = 0; index < kClassIdDigits / 2; ++index) {
        const int high = HexValue(text[2 * index]);
        const int low = HexValue(text[2 * index + 1]);
        if (high < 0 || low < 0)
            return false;
        // Both halves are known to be 0 to 15 here: \"A5\" gives 10 << 4 | 5, which is 165.
        parsed.data[index] = static_cast<char>(high << 4 | low);
    }
    id = parsed;
    return true;
}

std::unique_ptr<Plugin::IAudioPlugin> CVST3PluginPropertyValue::Instantiate(const char* path,
                                                                            Steinberg::FUID& id) const {
    return InstantiateVST3Plugin(path, id);
}

System::CFilePath CVST3PluginPropertyValue::ResolveStoredPath(const char* stored) const {
    return PluginHost::FindStoredPluginPath(stored, Plugin::GetVST3SystemFolder(), GetTrustedFolders(),
                                            Plugin::GetVST3Extension());
}

std::vector<std::string> CVST3PluginPropertyValue::GetTrustedFolders() const {
    return PluginHost::GetPluginFolders(PluginHost::GetVST3Convention());
}

const char* CVST3PluginPropertyValue::GetHowToTrustFolder() const {
    // This format has no folders of the user's choice.
    return ".";
}

bool CVST3PluginPropertyValue::WriteID(Serialization::IWriteDataStream& stream, const char* name,
                                       const Steinberg::FUID& id) const {
    return stream.WriteString(name, FormatClassId(id));
}

// The answer tells only whether the item was there; text that is no class id leaves the id as the
// caller passed it.
bool CVST3PluginPropertyValue::ReadID(const Serialization::IReadDataStream& stream, const char* name,
                                      Steinberg::FUID& id) const {
    Core::CCharString text;
    if (!stream.ReadText(name, text))
        return false;
    ParseClassId(text, id);
    return true;
}

std::unique_ptr<PluginHost::CSavedState> CVST3PluginPropertyValue::CreateSavedState() const {
    return std::make_unique<CVST3StateData>();
}

} // namespace Quarx::Audio::VST3Host

// Enters the class in the registry once for each interface it can be created as.
template struct Quarx::Runtime::TStaticFactory<Quarx::Audio::VST3Host::CVST3PluginPropertyValue,
                                               Quarx::DataModel::Objects::IDynamicPropertyValue>;
template struct Quarx::Runtime::TStaticFactory<Quarx::Audio::VST3Host::CVST3PluginPropertyValue,
                                               Quarx::Audio::PluginHost::IAudioPluginPropertyValue>;
