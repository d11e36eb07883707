#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/Targets.h"

#include "rtas-library/effect/ChunkDataParser.h"
#include "tests/fuzz/targets/Chunk.h"

namespace Quarx::Fuzzing {

void FuzzChunkData(std::span<const uint8_t> input) {
    const CChunk chunk(input);
    ChunkDataParser parser;
    parser.ReadFrom(chunk.Get());
    // What was read must write back into a buffer of the measured size.
    CChunk written(static_cast<size_t>(parser.MeasureData()));
    parser.WriteTo(written.Get());
    int32_t value = 0;
    parser.LookUpLong("version", &value);
}

} // namespace Quarx::Fuzzing
