#include "business/clsBusinessType.h"
#include "business/clsCardType.h"
#include "business/clsCategory.h"
#include "business/clsGroupType.h"
#include "business/clsItemClass.h"
#include "business/clsLocationType.h"
#include "business/clsSubClass.h"
#include "business/clsTerms.h"
#include "business/clsUnitOfMeasure.h"
#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"
#include "business/TestHelpers.h"
#include "support/Workstations.h"

#include <functional>
#include <memory>

using business_test::expectClassError;
using test_support::DatabaseTest;

namespace {

// One code-table class seen through its load member, whatever the member is called.
template <class Key>
struct Probe {
    virtual ~Probe() = default;
    virtual void connect(db::Connection* connection) = 0;
    virtual bool load(const Key& key) = 0;
    virtual bool update() = 0;
    virtual Key code() const = 0;
    virtual void setCode(const Key& code) = 0;
    virtual QString description() const = 0;
    virtual void setDescription(const QString& text) = 0;
    virtual QString status() const = 0;
    virtual void setStatus(const QString& text) = 0;
};

template <class Obj, class Key, class Arg, bool (Obj::*Load)(Arg)>
struct ProbeOf : Probe<Key> {
    Obj object;
    void connect(db::Connection* connection) override { object.setActiveConnection(connection); }
    bool load(const Key& key) override { return (object.*Load)(key); }
    bool update() override { return object.Update(); }
    Key code() const override { return object.Code(); }
    void setCode(const Key& code) override { object.setCode(code); }
    QString description() const override { return object.Description(); }
    void setDescription(const QString& text) override { object.setDescription(text); }
    QString status() const override { return object.Status(); }
    void setStatus(const QString& text) override { object.setStatus(text); }
};

template <class Key>
struct TableCase {
    const char* className;
    const char* table;
    const char* key;
    const char* description;
    const char* status;
    const char* loadMember;
    std::function<std::unique_ptr<Probe<Key>>()> make;
};

using business::clsBusinessType;
using business::clsCardType;
using business::clsCategory;
using business::clsGroupType;
using business::clsItemClass;
using business::clsLocationType;
using business::clsSubClass;
using business::clsUnitOfMeasure;

const std::vector<TableCase<int>> kNumericTables = {
    {"clsUnitOfMeasure", "tbInvUnitOfMeasure", "UnitOfMeasureID", "UnitOfMeasure", "Status", "LoadUOM",
     [] { return std::make_unique<ProbeOf<clsUnitOfMeasure, int, int, &clsUnitOfMeasure::LoadUOM>>(); }},
    {"clsGroupType", "tbInvGroupType", "GroupCode", "GroupDescription", "Status", "LoadUOM",
     [] { return std::make_unique<ProbeOf<clsGroupType, int, int, &clsGroupType::LoadUOM>>(); }},
    {"clsCardType", "tbPharmaCardType", "CardTypeID", "CardTypeName", "Status", "LoadCardType",
     [] { return std::make_unique<ProbeOf<clsCardType, int, int, &clsCardType::LoadCardType>>(); }},
};

template <class Obj>
std::unique_ptr<Probe<QString>> textProbe() {
    return std::make_unique<ProbeOf<Obj, QString, const QString&, &Obj::Load>>();
}

const std::vector<TableCase<QString>> kNumberTextTables = {
    {"clsCategory", "tbInvCategory", "CategoryID", "Category", "Active", "Load", textProbe<clsCategory>},
    {"clsSubClass", "tbInvSubClass", "SubClassID", "SubClassDesc", "Status", "Load", textProbe<clsSubClass>},
    {"clsLocationType", "tbInvLocationType", "LocationTypeID", "LocationType", "Status", "Load",
     textProbe<clsLocationType>},
    {"clsBusinessType", "tbInvBusinessType", "BusinessTypeID", "BusinessType", "Status", "Load",
     textProbe<clsBusinessType>},
};

class CodeTableTest : public DatabaseTest {
protected:
    void prepare() override { test_support::worksAs(db()); }
    template <class Key>
    void insert(const TableCase<Key>& t, const QVariant& code, const QString& description,
                const QVariant& status = QStringLiteral("A")) {
        db().execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                         .arg(t.table, t.key, t.description, t.status),
                     {code, description, status});
    }
    template <class Key>
    int rows(const TableCase<Key>& t) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.table)).toInt();
    }
    template <class Key>
    QString descriptionOf(const TableCase<Key>& t, const QVariant& code) {
        return db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(t.description, t.table, t.key),
                           {code})
            .toString();
    }
    template <class Key>
    std::unique_ptr<Probe<Key>> make(const TableCase<Key>& t) {
        auto probe = t.make();
        probe->connect(&db());
        return probe;
    }
};

TEST_P(CodeTableTest, NumericCodesTakeTheHighestPlusOneAndKeepIt) {
    for (const auto& t : kNumericTables) {
        SCOPED_TRACE(t.className);
        auto first = make(t);
        first->setDescription(QStringLiteral("FIRST"));
        first->setStatus(QStringLiteral("A"));
        ASSERT_TRUE(first->update());
        EXPECT_EQ(first->code(), 1);  // empty table

        insert(t, 7, QStringLiteral("SEVENTH"));
        auto unit = make(t);
        unit->setDescription(QStringLiteral("DOCTOR'S BOX"));
        unit->setStatus(QStringLiteral("A"));
        ASSERT_TRUE(unit->update());
        EXPECT_EQ(unit->code(), 8);
        EXPECT_EQ(descriptionOf(t, 8), QStringLiteral("DOCTOR'S BOX"));
        // A second save of the same object updates its row instead of adding another.
        unit->setStatus(QStringLiteral("I"));
        ASSERT_TRUE(unit->update());
        EXPECT_EQ(rows(t), 3);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 8").arg(t.status, t.table, t.key))
                      .toString(),
                  QStringLiteral("I"));
        EXPECT_EQ(descriptionOf(t, 7), QStringLiteral("SEVENTH"));
    }
}

TEST_P(CodeTableTest, NumberTextCodesAreNumberedByValue) {
    for (const auto& t : kNumberTextTables) {
        SCOPED_TRACE(t.className);
        auto first = make(t);
        first->setCode(QStringLiteral("0"));
        first->setDescription(QStringLiteral("FIRST"));
        ASSERT_TRUE(first->update());
        EXPECT_EQ(first->code(), QStringLiteral("1"));

        insert(t, QStringLiteral("9"), QStringLiteral("NINE"));
        insert(t, QStringLiteral("10"), QStringLiteral("TEN"));
        auto added = make(t);
        added->setCode(QStringLiteral("0"));
        added->setDescription(QStringLiteral("O'BRIEN"));
        ASSERT_TRUE(added->update());
        EXPECT_EQ(added->code(), QStringLiteral("11"));
        EXPECT_EQ(descriptionOf(t, QStringLiteral("11")), QStringLiteral("O'BRIEN"));

        // A code no row has is taken as its number: "010" is the row "10".
        auto padded = make(t);
        padded->setCode(QStringLiteral("010"));
        padded->setDescription(QStringLiteral("TEN AGAIN"));
        ASSERT_TRUE(padded->update());
        EXPECT_EQ(descriptionOf(t, QStringLiteral("10")), QStringLiteral("TEN AGAIN"));
        EXPECT_EQ(rows(t), 4);

        // A key stored with a leading zero stays text end to end: it loads and saves as "07".
        insert(t, QStringLiteral("07"), QStringLiteral("SEVEN"));
        auto zero = make(t);
        ASSERT_TRUE(zero->load(QStringLiteral("07")));
        EXPECT_EQ(zero->code(), QStringLiteral("07"));
        zero->setDescription(QStringLiteral("SEVEN RENAMED"));
        ASSERT_TRUE(zero->update());
        EXPECT_EQ(zero->code(), QStringLiteral("07"));
        EXPECT_EQ(descriptionOf(t, QStringLiteral("07")), QStringLiteral("SEVEN RENAMED"));
        EXPECT_EQ(rows(t), 5);

        auto blank = make(t);
        blank->setCode(QString());
        expectClassError([&] { blank->update(); }, QStringLiteral("%1:Update Method").arg(t.className));
        auto loaded = make(t);
        ASSERT_TRUE(loaded->load(QStringLiteral("9")));
        expectClassError([&] { loaded->load(QStringLiteral("x")); },
                         QStringLiteral("%1:Load Method").arg(t.className));
        EXPECT_TRUE(loaded->load(QStringLiteral("0")));
        EXPECT_EQ(loaded->code(), QString());
        EXPECT_EQ(loaded->description(), QString());
    }
}

// The frame's load rules, for one class of each code style.
TEST_P(CodeTableTest, LoadRulesSameKeyEmptyKeyAndNoRow) {
    auto user = test_support::signOnForTest(database());
    auto check = [&](auto& t, auto key, auto other, auto emptyKey, auto missing) {
        SCOPED_TRACE(t.className);
        insert(t, QVariant(key), QStringLiteral("KEPT"));
        insert(t, QVariant(other), QStringLiteral("OTHER"));
        auto probe = make(t);
        ASSERT_TRUE(probe->load(key));
        EXPECT_EQ(probe->description(), QStringLiteral("KEPT"));
        EXPECT_EQ(probe->status(), QStringLiteral("A"));
        // The same key reads nothing: a deleted row still loads.
        db().execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.table, t.key), {QVariant(key)});
        EXPECT_TRUE(probe->load(key));
        EXPECT_EQ(probe->description(), QStringLiteral("KEPT"));
        // A key without a row resets every member.
        EXPECT_FALSE(probe->load(missing));
        EXPECT_EQ(probe->code(), decltype(probe->code()){});
        EXPECT_EQ(probe->description(), QString());
        EXPECT_EQ(probe->status(), QString());
        ASSERT_TRUE(probe->load(other));
        EXPECT_TRUE(probe->load(emptyKey));
        EXPECT_EQ(probe->description(), QString());
    };
    check(kNumericTables[0], 3, 4, 0, 99);
    check(kNumericTables[1], 3, 4, 0, 99);
    check(kNumberTextTables[0], QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("0"),
          QStringLiteral("99"));
}

TEST_P(CodeTableTest, ClassErrorsWithoutAConnection) {
    for (const auto& t : kNumericTables) {
        SCOPED_TRACE(t.className);
        auto probe = t.make();
        probe->setDescription(QStringLiteral("X"));
        expectClassError([&] { probe->update(); }, QStringLiteral("%1:Update Method").arg(t.className));
        EXPECT_TRUE(probe->load(0));  // an empty key reads nothing
    }
    clsGroupType group;
    expectClassError([&] { group.LoadUOM(5); }, QStringLiteral("clsGroupType:LoadUOM Method"));
    clsCardType card;
    expectClassError([&] { card.LoadCardType(5); }, QStringLiteral("clsCardType:LoadCardType Method"));
    business::clsTerms terms;
    expectClassError([&] { terms.LoadTerms(5, QString()); }, QStringLiteral("clsTerms:LoadTerms Method"));
}

// The unit of measure reads on the signed-on connection and shows, not raises, a failure.
TEST_P(CodeTableTest, UnitOfMeasureLoadsOnTheSignedOnConnection) {
    insert(kNumericTables[0], 5, QStringLiteral("BOX"));
    ui::MessageScript messages;
    clsUnitOfMeasure unit;
    EXPECT_FALSE(unit.LoadUOM(5));  // nobody signed on: shown, false
    EXPECT_EQ(messages.shown().size(), 1u);
    auto user = test_support::signOnForTest(database());
    EXPECT_TRUE(unit.LoadUOM(5));
    EXPECT_EQ(unit.Description(), QStringLiteral("BOX"));
    EXPECT_EQ(unit.Code(), 5);
}

TEST_P(CodeTableTest, ItemClassLetters) {
    const std::vector<std::pair<std::vector<QString>, QString>> cases = {
        {{}, QStringLiteral("A")},
        {{QStringLiteral("A"), QStringLiteral("C")}, QStringLiteral("D")},
        {{QStringLiteral("Y")}, QStringLiteral("Z")},
        // Codes that do not begin with a capital letter take no part.
        {{QStringLiteral("C"), QStringLiteral("b")}, QStringLiteral("D")},
        {{QStringLiteral("b"), QStringLiteral("["), QStringLiteral("7")}, QStringLiteral("A")},
        {{QStringLiteral("Z")}, QString()},  // no letter left: refused, nothing saved
    };
    for (const auto& [present, expected] : cases) {
        SCOPED_TRACE(expected.toStdString());
        db().execute(QStringLiteral("DELETE FROM tbInvClassification"));
        for (const QString& code : present)
            db().execute(QStringLiteral("INSERT INTO tbInvClassification (ItemClassificationID, "
                                        "ItemClassificationName) VALUES (?, ?)"),
                         {code, code});
        clsItemClass added;
        added.setActiveConnection(&db());
        added.setCode(QStringLiteral("New"));
        added.setDescription(QStringLiteral("DRUGS"));
        added.setClassType(QStringLiteral("D"));
        if (expected.isEmpty()) {
            try {
                added.Update();
                ADD_FAILURE() << "a code after Z was taken";
            } catch (const business::Refused& refused) {
                EXPECT_TRUE(refused.description().contains(QStringLiteral("A to Z")));
            }
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvClassification")).toInt(), 1);
            continue;
        }
        ASSERT_TRUE(added.Update());
        EXPECT_EQ(added.Code(), expected);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT ClassificationType FROM tbInvClassification "
                                             "WHERE ItemClassificationID = ?"),
                              {expected})
                      .toString(),
                  QStringLiteral("D"));
    }
    clsItemClass named;
    named.setActiveConnection(&db());
    named.setCode(QStringLiteral("M"));
    ASSERT_TRUE(named.Update());
    EXPECT_EQ(named.Code(), QStringLiteral("M"));

    // Nulls read as active non-drug; a code without a row resets the type as well.
    clsItemClass loaded;
    loaded.setActiveConnection(&db());
    ASSERT_TRUE(loaded.LoadItemClass(QStringLiteral("M")));
    EXPECT_EQ(loaded.Status(), QStringLiteral("A"));
    EXPECT_EQ(loaded.ClassType(), QStringLiteral("N"));
    EXPECT_FALSE(loaded.LoadItemClass(QStringLiteral("Q")));
    EXPECT_EQ(loaded.ClassType(), QString());
    EXPECT_TRUE(loaded.LoadItemClass(QStringLiteral("  ")));
}

TEST_P(CodeTableTest, TermsByCodeOrDescription) {
    db().execute(QStringLiteral("INSERT INTO tbInvTerms (TermsID, Terms, NoDays, Status) VALUES "
                                "(1, '30 DAYS', 30, 'A'), (2, 'COD', NULL, 'A')"));
    business::clsTerms terms;
    terms.setActiveConnection(&db());
    ASSERT_TRUE(terms.LoadTerms(1, QStringLiteral("COD")));
    EXPECT_EQ(terms.Description(), QStringLiteral("30 DAYS"));
    EXPECT_EQ(terms.NumberOfDays(), 30);
    ASSERT_TRUE(terms.LoadTerms(9, QStringLiteral(" COD ")));
    EXPECT_EQ(terms.Code(), 2);
    EXPECT_EQ(terms.NumberOfDays(), 0);
    EXPECT_TRUE(terms.LoadTerms(0, QStringLiteral("COD")));
    EXPECT_EQ(terms.Description(), QString());
    EXPECT_FALSE(terms.LoadTerms(7, QStringLiteral("NONE")));
}

// Two workstations saving new units at once get different codes.
TEST_P(CodeTableTest, ConcurrentSavesTakeDistinctCodes) {
    constexpr int perWorkstation = 15;
    test_support::onTwoWorkstations(database(), perWorkstation, [](db::Connection& connection) {
        clsUnitOfMeasure unit;
        unit.setActiveConnection(&connection);
        unit.setDescription(QStringLiteral("UNIT"));
        unit.Update();
    });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT UnitOfMeasureID) FROM tbInvUnitOfMeasure")).toInt(),
              2 * perWorkstation);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT MAX(UnitOfMeasureID) FROM tbInvUnitOfMeasure")).toInt(),
              2 * perWorkstation);
}

INVENTORY_INSTANTIATE_BACKENDS(CodeTableTest);

}  // namespace
