/*
 * Builds a state chunk as one block of bytes, header first, and gives a bounded view of its data.
 */
#include "host-app/Chunk.h"

namespace Quarx::HostApp {

CChunk::CChunk(const SFicPlugInChunk& header, std::string_view data) {
    // The header counts itself and the data in an int32_t.
    if (data.size() > INT32_MAX - kChunkHeaderSize)
        throw CHostError("the state is too large", kErrorOutOfMemory);
    m_bytes.resize(kChunkHeaderSize + data.size());
    *Get() = header;
    Get()->size = static_cast<int32_t>(m_bytes.size());
    data.copy(Get()->GetData(), data.size());
}

std::string_view CChunk::GetData() const {
    // A plug-in can write the header, so its size is held within the bytes that exist.
    const int32_t size = std::clamp(Get()->size, kChunkHeaderSize, static_cast<int32_t>(m_bytes.size()));
    return {Get()->GetData(), static_cast<size_t>(size - kChunkHeaderSize)};
}

} // namespace Quarx::HostApp
