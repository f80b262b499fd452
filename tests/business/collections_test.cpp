/*
 * These tests cover two in-memory collections, colGeneric and clsForOrderCollection. Two helpers
 * fill every Add argument with fixed values and vary only the fields under test. The tests check
 * how Add turns decimal input into stored fields. They check how 1-based positions and optional
 * keys address members, and how Remove, Clear and range-for keep order. They also check that each
 * run-wide accessor hands back one shared instance.
 */
#include "business/clsForOrderCollection.h"
#include "business/colGeneric.h"
#include "platform/core/Error.h"

#include <gtest/gtest.h>

namespace {

using business::clsForOrderCollection;
using business::colGeneric;

// Every literal passed here is a well-formed number, so the parse result is unwrapped directly.
inv::Decimal dec(const char* text) { return inv::Decimal::parse(QString::fromLatin1(text)).value(); }

// The key defaults to an empty QString. The members built this way are addressed only by position.
void addGeneric(colGeneric& c, const QString& name, const inv::Decimal& lastQty, const QString& key = QString()) {
    c.Add(name, QStringLiteral("GL"), QDateTime(), lastQty, 1, 2, 3, 4, QStringLiteral("BOX"),
          QStringLiteral("1"), dec("10.5"), true, 1, 2, 12, key);
}

void addOrder(clsForOrderCollection& c, const QString& item, const inv::Decimal& unitCost,
              const QString& key = QString()) {
    // The fixed figures include the ones UnitCostTextAndWideNumbers reads back. Those are the
    // record and sequence numbers above 32767 and the for-order quantity.
    c.Add(QStringLiteral("NAME"), QString(), QStringLiteral("ACCT"), item, QDateTime(), QDateTime(), 10, 0,
          0, 0, 0, 0, 5, 0, 0, QStringLiteral("0"), 40000, item, key, unitCost, 70000);
}

// The stored int is rounded half to even. So 2.5 goes to 2 and 3.5 to 4, the even neighbours,
// while 2.4 and 2.6 round normally. Also -1.5 goes to -2, and 40000.5, past the 16-bit range, goes
// to 40000.
TEST(OrderFigureCollections, LastDeliveryQuantityRoundsHalvesToEven) {
    const std::vector<std::pair<const char*, int>> cases = {
        {"2.5", 2}, {"3.5", 4}, {"2.4", 2}, {"2.6", 3}, {"-1.5", -2}, {"40000.5", 40000}};
    colGeneric c;
    for (const auto& [given, stored] : cases) {
        addGeneric(c, QStringLiteral("X"), dec(given));
        // Count() is the position of the member just added, because positions start at 1.
        // Streaming the input names the failing case in the output.
        EXPECT_EQ(c.Item(c.Count()).LastDeliveryQuantity, stored) << given;
    }
}

// UnitCost is kept as text with the decimal's own digits and no padding, so 1234567.125 keeps all
// three fraction digits.
TEST(OrderFigureCollections, UnitCostTextAndWideNumbers) {
    const std::vector<std::pair<const char*, QString>> cases = {
        {"12.5", QStringLiteral("12.5")}, {"0", QStringLiteral("0")}, {"1234567.125", QStringLiteral("1234567.125")}};
    clsForOrderCollection c;
    for (const auto& [cost, text] : cases)
        addOrder(c, QStringLiteral("1"), dec(cost));
    // Item indexes from 1, so member i pairs with cases[i - 1].
    for (int i = 1; i <= c.Count(); ++i)
        EXPECT_EQ(c.Item(i).UnitCost, cases[i - 1].second);
    // Requisition record numbers and sequence numbers above 32767 are kept.
    EXPECT_EQ(c.Item(1).RIVRecordNumber, 40000);
    EXPECT_EQ(c.Item(1).SequenceNumber, 70000);
    EXPECT_EQ(c.Item(1).ForOrderQuantity, 5);
}

// Removing position 1 shifts B to position 1 and C to 2, and iteration follows that order. A
// duplicate key, a position past the end, position 0 and an unknown key each raise inv::Error.
TEST(OrderFigureCollections, PositionsKeysAndRemoval) {
    clsForOrderCollection c;
    addOrder(c, QStringLiteral("A"), 1);
    addOrder(c, QStringLiteral("B"), 1, QStringLiteral("kb"));
    addOrder(c, QStringLiteral("C"), 1);
    EXPECT_EQ(c.Item(QStringLiteral("kb")).ItemID, QStringLiteral("B"));
    EXPECT_THROW(addOrder(c, QStringLiteral("D"), 1, QStringLiteral("kb")), inv::Error);

    c.Remove(1);
    ASSERT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Item(1).ItemID, QStringLiteral("B"));
    EXPECT_EQ(c.Item(2).ItemID, QStringLiteral("C"));
    QStringList order;
    for (const auto& member : c)
        order << member.ItemID;
    EXPECT_EQ(order, QStringList({QStringLiteral("B"), QStringLiteral("C")}));

    // After the removal Count is 2, so position 3 is past the end.
    EXPECT_THROW(c.Item(3), inv::Error);
    EXPECT_THROW(c.Remove(0), inv::Error);
    EXPECT_THROW(c.Item(QStringLiteral("none")), inv::Error);
    // Removing by key drops B, which leaves C alone at position 1.
    c.Remove(QStringLiteral("kb"));
    EXPECT_EQ(c.Item(1).ItemID, QStringLiteral("C"));

    // Emptying from Count down to 1; on an empty collection it removes nothing.
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
}

// Both accessors hand back the same object on each call, so a member added through one call shows
// through the next. The shared collection is cleared before and after, so other tests see it
// empty.
TEST(OrderFigureCollections, RunWideInstancesAreOneEach) {
    EXPECT_EQ(&business::gColGeneric(), &business::gColGeneric());
    EXPECT_EQ(&business::gForOrderCollection(), &business::gForOrderCollection());
    business::gColGeneric().Clear();
    addGeneric(business::gColGeneric(), QStringLiteral("PARACETAMOL"), 3);
    EXPECT_EQ(business::gColGeneric().Item(1).GenericName, QStringLiteral("PARACETAMOL"));
    business::gColGeneric().Clear();
}

}  // namespace
