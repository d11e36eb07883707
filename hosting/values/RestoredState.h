#pragma once

#include "foundation/serialization/DataStream.h"

#include <string>
#include <vector>

// What a plug-in is given back of its stored state: only what the document holds as it was written.
namespace Quarx::Audio::PluginHost {

/// What became of an item of bytes.
enum class EStoredBytes { kMissing, kRead, kUnreadable };

/// Reads the item. One that the stream has as a text which is no base64 (foreign characters, padding in the middle) is
/// unreadable: the plug-in must not be given what such a text would decode to.
EStoredBytes ReadStoredBytes(const Serialization::IReadDataStream& stream, const char* name,
                             std::vector<unsigned char>& bytes);

/// [main] Tells the hosting log what of the plug-in's stored state was not given to it, and why: a warning
/// "\"<plug-in name>\": <what>".
void ReportRestoredState(const char* pluginName, const std::string& what);

/// The hosting log's text for an item that is no base64.
std::string DescribeUnreadableItem(const char* name);

} // namespace Quarx::Audio::PluginHost
