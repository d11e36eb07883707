// A flat skin should cost at most four times a bare pass of the XML reader, and grow linearly.

#include "SkinEngine/parser/SkinParser.h"

#include <benchmark/benchmark.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>

namespace {

using namespace Quarx::AppEngine;

std::string MakeFlatSkin(std::int64_t elements) {
    std::string skin = "<SKIN>\n";
    for (std::int64_t index = 0; index < elements; ++index)
        skin += "<KNOB id='knob" + std::to_string(index) +
                "' param_id='dsp.input1' image='$images$/knob.png' width='48'/>\n";
    return skin + "</SKIN>";
}

void BareReader(benchmark::State& state) {
    using namespace xercesc;
    const std::string skin = MakeFlatSkin(state.range(0));
    CXmlReader::Initialize();
    for (auto _ : state) {
        DefaultHandler handler;
        const std::unique_ptr<SAX2XMLReader> reader(XMLReaderFactory::createXMLReader());
        reader->setContentHandler(&handler);
        reader->parse(MemBufInputSource(reinterpret_cast<const XMLByte*>(skin.data()), skin.size(), ""));
    }
}

void FlatSkin(benchmark::State& state) {
    const std::string skin = MakeFlatSkin(state.range(0));
    CSkinParser parser(nullptr);
    parser.RegisterStartElementHandler("KNOB", [](const auto&) { return true; });
    for (auto _ : state) {
        parser.SetVariable("images", "dark");
        if (!parser.ParseSkinBuffer(skin.c_str()))
            state.SkipWithError("The skin did not parse");
    }
}

BENCHMARK(BareReader)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(FlatSkin)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

} // namespace
