#pragma once

#include "host-app/HostError.h"

#include <vector>

namespace Quarx::HostApp {

/// A state chunk as the session keeps it: the header and the data behind it.
class CChunk {
public:
    /// The size of the header is set to fit the data.
    explicit CChunk(const SFicPlugInChunk& header = {}, std::string_view data = {});

    /// For a plug-in to fill or to read.
    SFicPlugInChunk* Get() { return reinterpret_cast<SFicPlugInChunk*>(m_bytes.data()); }
    const SFicPlugInChunk* Get() const { return reinterpret_cast<const SFicPlugInChunk*>(m_bytes.data()); }

    FourCharCode GetID() const { return Get()->chunkID; }

    /// As much as the header's size covers.
    std::string_view GetData() const;

private:
    std::vector<char> m_bytes;
};

} // namespace Quarx::HostApp
