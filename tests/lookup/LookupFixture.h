/*
 * Fills a test database with a small hospital's lookup data and signs on the user EMP1 for the
 * length of each test. prepare() inserts suppliers, terms, units of measure, group types,
 * requisition purposes, item classes, items, stock lines, locations and EMP1's location grants,
 * and only then creates the signed-on user. Derived fixtures extend prepare() by calling this
 * version first and adding their own rows. The rows are chosen to cover edge cases the lookup
 * tests count on: inactive and null statuses, names holding %, _ or apostrophes, lower-case names,
 * a barcode shared by two items, and an empty and a null purpose.
 */
#pragma once

#include "shell/SharedState.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"

#include <memory>

namespace lookup_test {

// A small hospital for the lookups and pick lists, and a signed-on user "EMP1".
class LookupFixture : public test_support::DatabaseTest {
protected:
    // Binds the values to the ? placeholders in order and runs the statement on the fixture's
    // database.
    void insert(const char* sql, const db::Params& values) { db().execute(QString::fromLatin1(sql), values); }

    // Supplier codes are text, so "12" is inserted out of numeric order. ABANDONED CO is inactive,
    // ABC PHARMA has a null status, and A_B TRADING and AXB TRADING differ only where _ could act
    // as a wildcard.
    void prepare() override {
        // A default QVariant binds as SQL NULL. It gives rows whose status or value is missing
        // rather than set.
        const QVariant null;
        for (const auto& s : std::vector<db::Params>{
                 {"1", "ABBOTT LABS", "A"}, {"2", "ABC PHARMA", null}, {"3", "ZUELLIG", "A"},
                 {"4", "ABANDONED CO", "I"}, {"12", "100% PURE", "A"}, {"5", "O'NEIL SUPPLY", "A"},
                 {"6", "A_B TRADING", "A"}, {"7", "AXB TRADING", "A"}, {"8", "abcd lowercase", "A"}})
            insert("INSERT INTO tbInvSupplier (SupplierID, SupplierName, Status) VALUES (?, ?, ?)", s);
        // Terms codes are integers; OLD TERMS is inactive, so an active terms list holds COD, NET
        // 30 and NET 60.
        for (const auto& t : std::vector<db::Params>{{12, "NET 30", "A"}, {13, "NET 60", "A"}, {14, "COD", "A"},
                                                     {15, "OLD TERMS", "I"}})
            insert("INSERT INTO tbInvTerms (TermsID, Terms, Status) VALUES (?, ?, ?)", t);
        for (const auto& u : std::vector<db::Params>{{1, "BOX", "A"}, {2, "BOTTLE", "A"}, {3, "PIECE", null}})
            insert("INSERT INTO tbInvUnitOfMeasure (UnitOfMeasureID, UnitOfMeasure, Status) VALUES (?, ?, ?)", u);
        for (const auto& g : std::vector<db::Params>{{1, "ANTIBIOTICS", "A"}, {2, "ANALGESICS", "A"}})
            insert("INSERT INTO tbInvGroupType (GroupCode, GroupDescription, Status) VALUES (?, ?, ?)", g);
        // Record numbers count up from 1, so the six purposes get 1 to 6, including a repeated FOR
        // STOCK, an empty string and a null.
        int record = 0;
        for (const QVariant& purpose : {QVariant("FOR STOCK"), QVariant("FOR STOCK"), QVariant("FLOOD RELIEF"),
                                        QVariant("URGENT"), QVariant(""), null})
            insert("INSERT INTO tbInvRIVHeader (RecordNumber, Purpose) VALUES (?, ?)", {++record, purpose});
        // Only DRUGS has Starter set to 1, and OBSOLETE is inactive.
        for (const auto& c : std::vector<db::Params>{{"D", "DRUGS", "A", 1}, {"S", "SUPPLIES", "A", 0},
                                                     {"X", "OBSOLETE", "I", 0}})
            insert("INSERT INTO tbInvClassification (ItemClassificationID, ItemClassificationName, Status, "
                   "Starter) VALUES (?, ?, ?, ?)", c);
        // Each item gets classification 'D' from the SQL literal. Items 101 and 104 share barcode
        // 4800002, 103 has master status 1, and 105 and 106 differ only by % against X.
        for (const auto& i : std::vector<db::Params>{
                 {"100", "PARACETAMOL", "500MG TAB", "1", 0, "4800001"},
                 {"101", "PARACETAMOL", "250MG SYRUP", "1", null, "4800002"},
                 {"102", "AMOXICILLIN", "500MG CAP", "2", 0, null},
                 {"103", "ASPIRIN", "80MG", "1", 1, "4800003"},
                 {"104", "AB12 OINTMENT", "TUBE", "3", 0, "4800002"},
                 {"105", "50% DEXTROSE", "VIAL", "3", 0, null},
                 {"106", "50X DEXTROSE", "VIAL", "3", 0, null}})
            insert("INSERT INTO tbInvMaster (ItemID, ItemName, ItemDesc, SupplierID, ItemStatus, BarCode, "
                   "ItemClassificationID) VALUES (?, ?, ?, ?, ?, ?, 'D')", i);
        // Location 1 holds items 100 to 103 with stock statuses 0, 1, null and 0; location 2 holds
        // only item 100.
        for (const auto& e : std::vector<db::Params>{{"1", "100", 0}, {"1", "101", 1}, {"1", "102", null},
                                                     {"1", "103", 0}, {"2", "100", 0}})
            insert("INSERT INTO tbInvent (LocationID, ItemID, ItemStatus) VALUES (?, ?, ?)", e);
        // LocationID, Location, Status, IsWareHouse, isDispensingArea, AllowOrder, InventoryType
        for (const auto& l : std::vector<db::Params>{
                 {"1", "PHARMACY", "A", 1, 0, 1, "P"},
                 {"2", "CENTRAL SUPPLY", "A", 0, 1, 0, "S"},
                 {"3", "NURSING", null, null, null, 1, null},
                 {"4", "OLD WARD", "I", 0, 0, 1, "P"},
                 {"19", "WAREHOUSE B", "A", 0, 1, 0, "PS"},
                 {"20", "O'BRIEN WING", "A", 1, 1, 0, ""}})
            insert("INSERT INTO tbInvLocation (LocationID, Location, Status, IsWareHouse, isDispensingArea, "
                   "AllowOrder, InventoryType) VALUES (?, ?, ?, ?, ?, ?, ?)", l);
        // EMP1 is granted locations 1, 19 and 4; location 4 (OLD WARD) is inactive.
        for (const char* location : {"1", "19", "4"})
            insert("INSERT INTO tbInvUserLocation (UserID, LocationID) VALUES ('EMP1', ?)", {location});
        // Signs on with the database's settings after every row exists.
        user_ = std::make_unique<test_support::SignedOnUser>(database().settings(), QStringLiteral("EMP1"),
                                                             QStringLiteral("DELA CRUZ, JUAN"), QStringLiteral("00"));
    }
    // Releases the signed-on user before DatabaseTest::TearDown runs.
    void TearDown() override {
        user_.reset();
        DatabaseTest::TearDown();
    }

private:
    // Set in prepare() and reset only in TearDown.
    std::unique_ptr<test_support::SignedOnUser> user_;
};

}  // namespace lookup_test
