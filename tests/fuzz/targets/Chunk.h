#pragma once

#include "platform/host/HostRecords.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Quarx::Fuzzing {

/// A plug-in chunk as a host hands it over: a header whose size is right, then the data, in a buffer of just that
/// size so that reading past it is caught.
class CChunk {
public:
    explicit CChunk(std::span<const uint8_t> data);
    /// With room for that many bytes of data.
    explicit CChunk(size_t dataSize);

    Platform::Host::SFicPlugInChunk* Get() {
        return reinterpret_cast<Platform::Host::SFicPlugInChunk*>(m_bytes.data());
    }
    const Platform::Host::SFicPlugInChunk* Get() const {
        return reinterpret_cast<const Platform::Host::SFicPlugInChunk*>(m_bytes.data());
    }

private:
    std::vector<uint8_t> m_bytes;
};

} // namespace Quarx::Fuzzing
