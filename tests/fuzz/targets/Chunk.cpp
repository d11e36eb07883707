/*
 * Lays out a chunk as header and data in one zero-filled buffer, with a size field that counts
 * both.
 */
#include "tests/fuzz/targets/Chunk.h"

#include <cstring>

namespace Quarx::Fuzzing {

using Platform::Host::kChunkHeaderSize;
using Platform::Host::SFicPlugInChunk;

CChunk::CChunk(size_t dataSize) : m_bytes(kChunkHeaderSize + dataSize) {
    *Get() = SFicPlugInChunk{};
    Get()->size = static_cast<int32_t>(kChunkHeaderSize + dataSize);
}

CChunk::CChunk(std::span<const uint8_t> data) : CChunk(data.size()) {
    // An empty span may hold a null pointer, which memcpy must not be given.
    if (!data.empty())
        std::memcpy(Get()->GetData(), data.data(), data.size());
}

} // namespace Quarx::Fuzzing
