/*
 * Parses the input as a skin's text, with a log in memory that must outlive the parser pointing to
 * it.
 */
#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/Targets.h"

#include "SkinEngine/parser/SkinParser.h"
#include "foundation/system/MemMessageLog.h"

namespace Quarx::Fuzzing {

void FuzzSkin(std::span<const uint8_t> input) {
    CoreUtilities::CMemMessageLog log;
    AppEngine::CSkinParser parser(&log);
    parser.ParseSkinBuffer(AsText(input).data());
}

} // namespace Quarx::Fuzzing
