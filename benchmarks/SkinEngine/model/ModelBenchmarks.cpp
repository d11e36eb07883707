// Building a model of 10,000 linked parameters should cost at most 12 times as much as one of 1,000.

#include "SkinEngine/model/SkinModelFactory.h"
#include "SkinEngine/parser/SkinParser.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Quarx::AppEngine;

std::string MakeChain(std::int64_t parameters) {
    std::string text = "<MODEL>\n";
    for (std::int64_t index = 0; index < parameters; ++index) {
        const std::string id = "p" + std::to_string(index);
        text += "<PARAM id='" + id + "' max='1'/>\n";
        if (index > 0)
            text += "<PARAM_LINK from='p" + std::to_string(index - 1) + "' to='" + id + "'/>\n";
    }
    return text + "</MODEL>";
}

void BuildLinkedParameters(benchmark::State& state) {
    const std::string text = MakeChain(state.range(0));
    for (auto _ : state) {
        CSkinModel model(nullptr, nullptr);
        CSkinParser parser(nullptr);
        if (!CSkinModelFactory(nullptr, parser, model).ParseModelText(text.c_str()))
            state.SkipWithError("the model did not load");
        state.PauseTiming();
        model.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BuildLinkedParameters)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
