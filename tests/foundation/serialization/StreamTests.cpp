/*
 * Checks the data streams, in memory, incremental and XML, by writing values, reading them back
 * and damaging what lies between. Shared helpers build nested levels of values and compare them
 * after a trip through a stream or a file. The XML tests go on to control characters, malformed
 * names, truncated and oversized documents, and saves that fail midway. Costs are checked by
 * counting steps and name comparisons instead of time, with a replacement for strncmp at the end
 * of the code. Several tests change state of the whole process, such as limits and signal
 * handlers, and put it back before they judge the result.
 */
#include "foundation/serialization/DocumentBounds.h"
#include "foundation/serialization/IncrementalMemDataObject.h"
#include "foundation/serialization/MemDataObject.h"
#include "foundation/serialization/XmlDataObject.h"
#include "platform/system/WriteFaults.h"
#include "tests/support/main/TestFiles.h"

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <numeric>

namespace Quarx::Serialization {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr CXmlDataObject::EMode kLayouts[] = {CXmlDataObject::kAttributes, CXmlDataObject::kElements,
                                              CXmlDataObject::kTypedElements};

// Holds one value of each kind that a stream can store, written and read in the same order.
struct Values {
    bool flag = false;
    std::int32_t count = 0;
    std::int64_t ticks = 0;
    float ratio = 0;
    double gain = 0;
    Core::CCharString label;
    Bytes blob;

    // Compares floating point values exactly. A NaN is unequal to itself and could not be used in
    // the levels.
    bool operator==(const Values&) const = default;

    bool Write(IWriteDataStream& stream) const {
        // The chain stops at the first failure, so the values behind it are not written.
        return stream.WriteBool("flag", flag) && stream.WriteInt("count", count) && stream.WriteInt64("ticks", ticks) &&
               stream.WriteFloat("ratio", ratio) && stream.WriteDouble("gain", gain) &&
               stream.WriteString("label", label) &&
               stream.WriteData("blob", blob.data(), static_cast<unsigned int>(blob.size()));
    }

    bool Read(const IReadDataStream& stream) {
        return stream.ReadBool("flag", flag) && stream.ReadInt("count", count) && stream.ReadInt64("ticks", ticks) &&
               stream.ReadFloat("ratio", ratio) && stream.ReadDouble("gain", gain) && stream.ReadText("label", label) &&
               stream.ReadBytes("blob", blob);
    }
};

/// Levels of values, each nested in the one before.
bool WriteLevels(IWriteDataStream& stream, std::span<const Values> levels) {
    const auto writeChild = [levels](IWriteDataStream& child) { return WriteLevels(child, levels.subspan(1)); };
    // No levels left counts as success. The last level therefore still writes a child, an empty
    // one.
    return levels.empty() || (levels.front().Write(stream) && stream.WriteNested("child", writeChild));
}

bool ReadLevels(const IReadDataStream& stream, std::span<Values> levels) {
    const auto readChild = [levels](const IReadDataStream& child) { return ReadLevels(child, levels.subspan(1)); };
    return levels.empty() || (levels.front().Read(stream) && stream.ReadNested("child", readChild));
}

std::vector<Values> MakeLevels() {
    // Covers each of the 256 byte values once, zero included.
    Bytes everyByte(256);
    std::iota(everyByte.begin(), everyByte.end(), 0);
    // The levels hold the ends of the integer ranges, an infinity, the smallest double above zero,
    // a text full of markup and one of nothing but white space. The third level has only defaults,
    // so empty texts and empty data are stored as well.
    return {{true, INT32_MIN, INT64_MAX, 0.1F, -0.3, " <a b=\"c\">&amp; 'd' ]]> \xC3\xA9\n\t.", everyByte},
            {false, 7, -(1LL << 40), -INFINITY, 4.9e-324, " \n ", {0}},
            {}};
}

void ExpectLevels(const IReadDataStream& stream) {
    // The targets start with other values, so the third level passes only if its zeros and empty
    // texts are really read.
    std::vector<Values> read(3, MakeLevels()[1]);
    EXPECT_TRUE(ReadLevels(stream, read));
    EXPECT_EQ(read, MakeLevels());
}

CMemDataObject MakeMemory() {
    CMemDataObject memory;
    EXPECT_TRUE(WriteLevels(memory, MakeLevels()));
    return memory;
}

TEST(Streams, EveryKindOfValueSurvivesAFileInEveryLayout) {
    const Testing::CTemporaryFolder folder;
    const std::string path = folder.Path("state.xml");
    for (const auto layout : kLayouts) {
        SCOPED_TRACE(layout);
        CXmlDataObject saved("Preset", layout);
        // Stores the same levels twice: item by item in the document, and as one object in the
        // memory stream's own stored form.
        ASSERT_TRUE(MakeMemory().WriteItemsTo(saved) && saved.WriteObject("memory", MakeMemory()));
        ASSERT_TRUE(saved.SaveFile(path.c_str()));

        // The file has another root name than this object, and loading accepts it.
        CXmlDataObject loaded("Root", layout);
        CMemDataObject restored;
        ASSERT_TRUE(loaded.LoadFile(path.c_str()) && loaded.ReadObject("memory", restored));
        ExpectLevels(loaded);
        ExpectLevels(restored);
    }
}

template <class Stream>
class AnyStream : public testing::Test {
protected:
    static Stream Make() {
        // Only the XML stream needs a name for its root; the others are built without arguments.
        if constexpr (std::is_same_v<Stream, CXmlDataObject>)
            return Stream("Root");
        else
            return Stream();
    }

    Stream stream = Make();
};
using StreamTypes = testing::Types<CMemDataObject, CIncrementalMemDataObject, CXmlDataObject>;
TYPED_TEST_SUITE(AnyStream, StreamTypes);

TYPED_TEST(AnyStream, ReadsBackWhatWasWrittenLast) {
    auto& stream = this->stream;
    // Puts a text under the name that WriteLevels uses for its nested object, which must take the
    // text's place.
    stream.WriteString("child", "replaced by an object");
    ASSERT_TRUE(WriteLevels(stream, MakeLevels()));
    ExpectLevels(stream);

    int value = 5;
    stream.RemoveItem("count");
    // None of the three reads may succeed: the item is removed, an object or a text. A failed read
    // leaves the 5 in the target.
    EXPECT_FALSE(stream.ReadInt("count", value) || stream.ReadInt("child", value) || stream.ReadInt("label", value));
    EXPECT_EQ(value, 5);
    stream.Clear();
    EXPECT_FALSE(stream.HasItem("gain") || stream.HasItem("child"));
}

TYPED_TEST(AnyStream, ReadDataTellsTheSizeThatItNeeds) {
    auto& stream = this->stream;
    stream.WriteData("blob", "abcd", 4);
    char buffer[5] = "";
    unsigned int size = 0;
    // With no buffer the call only stores the needed size, 4.
    EXPECT_TRUE(stream.ReadData("blob", nullptr, size));
    --size;
    // A buffer of 3 is refused without a byte written. The refusal sets the size to 4 again, which
    // is why the same call succeeds next.
    EXPECT_FALSE(stream.ReadData("blob", buffer, size));
    EXPECT_STREQ(buffer, "");
    EXPECT_TRUE(stream.ReadData("blob", buffer, size));
    // ReadData adds no terminator; the text ends because the buffer has five bytes and started as
    // zeros.
    EXPECT_STREQ(buffer, "abcd");
}

TYPED_TEST(AnyStream, AnObjectThatFailsToWriteFailsTheWrite) {
    EXPECT_FALSE(this->stream.WriteNested("broken", [](IWriteDataStream&) { return false; }));
    // The write fails in each stream, but only the incremental one leaves no item behind.
    constexpr bool kKeepsTheItem = !std::is_same_v<TypeParam, CIncrementalMemDataObject>;
    EXPECT_EQ(this->stream.HasItem("broken"), kKeepsTheItem);
}

TEST(MemDataObject, CopiesKeepNullTextsAndKindsStayStrict) {
    CMemDataObject original = MakeMemory();
    original.WriteString("none", nullptr);
    const CMemDataObject& same = original;
    // Assigning an object to itself must keep its items; a version that cleared the target first
    // would lose them.
    original = same;
    CMemDataObject copy;
    copy = original;
    // The original is emptied before the copy is read, so the copy must hold its own data.
    original.Clear();

    ExpectLevels(copy);
    char placeholder = 0;
    // Starts at a real address, so that a null result can be told from a target that was not
    // touched.
    char* text = &placeholder;
    EXPECT_TRUE(copy.ReadString("none", text));
    EXPECT_EQ(text, nullptr);
    std::int64_t wide = 0;
    // The item was written as a 32-bit integer and is not widened on reading.
    EXPECT_FALSE(copy.ReadInt64("count", wide));
}

TEST(MemDataObject, HasAFixedStoredForm) {
    CMemDataObject memory;
    memory.WriteInt64("a", 258);
    memory.WriteString("b", "hi");
    CXmlDataObject xml("R");
    // The exact text is compared because stored documents depend on it: the names stand on the
    // element itself, and each numbered item carries its kind and its bytes.
    memory.SerializeTo(xml);
    EXPECT_STREQ(xml.ToText(), R"(<?xml version="1.0" encoding="UTF-8"?><R ItemsCount="2" ItemName0="a" ItemName1="b">)"
                               R"(<Item0 type="7" value="AgEAAAAAAAA="/><Item1 type="5" value="aGkA"/></R>)");
}

TEST(MemDataObject, ADamagedItemFailsTheReadButLetsTheOthersLoad) {
    const struct {
        const char *count, *firstItem;
        // Counts the items left after the failed read.
        int loaded;
    } cases[] = {{"2", R"(<Item0 type="5" value="aGk="/>)", 1}, // a text without its terminator
                 {"2", R"(<Item0 type="6" value="aGk"/>)", 1},
                 {"2", R"(<Item0 value="aGkA"/>)", 1},
                 {"2", R"(<Item0 type="0"><value ItemsCount="x"/></Item0>)", 1},
                 {"1000", "", 1},
                 {"9000000000000000000", "", 0},
                 {"-1", "", 0}};
    for (const auto& [count, firstItem, loaded] : cases) {
        // The second item is well formed in every case, so a count of 1 means that it was loaded
        // in spite of the first. Counts that are negative or far too large load nothing.
        Core::CCharString text;
        text.Format(R"(<R ItemsCount="%s" ItemName0="a" ItemName1="b">%s<Item1 type="1" value="AQ=="/></R>)", count,
                    firstItem);
        CXmlDataObject xml("R");
        CMemDataObject memory;
        ASSERT_TRUE(xml.Parse(text));
        EXPECT_FALSE(memory.DeSerializeFrom(xml)) << text;
        EXPECT_EQ(memory.GetItemCount(), loaded) << text;
    }
}

// XML 1.0 has no control characters but tab and line feed, and a reader takes a carriage return for a line feed: the
// document is written so that any reader of its version takes every text back whole.
TEST(XmlDataObject, TextsWithControlCharactersComeBackWholeFromAWellFormedDocument) {
    const std::string texts[] = {"Fi\x01ne\x1B[31m",
                                 "\x0B",
                                 " \x0C ",
                                 "line\r\n",
                                 "\r",
                                 "\x1F\tend\x7F",
                                 "C1 \xC2\x80\xC2\x9F",
                                 "next\xC2\x85line",
                                 "line\xE2\x80\xA8separator \xC5\x85\xE2\x80\xA9"};
    const Testing::CTemporaryFolder folder;
    const std::string path = folder.Path("state.xml");
    for (const auto layout : kLayouts) {
        SCOPED_TRACE(layout);
        CXmlDataObject saved("R", layout);
        for (size_t index = 0; index < std::size(texts); ++index)
            ASSERT_TRUE(saved.WriteString(("t" + std::to_string(index)).c_str(), texts[index].c_str()));
        ASSERT_TRUE(saved.SaveFile(path.c_str()));
        const std::string written = Testing::ReadFile(path);
        // The control characters need version 1.1, which permits them as references.
        EXPECT_TRUE(written.starts_with(R"(<?xml version="1.1")")) << written;
        EXPECT_TRUE(std::ranges::none_of(written, [](char byte) {
            // Where char is signed, the bytes of longer UTF-8 characters are negative and skipped
            // by the first test; where it is not, they are above 0x20.
            return byte > 0 && byte < 0x20 && byte != '\t' && byte != '\n';
        })) << written;
        // XML 1.1 restricts DEL and the C1 controls to references, and reads next line and line separator as a line
        // feed; other characters around them (U+0145, U+2029) stay as they are.
        for (const std::string_view raw : {"\x7F", "\xC2\x80", "\xC2\x85", "\xC2\x9F", "\xE2\x80\xA8"})
            EXPECT_EQ(written.find(raw), std::string::npos) << written;
        EXPECT_NE(written.find("\xC5\x85\xE2\x80\xA9"), std::string::npos) << written;
        // The file and the text in memory are both read back.
        for (const std::string& text : {written, std::string(saved.ToText().View())}) {
            CXmlDataObject loaded("R", layout);
            ASSERT_TRUE(loaded.Parse(text.c_str())) << text;
            for (size_t index = 0; index < std::size(texts); ++index) {
                Core::CCharString read;
                ASSERT_TRUE(loaded.ReadText(("t" + std::to_string(index)).c_str(), read)) << index;
                EXPECT_EQ(std::string(read.View()), texts[index]) << index;
            }
        }
    }
    // A carriage return alone is a character of XML 1.0, and a document without control characters is one.
    CXmlDataObject plain("R");
    plain.WriteString("t", "a\rb\tc\x7F\xC2\x85");
    EXPECT_STREQ(plain.ToText(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><R t=\"a&#13;b\tc\x7F\xC2\x85\"/>");
    // A document read without a declaration, or with one of its own, declares XML 1.1 all the same.
    const struct {
        // The control character written below forces the new version. A byte order mark stays in
        // front, a declaration keeps its quotes, and one that names no version is replaced.
        const char* read;
        const char* written;
    } declarations[] = {{"<R/>", R"(<?xml version="1.1"?><R t="&#1;"/>)"},
                        {"<?xml version='1.0'?><R/>", R"(<?xml version='1.1'?><R t="&#1;"/>)"},
                        {"<?xml encoding='UTF-8'?><R/>", R"(<?xml version="1.1"?><R t="&#1;"/>)"},
                        {"\xEF\xBB\xBF<?xml version='1.0'?><R/>", "\xEF\xBB\xBF<?xml version='1.1'?><R t=\"&#1;\"/>"},
                        {"\xEF\xBB\xBF<R/>", "\xEF\xBB\xBF<?xml version=\"1.1\"?><R t=\"&#1;\"/>"}};
    for (const auto& [read, written] : declarations) {
        CXmlDataObject parsed("R");
        ASSERT_TRUE(parsed.Parse(read));
        parsed.WriteString("t", "\x01");
        EXPECT_STREQ(parsed.ToText(), written) << read;
    }
}

TEST(XmlDataObject, WritesEachLayoutInItsShape) {
    const char* const shapes[] = {
        R"(<R f="0.10000000149" d="0.10000000000000000555"><o on="1"/></R>)",
        R"(<R><f>0.10000000149</f><d>0.10000000000000000555</d><o><on>1</on></o></R>)",
        R"(<R><FLOAT name="f">0.10000000149</FLOAT><DOUBLE name="d">0.10000000000000000555</DOUBLE>)"
        R"(<OBJECT name="o"><BOOL name="on">1</BOOL></OBJECT></R>)"};
    for (const auto layout : kLayouts) {
        CXmlDataObject xml("R", layout);
        // The later write of the same name replaces this integer, and the new item goes to the
        // end, which is why f comes before d in the shapes.
        xml.WriteInt("d", 1);
        xml.WriteFloat("f", 0.1F);
        xml.WriteDouble("d", 0.1);
        xml.WriteNested("o", [](IWriteDataStream& nested) { return nested.WriteBool("on", true); });
        const Core::CCharString text = xml.ToText();
        // Skips the declaration by starting at the root. The shapes are indexed by the layout's
        // value and must stay in that order.
        EXPECT_STREQ(text.GetStringFrom(text.Find("<R")), shapes[layout]);
    }
}

TEST(XmlDataObject, InALongListTheFirstOfSeveralItemsOfANameIsReadReplacedAndRemoved) {
    constexpr int kNames = 20;
    const auto item = [](CXmlDataObject::EMode layout, int index, int value) {
        const std::string name = "n" + std::to_string(index);
        return layout == CXmlDataObject::kElements
                   ? "<" + name + ">" + std::to_string(value) + "</" + name + ">"
                   : "<INTEGER name=\"" + name + "\">" + std::to_string(value) + "</INTEGER>";
    };
    for (const auto layout : {CXmlDataObject::kElements, CXmlDataObject::kTypedElements}) {
        std::string text = "<R>";
        // The second round repeats each name with 100 added, so n5 is there as 5 and then as 105.
        for (int round = 0; round < 2; ++round) {
            for (int index = 0; index < kNames; ++index)
                text += item(layout, index, round * 100 + index);
        }
        CXmlDataObject xml("R", layout);
        ASSERT_TRUE(xml.Parse((text + "</R>").c_str()));
        const auto read = [&xml](const char* name) {
            // No item has a negative value, so -1 stands for an absent one.
            std::int32_t value = -1;
            return xml.ReadInt(name, value) ? value : -1;
        };
        for (int index = kNames - 1; index >= 0; --index)
            EXPECT_EQ(read(("n" + std::to_string(index)).c_str()), index) << layout;

        EXPECT_TRUE(xml.RemoveItem("n5"));
        EXPECT_EQ(read("n5"), 105);
        EXPECT_TRUE(xml.RemoveItem("n5"));
        EXPECT_EQ(read("n5"), -1);
        // A write replaces the first item and appends the new one after the second.
        EXPECT_TRUE(xml.WriteInt("n6", 7));
        EXPECT_EQ(read("n6"), 106);
        EXPECT_TRUE(xml.RemoveItem("n6"));
        EXPECT_EQ(read("n6"), 7);
        EXPECT_TRUE(xml.WriteInt("n40", 40));
        EXPECT_EQ(read("n40"), 40);
        EXPECT_EQ(read("n41"), -1);
        // After clearing, a lookup must neither find the old children nor miss one that is added
        // under an old name.
        xml.Clear();
        EXPECT_EQ(read("n0"), -1);
        EXPECT_TRUE(xml.WriteInt("n0", 3));
        EXPECT_EQ(read("n0"), 3);
    }
}

TEST(XmlDataObject, AListIsReadByItsItemsNamesInWorkLinearInItsLength) {
    // A search from the first child for each item would visit some 30 million children here.
    constexpr int kItems = 8192;
    constexpr std::uint64_t kMaxStepsPerItem = 3;
    for (const auto layout : {CXmlDataObject::kElements, CXmlDataObject::kTypedElements}) {
        std::string text = "<R>";
        for (int index = 0; index < kItems; ++index) {
            const std::string name = "n" + std::to_string(index);
            text += layout == CXmlDataObject::kElements ? "<" + name + ">1</" + name + ">"
                                                        : "<INTEGER name=\"" + name + "\">1</INTEGER>";
        }
        CXmlDataObject xml("R", layout);
        ASSERT_TRUE(xml.Parse((text + "</R>").c_str()));
        // The counter runs on for the whole program, so only the growth from here counts.
        const std::uint64_t before = GetItemSearchSteps();
        int found = 0;
        // Reading from the last item to the first is the unfavourable order for a search that
        // starts at the front.
        for (int index = kItems - 1; index >= 0; --index) {
            std::int32_t value = 0;
            found += xml.ReadInt(("n" + std::to_string(index)).c_str(), value) && value == 1;
        }
        EXPECT_EQ(found, kItems) << layout;
        // Allows 3 steps for each of 8192 items, 24576 in all.
        EXPECT_LE(GetItemSearchSteps() - before, kMaxStepsPerItem * kItems) << layout;
    }
}

TEST(XmlDataObject, ATextThatIsNotUtf8IsWrittenWithItsStrayBytesReplaced) {
    for (const auto layout : kLayouts) {
        CXmlDataObject xml("R", layout);
        // The byte E9 is not complete UTF-8; it is replaced by the three bytes of U+FFFD, and the
        // letters before it stay.
        xml.WriteString("name", "Caf\xE9");
        const Core::CCharString text = xml.ToText();
        EXPECT_NE(std::string_view(text.GetString()).find("Caf\xEF\xBF\xBD"), std::string_view::npos)
            << text.GetString();
        EXPECT_EQ(std::string_view(text.GetString()).find("\xE9"), std::string_view::npos);
    }
}

TEST(XmlDataObject, NumbersReadTheirPrefixAndNothingElse) {
    CXmlDataObject xml("R");
    ASSERT_TRUE(xml.Parse(R"(<R cut="3.7" unit="12px" word="abc" nan="-nan" big="1e999" two="2"/>)"));
    int whole = 0;
    double real = 0;
    bool flag = false;
    EXPECT_TRUE(xml.ReadInt("cut", whole) && whole == 3);
    EXPECT_TRUE(xml.ReadDouble("nan", real) && std::isnan(real));
    // The number is beyond the range of a double but is read as a finite value, not as infinity.
    EXPECT_TRUE(xml.ReadDouble("big", real) && std::isfinite(real));
    EXPECT_TRUE(xml.ReadDouble("unit", real));
    // A text without a leading number and a flag other than 0 or 1 both fail. The 12 read just
    // before must survive the failed read.
    EXPECT_FALSE(xml.ReadDouble("word", real) || xml.ReadBool("two", flag));
    EXPECT_EQ(real, 12);
}

TEST(XmlDataObject, Base64TextCutShortOrDamagedReadsAsNothing) {
    CXmlDataObject xml("R");
    ASSERT_TRUE(xml.Parse(R"(<R cut="aGkA1" foreign="!!!!@@@@****" padded="QUJD====QUJD" empty=""/>)"));
    for (const char* name : {"cut", "foreign", "padded"}) {
        // The address of the document serves as a mark that a failed read has not stored a
        // pointer; it is not read through.
        void* data = &xml;
        unsigned int size = 7;
        std::int32_t signedSize = 7;
        char buffer[16] = "";
        EXPECT_FALSE(xml.ReadNewData(name, data, size)) << name;
        EXPECT_FALSE(xml.ReadNewData(name, data, signedSize)) << name;
        EXPECT_FALSE(xml.ReadData(name, buffer, size)) << name;
        // Asking for the size alone fails too, so a caller cannot reserve room for damaged data.
        EXPECT_FALSE(xml.ReadData(name, nullptr, size)) << name;
        EXPECT_EQ(data, &xml) << name;
    }
    void* data = &xml;
    std::int32_t signedSize = 7;

    // An empty text is valid data of no bytes: the read succeeds with a null pointer and size 0.
    EXPECT_TRUE(xml.ReadNewData("empty", data, signedSize));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(signedSize, 0);
}

TEST(XmlDataObject, RefusesNamesThatWouldSpoilTheDocument) {
    for (const auto layout : kLayouts) {
        CXmlDataObject xml("R", layout);
        for (const char* name : {"two words", "1st", "a\"/><b", ""}) {
            // The typed layout keeps the name as an attribute's value, where any text can be
            // escaped. The other two use it as the name of an attribute or element and must refuse
            // what XML does not accept there.
            EXPECT_EQ(xml.WriteInt(name, 1), layout == CXmlDataObject::kTypedElements) << name;
            EXPECT_EQ(xml.WriteObject(name, CMemDataObject()), layout == CXmlDataObject::kTypedElements) << name;
        }
        // The document still parses, so a refused write has left nothing of itself behind.
        EXPECT_TRUE(xml.Parse(xml.ToText()));
    }
}

TEST(XmlDataObject, NoTruncatedDocumentParsesAndAFailureLeavesNoRoot) {
    CXmlDataObject xml("R");
    MakeMemory().WriteItemsTo(xml);
    const Core::CCharString text = xml.ToText();
    // Tries each beginning of the text, from no characters to all but the last.
    for (int length = 0; length < text.GetLength(); ++length)
        ASSERT_FALSE(xml.Parse(text, length)) << length;
    // Each failed parse or load leaves the object without a root, so the write at the end has
    // nowhere to go and fails as well.
    EXPECT_FALSE(xml.Parse(nullptr) || xml.LoadFile("/") || xml.LoadFile("/no/such/file") || xml.WriteInt("a", 1));

    xml.CreateRoot("New");
    EXPECT_STREQ(xml.GetElementName(), "New");
}

std::string ElementWithAttributes(int count, const std::string& inside = "") {
    // The extra text stands before the counted attributes, so whatever it holds is met first.
    std::string text = "<R" + inside;
    for (int index = 0; index < count; ++index)
        text += " a" + std::to_string(index) + "=\"1\"";
    return text + "/>";
}

// The XML library checks each attribute against those before it: 100,000 of them took 42 seconds.
TEST(XmlDataObject, ADocumentWithTooManyAttributesInOneElementIsRefusedUnparsed) {
    CXmlDataObject xml("R");
    EXPECT_FALSE(xml.Parse(ElementWithAttributes(100'000).c_str()));
    EXPECT_FALSE(xml.Parse(ElementWithAttributes(4097).c_str()));
    EXPECT_TRUE(xml.Parse(ElementWithAttributes(4096).c_str()));
    // Attribute 4095 is the last of 4096. The target is a temporary that lives until the statement
    // ends.
    EXPECT_TRUE(xml.ReadInt("a4095", *std::make_unique<int>()));

    // Signs of equality in values and comments are no attributes.
    const std::string quoted = " q=\"" + std::string(5000, '=') + "\" s='" + std::string(5000, '=') + "'";
    const std::string markup = "<?xml version=\"1.0\"?><!--" + std::string(5000, '=') + "-->";
    // The two quoted attributes count as well: 4000 and 2 pass, while 4095 and 2 make 4097 and are
    // refused below.
    EXPECT_TRUE(xml.Parse((markup + ElementWithAttributes(4000, quoted)).c_str()));
    EXPECT_FALSE(xml.Parse((markup + ElementWithAttributes(4095, quoted)).c_str()));
}

/// Counts the comparisons of names that the XML library and our code make, by standing in for the C library's
/// `strncmp`, through which they all go: work counted, not timed.
std::atomic<std::uint64_t> comparedNames = 0;

std::uint64_t CountComparisons(const std::function<void()>& work) {
    const std::uint64_t before = comparedNames.load();
    work();
    return comparedNames.load() - before;
}

/// The comparisons that writing so many values on one element takes, and whether its text may be read back.
std::pair<std::uint64_t, bool> WriteValuesOnOneElement(int count) {
    CXmlDataObject xml("Preset");
    std::vector<std::string> names;
    for (int index = 0; index < count; ++index)
        names.push_back("p" + std::to_string(index));
    // The names are built before the count begins and the text is made after it, so only the
    // writes are measured.
    const std::uint64_t comparisons = CountComparisons([&] {
        for (const std::string& name : names)
            xml.WriteDouble(name.c_str(), 0.5);
    });
    Core::CCharString text;
    std::string reason;
    return {comparisons, xml.ToReadableText(text, reason)};
}

// Once an element is full, the document is past saving, and the writes that follow cost next to nothing: writing a
// plug-in's 65,536 parameters took 34 seconds where the reader took none of them.
TEST(XmlDataObject, WritingValuesPastTheBoundOfAnElementTakesNoMoreThanUpToIt) {
    const auto [full, fullReadable] = WriteValuesOnOneElement(Bounds::kMaxAttributesPerElement);
    // This is 65536 values against 4096. If each write were still compared with those before it,
    // sixteen times the values would take about 256 times the comparisons.
    const auto [past, pastReadable] = WriteValuesOnOneElement(16 * Bounds::kMaxAttributesPerElement);
    EXPECT_TRUE(fullReadable);
    EXPECT_FALSE(pastReadable);
    EXPECT_GT(full, 0U) << "the comparisons are not counted";
    // Leaves half of the full element's work for the 61440 writes past the bound.
    EXPECT_LT(past, full + full / 2);
}

// Whatever may be written may be read: a document that a write takes past a bound of the reader is not written.
TEST(XmlDataObject, ADocumentPastTheBoundsOfItsReaderIsNeitherWrittenNorSaved) {
    const Testing::CTemporaryFolder folder;
    // The text alone has as many bytes as a document may, so the markup around it takes the
    // document past the bound.
    const std::string big(Bounds::kMaxDocumentBytes, 'x');
    // One byte more than an item may hold. In Base64 three bytes become four characters, so the
    // 50331645 allowed bytes take 67108860 characters.
    const std::vector<unsigned char> bytes(Bounds::kMaxDataBytes + 1);
    const struct {
        const char* what;
        int attributes;
        const std::string* text;
        const std::vector<unsigned char>* data;
        const char* reason; ///< Empty where the document may be read back.
    } cases[] = {
        {"a full element", Bounds::kMaxAttributesPerElement, nullptr, nullptr, ""},
        {"an element past its bound", Bounds::kMaxAttributesPerElement + 1, nullptr, nullptr,
         "an element of it would hold more than 4096 attributes"},
        {"a text that fills the document", 0, &big, nullptr,
         "its text would take 67108919 bytes, more than the 67108863 that are read back"},
        {"an item of too many bytes", 0, nullptr, &bytes,
         "an item of it would hold 50331646 bytes, more than the 50331645 that one item may hold"},
    };
    for (const auto& [what, attributes, text, data, reason] : cases) {
        SCOPED_TRACE(what);
        CXmlDataObject xml("Preset");
        CXmlBaseDataObject* element = &xml;
        // Declared outside the condition because the pointer above refers to it until the writes
        // are done.
        std::optional<CXmlBaseDataObject> nested;
        if (attributes > 0) {
            // Nested, as a hosted plug-in's parameters are.
            xml.WriteNested("plugin", [](IWriteDataStream&) { return true; });
            // Opens the element just written a second time, so that the attributes pile up on it
            // and not on the root.
            nested.emplace(xml.FindItemElement("plugin"), CXmlDataObject::kAttributes, nullptr);
            element = &*nested;
        }
        for (int index = 0; index < attributes; ++index)
            element->WriteInt(("p" + std::to_string(index)).c_str(), index);
        if (text)
            element->WriteString("text", text->c_str());
        if (data)
            element->WriteData("chunk", data->data(), static_cast<unsigned>(data->size()));

        Core::CCharString written;
        std::string why;
        // Restores the old content for each case; a refused save must leave exactly this.
        const std::string path = folder.Write("state.preset", "old");
        // An empty reason marks a document that must be written, saved and read back.
        EXPECT_EQ(xml.ToReadableText(written, why), *reason == 0);
        EXPECT_EQ(why, reason);
        EXPECT_EQ(xml.SaveFile(path.c_str()), *reason == 0);
        if (*reason == 0) {
            CXmlDataObject read("Root");
            EXPECT_TRUE(read.Parse(written.c_str()) && read.LoadFile(path.c_str()));
        } else {
            EXPECT_EQ(Testing::ReadFile(path), "old");
        }
    }
}

TEST(XmlDataObject, OnlyARegularFileIsRead) {
    const Testing::CTemporaryFolder folder;
    const std::string pipe = folder.Path("UserDefault.preset");
    // Opening a pipe without a writer would normally wait for one, and /dev/zero has no end. A
    // loader that did not check the kind of file would hang here instead of failing.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    CXmlDataObject xml("R");
    EXPECT_FALSE(xml.LoadFile(pipe.c_str()) || xml.LoadFile("/dev/zero"));
    EXPECT_TRUE(xml.LoadFile(folder.Write("good.preset", "<R a=\"1\"/>").c_str()));
}

TEST(XmlDataObject, AFailedSaveLeavesTheOldFile) {
    const Testing::CTemporaryFolder folder;
    const std::string path = folder.Write("state.xml", "old");
    const CXmlDataObject xml("Preset");

    rlimit normal{};
    getrlimit(RLIMIT_FSIZE, &normal);
    // Only the soft limit is lowered. The hard one stays, so the process may raise the limit
    // again.
    const rlimit tiny{8, normal.rlim_max};
    // Going past the file size limit raises this signal, which ends the process by default.
    // Ignored, it lets the write fail with an error that SaveFile can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool saved = xml.SaveFile(path.c_str());
    // The limit is lifted before any check, because a message written to a file by a failing check
    // would fall under it too.
    setrlimit(RLIMIT_FSIZE, &normal);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(Testing::ReadFile(path), "old");
    // One entry in the folder means that no unfinished file was left beside the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    EXPECT_FALSE(xml.SaveFile(folder.Path().c_str()) || xml.SaveFile(folder.Path("missing/state.xml").c_str()));
}

TEST(XmlDataObject, AWriteThatFailsAnywhereInASaveLeavesTheOldFileWholeAndNoDraft) {
    const Testing::CTemporaryFolder folder;
    CXmlDataObject xml("Preset");
    // Long enough that the text may take more than one write.
    ASSERT_TRUE(xml.WriteString("text", std::string(1 << 20, 'x').c_str()));
    int64_t failing = 1;
    // Fails the first call, then the second and so on, until a save needs fewer calls than the
    // number chosen to fail.
    for (;; ++failing) {
        const std::string path = folder.Write("state.xml", "old");
        // Set up after the old file is written, so that only the calls of the save are counted.
        const Platform::CWriteFault fault(failing);
        const bool saved = xml.SaveFile(path.c_str());
        // The fault was not reached, so this save ran undisturbed and must succeed; the loop ends
        // here.
        if (fault.GetCalls() < failing) {
            EXPECT_TRUE(saved);
            break;
        }
        EXPECT_FALSE(saved) << failing;
        EXPECT_EQ(Testing::ReadFile(path), "old") << failing;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << failing;
    }
    // Its writes, its sync and its rename were each failed in turn.
    EXPECT_GE(failing, 4);
}

TEST(XmlDataObject, SavingFollowsALinkAndKeepsThePermissions) {
    namespace fs = std::filesystem;
    const Testing::CTemporaryFolder folder;
    const std::string path = folder.Write("state.xml", "old");
    // These permissions include execution, which a newly created file would not normally have, so
    // they show whether the old ones were carried over.
    fs::permissions(path, fs::perms::owner_all);
    fs::create_symlink(path, folder.Path("link"));
    ASSERT_TRUE(CXmlDataObject("Preset").SaveFile(folder.Path("link").c_str()));
    // The target holds the new text, so the save went through the link.
    EXPECT_TRUE(Testing::ReadFile(path).ends_with("<Preset/>\n"));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_all);
}

} // namespace
} // namespace Quarx::Serialization

// The stand-in that counts, for the whole program.
extern "C" int strncmp(const char* first, const char* second, std::size_t count) {
    using Compare = int (*)(const char*, const char*, std::size_t);
    // Looks up the next definition of the name after this one, the C library's, once on the first
    // call. Calling strncmp by name here would recurse without end.
    static const auto original = reinterpret_cast<Compare>(dlsym(RTLD_NEXT, "strncmp"));
    // Comparisons may come from any thread, hence the atomic. Only the total matters, so no
    // ordering is asked for.
    Quarx::Serialization::comparedNames.fetch_add(1, std::memory_order_relaxed);
    return original(first, second, count);
}
