// A text table that seeds and folds its hash should look up ordinary keys in at most twice the time of the plain hash.

#include "benchmarks/support/Interleaved.h"
#include "foundation/core/TextTable.h"

#include <string>
#include <vector>

namespace {

using namespace Quarx::Benchmarks;
using Quarx::CoreUtilities::CCharHash;
using Quarx::CoreUtilities::TTextTable;

/// The plain hash that the tables used before, which takes no seed.
struct SPlainHash {
    static std::uint32_t Hash(const char* text, std::uint32_t) { return static_cast<std::uint32_t>(CCharHash()(text)); }
    static std::uint32_t DrawSeed() { return 0; }
};

/// Enough for a run of a millisecond or more.
constexpr int kLookUpsPerRun = 200000;

/// Names as skins and models give them: a prefix, a word and a number.
std::vector<std::string> MakeOrdinaryKeys(int count) {
    const char* const words[] = {"slot", "curve", "param", "feed", "in_use", "zoom", "knob", "label"};
    std::vector<std::string> keys;
    for (int index = 0; index < count; ++index)
        keys.push_back(std::string(index % 3 ? "dsp." : "tracks.") + words[index % 8] + std::to_string(index));
    return keys;
}

template <class KeyHash>
class CLookUps {
public:
    explicit CLookUps(const std::vector<std::string>& keys) : m_keys(keys) {
        for (size_t index = 0; index < keys.size(); ++index) {
            int value = static_cast<int>(index);
            m_table.TryEmplace(keys[index].c_str(), std::move(value));
        }
    }

    /// Half of the look-ups miss, as a name looked up in one model of several does.
    void Run() const {
        long found = 0;
        for (int lookUp = 0; lookUp < kLookUpsPerRun; ++lookUp) {
            const std::string& key = m_keys[static_cast<size_t>(lookUp) * 7919 % m_keys.size()];
            const char* text = lookUp % 2 ? key.c_str() : key.c_str() + 1;
            benchmark::DoNotOptimize(text);
            found += m_table.Find(text) != nullptr;
        }
        benchmark::DoNotOptimize(found);
    }

private:
    const std::vector<std::string>& m_keys;
    TTextTable<int, KeyHash> m_table;
};

/// Mark: at most 2.
void SeededOverPlainHashLookUps(benchmark::State& state) {
    const std::vector<std::string> keys = MakeOrdinaryKeys(static_cast<int>(state.range(0)));
    const CLookUps<Quarx::CoreUtilities::CSeededCharHash> seeded(keys);
    const CLookUps<SPlainHash> plain(keys);
    CompareInterleaved(state, {[&] { seeded.Run(); }}, {[&] { plain.Run(); }});
}

BENCHMARK(SeededOverPlainHashLookUps)->Arg(64)->Arg(4096)->Arg(65536)->Iterations(kComparisonRepetitions);

} // namespace
