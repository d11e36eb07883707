// Reading a list through an XML stream, which finds each item by its name, should cost a constant multiple of a bare
// walk of the same document, whatever the length of the list.

#include "benchmarks/support/Interleaved.h"
#include "foundation/serialization/ListFormat.h"
#include "foundation/serialization/XmlDataObject.h"

#include <tinyxml2.h>

#include <string>

namespace {

using namespace Quarx::Benchmarks;
using namespace Quarx::Serialization;

/// A list of objects as states and curves store theirs: `<list itemCount="N"><item0 value="0"/>...</list>`.
std::string MakeListDocument(int count) {
    std::string text = R"(<Test><list itemCount=")" + std::to_string(count) + R"(">)";
    for (int index = 0; index < count; ++index)
        text += "<item" + std::to_string(index) + R"( value=")" + std::to_string(index) + R"("/>)";
    return text + "</list></Test>";
}

class CValue : public virtual IDeSerialize {
public:
    bool DeSerializeFrom(const IReadDataStream& stream) override { return stream.ReadInt("value", m_value); }
    std::int32_t Get() const { return m_value; }

private:
    std::int32_t m_value = 0;
};

/// Parses the document and reads every item by its name.
long ReadThroughStream(const std::string& text) {
    CXmlDataObject document("Test");
    document.Parse(text.c_str(), static_cast<int>(text.size()));
    long sum = 0;
    document.ReadNested("list", [&sum](const IReadDataStream& list) {
        std::int32_t count = 0;
        list.ReadInt(GetCountItemName("item"), count);
        for (int index = 0; index < count; ++index) {
            CValue value;
            list.ReadObject(GetIndexedItemName("item", index), value);
            sum += value.Get();
        }
        return true;
    });
    return sum;
}

/// Parses the document and visits the items in their order, as no reader by name can do better.
long WalkBare(const std::string& text) {
    tinyxml2::XMLDocument document;
    document.Parse(text.c_str(), text.size());
    long sum = 0;
    const tinyxml2::XMLElement* list = document.RootElement()->FirstChildElement("list");
    for (const tinyxml2::XMLElement* item = list->FirstChildElement(); item; item = item->NextSiblingElement())
        sum += item->IntAttribute("value");
    return sum;
}

/// Mark: at most 3, at every length.
void StreamOverBareWalk(benchmark::State& state) {
    const std::string text = MakeListDocument(static_cast<int>(state.range(0)));
    const double items = static_cast<double>(state.range(0));
    CompareInterleaved(state, {[&] { benchmark::DoNotOptimize(ReadThroughStream(text)); }, items},
                       {[&] { benchmark::DoNotOptimize(WalkBare(text)); }, items});
}

BENCHMARK(StreamOverBareWalk)->Arg(4096)->Arg(16384)->Arg(65536)->Iterations(kComparisonRepetitions);

} // namespace
