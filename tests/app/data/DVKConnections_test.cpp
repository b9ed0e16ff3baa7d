/*
 * Tests TDMConnections. Its design-time aliases are remote. pSetConnectionsForLocal repoints
 * exactly 23 connections to the program type's pricing alias with a local server type and leaves
 * the rest as they were.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/data/DVKConnections.h"

namespace lumenta {
namespace {

TEST(ConnectionsTest, LocalSwitchRepointsExactlyTheTwentyThreeConnections) {
    TDMConnections c;
    std::vector<TConnection> before = c.connections();
    c.pSetConnectionsForLocal("FA");

    int switched = 0;
    std::set<std::string> names;
    // Comparison with `before` goes by index, so the switch must keep the list's order.
    for (std::size_t i = 0; i < c.connections().size(); ++i) {
        const auto& now = c.connections()[i];
        names.insert(now.name);
        if (now.switched) {
            ++switched;
            EXPECT_EQ(now.alias, "Lumenta") << now.name;
            EXPECT_EQ(now.serverType, ServerType::Local) << now.name;
        } else {
            EXPECT_EQ(now.alias, before[i].alias) << now.name << " must not be switched";
            EXPECT_EQ(now.serverType, before[i].serverType) << now.name;
        }
    }
    EXPECT_EQ(switched, 23);
    EXPECT_EQ(names.size(), c.connections().size()) << "connection names must be unique";
    // Three named members of the switched set are checked; an unknown name gives nullptr.
    for (const char* n : {"OEPricingConn", "ControlConn", "BOMILocalConn"}) {
        const TConnection* conn = c.connection(n);
        ASSERT_NE(conn, nullptr) << n;
        EXPECT_TRUE(conn->switched);
    }
    EXPECT_EQ(c.connection("NoSuchConn"), nullptr);
}

TEST(ConnectionsTest, DesignTimeAliasesAreRemoteUntilSwitched) {
    TDMConnections c;
    const TConnection* oe = c.connection("OEPricingConn");
    ASSERT_NE(oe, nullptr);
    EXPECT_EQ(oe->alias, "OEPricing");
    EXPECT_EQ(oe->serverType, ServerType::Remote);
}

TEST(ConnectionsTest, PricingAliasFollowsTheProgramType) {
    // "FA" maps to "Lumenta" and "VT" to "VTPricing"; a switched connection takes that alias.
    EXPECT_EQ(TDMConnections::pricingAlias("FA"), "Lumenta");
    EXPECT_EQ(TDMConnections::pricingAlias("VT"), "VTPricing");
    TDMConnections c;
    c.pSetConnectionsForLocal("VT");
    EXPECT_EQ(c.connection("ControlConn")->alias, "VTPricing");
}

}  // namespace
}  // namespace lumenta
