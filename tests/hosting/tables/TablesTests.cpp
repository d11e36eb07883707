/*
 * Checks the table of parameter mappings and the table of MIDI routes, both in memory and through
 * their XML form. The tests write a table, compare fragments of the text and read it into another
 * table, then feed in texts whose counts do not match their elements. A failed reading may still
 * leave entries behind, so the tests check what the table holds as well as the answer.
 */
#include "hosting/tables/MIDIRoutingTable.h"
#include "hosting/tables/ParamsMappingTable.h"

#include "tests/support/XmlText.h"

#include <gtest/gtest.h>

namespace Quarx::Audio::PluginHost {
namespace {

using Route = CMIDIRoutingTable::MIDIConnection;
using Testing::ReadXml;
using Testing::ToXml;

TEST(ParamsMappingTable, GoesThroughXMLAndTakesTheStoredCount) {
    CParamsMappingTable table(3);
    table.GetEntries()[1] = {0, 12};
    const std::string xml = ToXml(table);
    EXPECT_NE(xml.find("mCount=\"3\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("<m1 pluginPropIndex=\"0\" paramIndex=\"12\"/>"), std::string::npos) << xml;

    // Starts with more entries than are stored, so equality shows that reading also shrinks a
    // table, here from 5 to 3.
    CParamsMappingTable longer(5);
    EXPECT_TRUE(ReadXml(longer, xml));
    EXPECT_TRUE(longer.IsEqual(table));
    EXPECT_FALSE(table.IsEqual(CMIDIRoutingTable()));
}

TEST(ParamsMappingTable, RefusesADamagedCount) {
    const struct {
        const char* count;
        std::size_t kept;
    } cases[] = {{"-2", 1}, {"2000000000", 2}};
    // A negative count leaves the table's one entry as it was. The huge count must not be
    // allocated up front: the table grows to the two entries present and reading fails at the
    // missing third.
    for (const auto& [count, kept] : cases) {
        CParamsMappingTable table(1);
        const std::string xml = "<Test><map mCount=\"" + std::string(count) +
                                "\"><m0 pluginPropIndex=\"1\" paramIndex=\"2\"/><m1 pluginPropIndex=\"1\" "
                                "paramIndex=\"3\"/></map></Test>";
        EXPECT_FALSE(ReadXml(table, xml)) << count;
        EXPECT_EQ(table.GetEntries().size(), kept) << count;
    }
}

TEST(MIDIRoutingTable, ReplacesRoutesBetweenTheSameEnds) {
    CMIDIRoutingTable table;
    // The five numbers are source type, source index, destination type, destination index and
    // channel. The first four identify a route, so adding it with another channel replaces it,
    // while an identical route or a negative source index is refused.
    EXPECT_TRUE(table.AddConnection({0, 2, 1, 0, 5}));
    EXPECT_TRUE(table.AddConnection({0, 2, 1, 0, 7}));
    EXPECT_FALSE(table.AddConnection({0, 2, 1, 0, 7}));
    EXPECT_FALSE(table.AddConnection({0, -1, 1, 0, 0}));
    EXPECT_TRUE(table.AddConnection({0, 2, 1, 0, 0}));
    EXPECT_EQ(table.GetConnections(), CMIDIRoutingTable::Connections{Route(0, 2, 1, 0, 0)});
    EXPECT_TRUE(table.AddConnection({0, 2, 1, 0, 5}));
    EXPECT_EQ(table.GetConnections(), CMIDIRoutingTable::Connections{Route(0, 2, 1, 0, 5)});

    EXPECT_TRUE(table.AddConnection({1, 0, 0, 4, 0}));
    EXPECT_TRUE(table.AddConnection({0, 5, 1, 3, 0}));
    // A source of -1 matches any source, so the route from 0, 5 to 1, 3 goes without its source
    // being named. The second call finds nothing to remove.
    EXPECT_TRUE(table.RemoveConnections({-1, -1, 1, 3, 0}));
    EXPECT_FALSE(table.RemoveConnections({-1, -1, 1, 3, 0}));
}

TEST(MIDIRoutingTable, GoesThroughXMLInOrderAndStopsAtADamagedList) {
    CMIDIRoutingTable table;
    table.AddConnection({1, 0, 0, 4, 0});
    table.AddConnection({0, 5, 1, 0, 0});
    const std::string xml = ToXml(table);
    // The route with source type 0 was added last but is written first: the table orders its
    // routes by source.
    EXPECT_LT(xml.find("<c0 sourceType=\"0\" sourceIndex=\"5\""), xml.find("<c1 sourceType=\"1\"")) << xml;
    CMIDIRoutingTable restored;
    EXPECT_TRUE(ReadXml(restored, xml));
    EXPECT_TRUE(restored.IsEqual(table));

    const std::string damaged = "<Test><connections cCount=\"1000000\"><c0 sourceType=\"0\" sourceIndex=\"1\" "
                                "destinationType=\"1\" destinationIndex=\"0\" channel=\"0\"/></connections></Test>";
    CMIDIRoutingTable grown;
    EXPECT_FALSE(ReadXml(grown, damaged));
    // The one route that was present stays, although the reading failed at the second.
    EXPECT_EQ(grown.GetConnections().size(), 1u);
    // A negative count fails before anything is replaced, so the route read above survives.
    EXPECT_FALSE(ReadXml(grown, "<Test><connections cCount=\"-1\"/></Test>"));
    EXPECT_EQ(grown.GetConnections().size(), 1u);
}

} // namespace
} // namespace Quarx::Audio::PluginHost
