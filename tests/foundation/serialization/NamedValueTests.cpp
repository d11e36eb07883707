/*
 * Checks lists of named values, lists of typed objects and attribute tables against documents that
 * are complete, damaged or only a difference. A list is stored as a count and numbered items under
 * one prefix, such as pCount, p0 and p1. A typed item also carries a class id, from which the
 * registered factory creates the object. The last test covers the functions that turn attribute
 * texts into numbers, colours and paths.
 */
#include "foundation/serialization/AttributeValues.h"
#include "foundation/serialization/IncrementalMemDataObject.h"
#include "foundation/serialization/NamedAttributesSerializer.h"
#include "foundation/serialization/NamedTypedPointer.h"
#include "foundation/serialization/StdContainerSerializer.h"
#include "foundation/serialization/XmlDataObject.h"

#include <gtest/gtest.h>

#include <list>

namespace {

using namespace Quarx;
using namespace Quarx::Serialization;

// GetTypeId and the type information below must give the same id, since a stored object is created
// again by it.
constexpr const char* kDiscId = "{0B0E7E57-0000-4000-8000-0000000000D1}";

struct IShape : ITypeSerializable {
    virtual IShape* Clone() const = 0;

    int size = 0;
};

struct CDisc : IShape {
    IShape* Clone() const override { return new CDisc(*this); }
    const char* GetTypeId() const override { return kDiscId; }
    bool SerializeTo(IWriteDataStream& stream) const override { return stream.WriteInt("size", size); }
    bool DeSerializeFrom(const IReadDataStream& stream) override { return stream.ReadInt("size", size); }
};

} // namespace

QUARX_TYPE_INFO(IShape, "IShape", "{0B0E7E57-0000-4000-8000-0000000000D0}");
QUARX_TYPE_INFO(CDisc, "CDisc", kDiscId);
// Registers the pair of class and interface, without which a document could not create a disc for
// a list of shapes.
template struct Quarx::Runtime::TStaticFactory<CDisc, IShape>;

namespace {

using Counts = std::list<TSerializableNamedValue<int>>;
using Shapes = std::list<TSerializableNamedTypedPointer<IShape>>;

bool ReadList(const std::string& document, auto& list) {
    // The name of this root does not matter, as parsing replaces it. A parse failure is reported
    // here, so the returned value speaks for the list alone.
    CXmlDataObject xml("R");
    EXPECT_TRUE(xml.Parse(document.c_str()));
    return TStdContainerDeSerializer(list, "p").DeSerializeFrom(xml);
}

Shapes MakeShapes(int count) {
    Shapes shapes;
    while (std::ssize(shapes) < count)
        shapes.emplace_back("disc", std::make_unique<CDisc>()).value->size = count;
    return shapes;
}

TEST(TypedList, ADocumentCreatesItsClassesAndReusesThoseThatAreThere) {
    Shapes written = MakeShapes(2);
    written.emplace_back("none", nullptr);
    CXmlDataObject xml("R");
    ASSERT_TRUE(TStdContainerSerializer(written, "p").SerializeTo(xml));

    // With 0 discs present the objects must be created; with 5 the list shrinks to the 3 items
    // written and keeps its first object.
    for (const int present : {0, 5}) {
        Shapes read = MakeShapes(present);
        // Taken before the read, so that the address can show whether the object was reused.
        const IShape* first = present ? read.front().value.Get() : nullptr;
        ASSERT_TRUE(ReadList(xml.ToText().GetString(), read));
        ASSERT_EQ(read.size(), 3U);
        // The written list had two discs of size 2, so a reused disc that kept its 5 would fail
        // here.
        EXPECT_EQ(read.front().value->size, 2);
        EXPECT_EQ(read.front().value.Get() == first, present > 0);
        EXPECT_FALSE(read.back().value);
    }
}

TEST(TypedList, OlderContentReadsAndAnUnknownClassOrBadContentLeavesNoObject) {
    const struct {
        std::string type, size;
        bool readable;
    } cases[] = {{kDiscId, "4", true}, {kDiscId, "x", false}, {Runtime::TypeId<double>(), "4", false}};
    // The list starts with one disc. After an unreadable size or the id of a type that is no
    // shape, that disc must be gone too, not left with its old content.
    for (const auto& [type, size, readable] : cases) {
        Shapes read = MakeShapes(1);
        const std::string value = "<value isNull='0' type='" + type + "'><content size='" + size + "'/></value>";
        EXPECT_EQ(ReadList("<R pCount='1'><p0 name='n'>" + value + "</p0></R>", read), readable) << value;
        EXPECT_EQ(static_cast<bool>(read.front().value), readable) << value;
    }
    EXPECT_STREQ(GetContentItemName(Runtime::TypeId<float>()),
                 "Y29udGVudHtENzM5M0VDMC0xOEMxLTQ3MzMtQjBCMC0yNkM1RTVDQkZCRTl9");
}

TEST(NamedList, ADamagedCountStopsAtTheFirstMissingItem) {
    Counts counts;
    // The item p1 is missing, so reading ends after p0 in spite of the huge count, and p2 is not
    // reached.
    EXPECT_FALSE(ReadList("<R pCount='2000000000'><p0 name='a' value='1'/><p2 name='c' value='3'/></R>", counts));
    EXPECT_FALSE(ReadList("<R pCount='-1'/>", counts));
    EXPECT_FALSE(ReadList("<R/>", counts));
    // The negative and the absent count failed without touching the item that the first read left.
    ASSERT_EQ(counts.size(), 1U);
    EXPECT_EQ(counts.front().value, 1);
}

TEST(NamedList, ADifferenceKeepsWhatItLacksAndNewItemsStartAtZero) {
    CIncrementalMemDataObject difference(nullptr, true, nullptr);
    // Only the count is in the difference. Item 0 keeps its 7, item 1 is created with 0, and
    // neither absence is an error.
    difference.WriteInt("pCount", 2);
    Counts counts{{"kept", 7}};
    EXPECT_TRUE(TStdContainerDeSerializer(counts, "p").DeSerializeFrom(difference));
    ASSERT_EQ(counts.size(), 2U);
    EXPECT_EQ(counts.front().value, 7);
    EXPECT_EQ(counts.back().value, 0);
}

TEST(StoredAttributes, AreSortedByNameAndAFailedReadEmptiesTheTable) {
    Containers::CNamedAttributes table{{"b", "2"}, {"a", ""}};
    CXmlDataObject xml("R");
    ASSERT_TRUE(CNamedAttributesSerializer(table).SerializeTo(xml));
    EXPECT_TRUE(xml.ToText().View().ends_with(
        R"(<namedValues itemCount="2"><item0 name="a" value=""/><item1 name="b" value="2"/></namedValues></R>)"));

    // A document without the stored table fails and empties the target, so no old pairs pass for
    // loaded ones.
    EXPECT_FALSE(CNamedAttributesDeSerializer(table).DeSerializeFrom(CXmlDataObject("R")));
    EXPECT_EQ(table.GetCount(), 0U);
    EXPECT_TRUE(CNamedAttributesDeSerializer(table).DeSerializeFrom(xml));
    EXPECT_STREQ(table.GetValue("b"), "2");
}

TEST(StoredAttributes, ADifferenceUpdatesOnePairAndKeepsTheOthers) {
    Containers::CNamedAttributes table{{"a", "1"}, {"b", "2"}};
    CIncrementalMemDataObject before, difference;
    // The later snapshot must be linked to the earlier one, or there would be no difference to
    // compute.
    CIncrementalMemDataObject after(&before, false, nullptr);
    CNamedAttributesSerializer(table).SerializeTo(before);
    table.SetValue("b", "3");
    CNamedAttributesSerializer(table).SerializeTo(after);

    // The order of the arguments gives the direction: this leads from the later state back to the
    // earlier one, so b returns from 3 to 2 and a is not mentioned.
    ASSERT_TRUE(CIncrementalMemDataObject::ComputeDifference(after, before, difference));
    EXPECT_TRUE(CNamedAttributesDeSerializer(table).DeSerializeFrom(difference));
    EXPECT_STREQ(table.GetValue("a"), "1");
    EXPECT_STREQ(table.GetValue("b"), "2");
}

TEST(AttributeValues, ReadTheirPrefixOrFallBack) {
    const Containers::CNamedAttributes table{{"size", "12.5px"}, {"word", "px"},         {"orange", "#FF8000"},
                                             {"bare", "FF8000"}, {"file", "sub\\a.png"}, {"root", "/abs//x"}};
    // The integer stops at the point and the float at the unit; a text without a leading number
    // gives the fallback.
    EXPECT_EQ(GetIntAttribute(table, "size", -1), 12);
    EXPECT_EQ(GetIntAttribute(table, "word", -1), -1);
    EXPECT_EQ(GetFloatAttribute(table, "size", -1), 12.5F);
    EXPECT_EQ(GetDoubleAttribute(table, "absent", -1), -1);
    // The pairs FF, 80 and 00 are 255, 128 and 0; without the number sign the text is no colour.
    EXPECT_EQ(GetColorAttribute(table, "orange", {}), Graphics::CRGBColor(255, 128, 0));
    EXPECT_EQ(GetColorAttribute(table, "bare", {1, 2, 3}), Graphics::CRGBColor(1, 2, 3));
    // A relative path is joined to the base and its backslash turned; an absolute one ignores the
    // base and loses its doubled slash.
    EXPECT_STREQ(GetPathAttribute(table, "file", "/base/").value(), "/base/sub/a.png");
    EXPECT_STREQ(GetPathAttribute(table, "root", "/base").value(), "/abs/x");
    EXPECT_FALSE(GetPathAttribute(table, "absent", "/base"));
    EXPECT_TRUE(IsAttributeEqual(table, "word", "px"));
    EXPECT_FALSE(IsAttributeEqual(table, "word", "PX"));
}

} // namespace
