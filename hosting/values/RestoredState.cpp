#include "hosting/values/RestoredState.h"

#include "foundation/core/CharString.h"
#include "hosting/log/HostingLog.h"

namespace Quarx::Audio::PluginHost {

EStoredBytes ReadStoredBytes(const Serialization::IReadDataStream& stream, const char* name,
                             std::vector<unsigned char>& bytes) {
    if (stream.ReadBytes(name, bytes))
        return EStoredBytes::kRead;
    // A document gives any item as text, so an item of bytes that it has but cannot decode still reads as one.
    Core::CCharString text;
    return stream.ReadText(name, text) ? EStoredBytes::kUnreadable : EStoredBytes::kMissing;
}

void ReportRestoredState(const char* pluginName, const std::string& what) {
    const std::string text = QuotePluginName(pluginName) + ": " + what;
    ReportToHostingLog(Core::IMessageLog::kWarning, text.c_str());
}

std::string DescribeUnreadableItem(const char* name) {
    return "its stored state could not be read (\"" + std::string(name) +
           "\" is not base64 text), so none of it was given to the plug-in, which keeps the state it had.";
}

} // namespace Quarx::Audio::PluginHost
