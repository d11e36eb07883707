/*
 * Writes an integer list as numbered XML attributes, reads it back into growable and fixed
 * vectors, and checks what becomes of the target when the stored count does not suit it.
 */
#include "foundation/core/Array.h"
#include "foundation/serialization/VectorSerializers.h"
#include "foundation/serialization/XmlDataObject.h"

#include <gtest/gtest.h>

namespace Quarx::Serialization {
namespace {

TEST(VectorSerializers, StoreACountAndNumberedItems) {
    CXmlDataObject document("Test");
    ASSERT_TRUE(WriteVector(document, "map", Core::Array<int>{4, 5, 6}, "in"));
    EXPECT_GE(document.ToText().Find(R"(<map inCount="3" in0="4" in1="5" in2="6"/>)"), 0);

    Core::TDynamicVector<int> resized;
    EXPECT_TRUE(ReadVector(document, "map", resized, "in"));
    EXPECT_EQ(std::vector(resized.begin(), resized.end()), (std::vector{4, 5, 6}));

    std::vector fixed{0, 0, 0, 9};
    // The fixed target has four slots but three items are stored, so the read reports false. The
    // three items still arrive and the last slot keeps its 9.
    EXPECT_FALSE(document.ReadObject("map", TVectorDeSerializer(fixed, "in")));
    EXPECT_EQ(fixed, (std::vector{4, 5, 6, 9}));
}

TEST(VectorSerializers, AnImpossibleCountChangesNothing) {
    for (const int count : {-1, kMaxStoredCount + 1, INT32_MAX}) {
        CXmlDataObject document("Test");
        document.WriteInt("itemCount", count);
        // With an item present, a reader that clamped a bad count instead of rejecting it would
        // put 2 into the vector and fail the check below.
        document.WriteInt("item0", 2);
        std::vector items{1};
        EXPECT_FALSE(TDynamicVectorDeSerializer(items, "item").DeSerializeFrom(document));
        EXPECT_EQ(items, std::vector{1});
    }
}

} // namespace
} // namespace Quarx::Serialization
