// A flat skin should cost at most four times a bare pass of the XML reader, and grow linearly.

#include "SkinEngine/parser/SkinParser.h"
#include "benchmarks/support/Interleaved.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>

namespace {

using namespace Quarx::AppEngine;
using namespace Quarx::Benchmarks;

constexpr int kBaseElements = 20000;

std::string MakeFlatSkin(std::int64_t elements) {
    std::string skin = "<SKIN>\n";
    for (std::int64_t index = 0; index < elements; ++index)
        skin += "<KNOB id='knob" + std::to_string(index) +
                "' param_id='dsp.input1' image='$images$/knob.png' width='48'/>\n";
    return skin + "</SKIN>";
}

class CBareReader {
public:
    explicit CBareReader(std::int64_t elements) : m_skin(MakeFlatSkin(elements)) { CXmlReader::Initialize(); }

    void Run() const {
        using namespace xercesc;
        DefaultHandler handler;
        const std::unique_ptr<SAX2XMLReader> reader(XMLReaderFactory::createXMLReader());
        reader->setContentHandler(&handler);
        reader->parse(MemBufInputSource(reinterpret_cast<const XMLByte*>(m_skin.data()), m_skin.size(), ""));
    }

private:
    std::string m_skin;
};

class CFlatSkin {
public:
    explicit CFlatSkin(std::int64_t elements) : m_skin(MakeFlatSkin(elements)) {
        m_parser.RegisterStartElementHandler("KNOB", [](const auto&) { return true; });
    }

    void Run() {
        m_parser.SetVariable("images", "dark");
        if (!m_parser.ParseSkinBuffer(m_skin.c_str()))
            throw std::runtime_error("the skin did not parse");
    }

private:
    std::string m_skin;
    CSkinParser m_parser{nullptr};
};

/// The skin of the given size against the bare pass over 20,000 elements. Mark: at most 4 at 20,000.
void FlatSkinOverBareReader(benchmark::State& state) {
    CFlatSkin skin(state.range(0));
    const CBareReader reader(kBaseElements);
    CompareInterleaved(state, {[&] { skin.Run(); }}, {[&] { reader.Run(); }});
}

/// Four times the elements against the given size: about 4 when the parser is linear.
void FourTimesTheSkin(benchmark::State& state) {
    CFlatSkin larger(state.range(0) * 4);
    CFlatSkin skin(state.range(0));
    CompareInterleaved(state, {[&] { larger.Run(); }}, {[&] { skin.Run(); }});
}

BENCHMARK(FlatSkinOverBareReader)->Arg(5000)->Arg(kBaseElements)->Arg(80000)->Iterations(kComparisonRepetitions);
BENCHMARK(FourTimesTheSkin)->Arg(5000)->Arg(kBaseElements)->Iterations(kComparisonRepetitions);

} // namespace
