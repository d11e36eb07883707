// Building a model of 10,000 linked parameters should cost at most 10.5 times as much as one of 1,000.

#include "SkinEngine/model/SkinModelFactory.h"
#include "SkinEngine/parser/SkinParser.h"
#include "benchmarks/support/Interleaved.h"

#include <optional>

namespace {

using namespace Quarx::AppEngine;
using namespace Quarx::Benchmarks;

constexpr int kSmallModel = 1000;
constexpr int kLargeModel = 10000;

std::string MakeChain(int parameters) {
    std::string text = "<MODEL>\n";
    for (int index = 0; index < parameters; ++index) {
        const std::string id = "p" + std::to_string(index);
        text += "<PARAM id='" + id + "' max='1'/>\n";
        if (index > 0)
            text += "<PARAM_LINK from='p" + std::to_string(index - 1) + "' to='" + id + "'/>\n";
    }
    return text + "</MODEL>";
}

/// Builds the model of a chain; taking it down again is not measured.
class CChainBuild {
public:
    explicit CChainBuild(int parameters) : m_text(MakeChain(parameters)) {}

    SMeasuredRun GetRun(double units) {
        return {[this] { Build(); }, units, [this] { TakeDown(); }};
    }

private:
    void Build() {
        CSkinModel& model = m_model.emplace(nullptr, nullptr);
        CSkinParser parser(nullptr);
        if (!CSkinModelFactory(nullptr, parser, model).ParseModelText(m_text.c_str()))
            throw std::runtime_error("the model did not load");
    }

    void TakeDown() {
        m_model->Clear();
        m_model.reset();
    }

    std::string m_text;
    std::optional<CSkinModel> m_model;
};

/// Mark: at most 10.5.
void LargeModelOverSmall(benchmark::State& state) {
    CChainBuild large(kLargeModel);
    CChainBuild small(kSmallModel);
    CompareInterleaved(state, large.GetRun(1), small.GetRun(1));
}
BENCHMARK(LargeModelOverSmall)->Iterations(kComparisonRepetitions)->Unit(benchmark::kMillisecond);

/// One build of the chain and no comparison, for counting instructions, cache misses and heap blocks under a tool:
/// `--benchmark_filter=BuildChain/1000`.
void BuildChain(benchmark::State& state) {
    CChainBuild chain(static_cast<int>(state.range(0)));
    const SMeasuredRun run = chain.GetRun(1);
    for (auto _ : state) {
        run.run();
        state.PauseTiming();
        run.after();
        state.ResumeTiming();
    }
}
BENCHMARK(BuildChain)->Arg(kSmallModel)->Arg(kLargeModel)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
