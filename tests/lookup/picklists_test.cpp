/*
 * Tests the pick-list loaders that fill DataCombo lists from locations, terms, classes, card
 * types, transaction types and currencies. It also tests the check of a location name against
 * gDeptAccess and the DataCombo behaviour. An entry is a shown name, a run of blanks and a hidden
 * key, split again by pickListKey and pickListName. DataCombo shows names but reports whole
 * entries, and its validation runs when focus leaves it.
 */
#include "database/procedures/ShellProcedures.h"
#include "LookupFixture.h"
#include "WindowDriving.h"

#include "platform/ui/MessageBox.h"
#include "shell/picklists/DataCombo.h"
#include "shell/picklists/LocationLookup.h"
#include "shell/picklists/PickLists.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using database::pickListKey;
using database::pickListName;

// Collects the names as displayed, not the whole entries.
QStringList shownNames(const shell::DataCombo& list) {
    QStringList names;
    for (int row = 0; row < list.count(); ++row)
        names << list.itemText(row);
    return names;
}

class PickLists : public lookup_test::LookupFixture {};

// Every mode drops the inactive OLD WARD and lists names in order. NURSING, whose status is null,
// can still appear. With only the order flag set, the list is PHARMACY and NURSING, and O'BRIEN
// WING shows only in the unfiltered list.
TEST_P(PickLists, LocationListModes) {
    struct Mode {
        bool dispensing, warehouses, allowOrder, user;
        QStringList names;
    };
    const Mode modes[] = {
        {false, false, false, true, {"PHARMACY", "WAREHOUSE B"}},  // the user's active locations
        {true, true, true, true, {"PHARMACY", "WAREHOUSE B"}},     // other flags ignored
        {true, true, false, false, {"CENTRAL SUPPLY", "PHARMACY", "WAREHOUSE B"}},
        {false, true, true, false, {"CENTRAL SUPPLY", "WAREHOUSE B"}},
        {true, false, true, false, {"PHARMACY"}},
        {false, false, true, false, {"NURSING", "PHARMACY"}},
        {false, false, false, false, {"CENTRAL SUPPLY", "NURSING", "O'BRIEN WING", "PHARMACY", "WAREHOUSE B"}},
    };
    for (const Mode& m : modes) {
        shell::DataCombo list;
        // Loading clears the old tag and binds the Location field.
        list.setTag(QStringLiteral("old"));
        shell::LoadLocation(list, m.dispensing, false, m.warehouses, m.allowOrder, m.user);
        EXPECT_EQ(shownNames(list), m.names);
        EXPECT_EQ(list.listField(), QStringLiteral("Location"));
        EXPECT_EQ(list.tag(), QString());
    }
}

// Default location 19 is in EMP1's list, so WAREHOUSE B is preselected with tag 19. Default 99 is
// no location, so the typed text stays and the tag is empty.
TEST_P(PickLists, DefaultLocationIsPreselectedOnlyWhenItExists) {
    shell::DataCombo list;
    shell::gDefaultLocation = QStringLiteral("19");
    shell::LoadLocation(list, false, true, false, false, true);
    EXPECT_EQ(list.text(), QStringLiteral("WAREHOUSE B"));
    EXPECT_EQ(list.tag(), QStringLiteral("19"));

    shell::DataCombo other;
    other.setText(QStringLiteral("typed"));
    shell::gDefaultLocation = QStringLiteral("99");
    shell::LoadLocation(other, false, true);
    EXPECT_EQ(other.text(), QStringLiteral("typed"));
    EXPECT_EQ(other.tag(), QString());
}

TEST_P(PickLists, LocationByNameWithTheDepartmentAccessFlag) {
    struct Case {
        const char* flag;
        const char* name;
        bool check;
        bool accepted;
        const char* id;
        bool keepsStock;
        bool refusedMessage;
    };
    // The flag decides which location types pass: it must appear inside the location's type. An
    // empty or missing type passes any flag that is not empty.
    const Case cases[] = {
        {"", "NURSING", true, false, "", false, true},         // an empty flag refuses every location
        {"", "PHARMACY", false, true, "1", true, false},       // unless no check is asked
        {"A", "OLD WARD", true, true, "4", true, false},       // "A" allows every location
        {"S", "WAREHOUSE B", true, true, "19", true, false},   // the type contains the flag
        {"S", "NURSING", true, true, "3", false, false},       // no inventory type
        {"S", "O'BRIEN WING", true, true, "20", false, false}, // an empty type; apostrophe in the name
        {"S", "PHARMACY", true, false, "", true, true},        // refused: keeps-stock as found
        {"s", "CENTRAL SUPPLY", true, false, "", true, true},  // the flag is compared with case
        {"A", "pharmacy", true, true, "1", true, false},       // names in any case
        {"A", "NO SUCH PLACE", true, false, "", false, false}, // not found: no message
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shell::gDeptAccess = QString::fromLatin1(c.flag);
        ui::MessageScript messages;
        // The outputs start as the opposite of the expected values, so each case proves that both
        // are written; a location that is not found clears the id and keepsStock.
        QString id = QStringLiteral("x");
        bool keepsStock = !c.keepsStock;
        EXPECT_EQ(shell::GetLocationByName(QString::fromLatin1(c.name), id, keepsStock, c.check), c.accepted);
        EXPECT_EQ(id, QString::fromLatin1(c.id));
        EXPECT_EQ(keepsStock, c.keepsStock);
        EXPECT_EQ(messages.texts(), c.refusedMessage ? QStringList{"Unauthorized Access..."} : QStringList());
    }
}

// With flag P, PHARMACY (type P) passes and tags 1. CENTRAL SUPPLY (type S) is refused, its tag is
// cleared and keepsStock is reported.
TEST_P(PickLists, CheckingALocationListPutsTheCodeInTheTag) {
    shell::gDeptAccess = QStringLiteral("P");
    ui::MessageScript messages;
    shell::DataCombo list;
    shell::LoadLocation(list);
    list.setText(QStringLiteral("PHARMACY"));
    EXPECT_TRUE(shell::CheckLocationList(list, true));
    EXPECT_EQ(list.tag(), QStringLiteral("1"));
    list.setText(QStringLiteral("CENTRAL SUPPLY"));
    bool keepsStock = false;
    EXPECT_FALSE(shell::CheckLocationList(list, true, &keepsStock));
    EXPECT_EQ(list.tag(), QString());
    EXPECT_TRUE(keepsStock);
    EXPECT_TRUE(shell::CheckLocationList(list, false));  // a target location: no access check
    EXPECT_EQ(list.tag(), QStringLiteral("2"));
}

// Entries are name, 100 blanks, key; COD leads the terms, and the 50-N name sorts after NET 60.
// The old OLD TERMS row stays out, giving 4 rows.
TEST_P(PickLists, CodeListsCarryTheirKeyInTheLastTenCharacters) {
    db().execute(QStringLiteral("INSERT INTO tbInvCurrency (CurrencyID, Currency, ValueInPeso) VALUES (3, 'Dollar', 56.5)"));
    db().execute(QStringLiteral("INSERT INTO tbPharmaCardType (CardTypeID, CardTypeName, Status) VALUES "
                                "(7, 'SENIOR CITIZEN', 'A'), (2, 'EMPLOYEE', NULL), (3, 'GONE', 'I')"));
    const QString longName(50, QLatin1Char('N'));
    db().execute(QStringLiteral("INSERT INTO tbInvTerms (TermsID, Terms, Status) VALUES (20, ?, 'A')"), {longName});

    shell::DataCombo terms;
    shell::LoadTerms(terms);
    ASSERT_EQ(terms.count(), 4);  // active terms only
    EXPECT_EQ(terms.itemText(3), longName);
    EXPECT_EQ(pickListKey(terms.entry(3)), QStringLiteral("20"));
    EXPECT_EQ(pickListName(terms.entry(3)), longName);
    EXPECT_EQ(terms.entry(0), QStringLiteral("COD") + QString(100, ' ') + QStringLiteral("14"));

    shell::DataCombo classes;
    shell::LoadItemClass(classes);
    EXPECT_EQ((QStringList{classes.itemText(0), classes.itemText(1)}), (QStringList{"DRUGS", "SUPPLIES"}));
    // DRUGS is preselected because its Starter is 1, and text() gives its whole entry.
    EXPECT_EQ(classes.text(), QStringLiteral("DRUGS") + QString(100, ' ') + QStringLiteral("D"));  // the starter
    EXPECT_EQ(pickListKey(classes.text()), QStringLiteral("D"));

    // EMPLOYEE, whose status is null, sorts before SENIOR CITIZEN and is preselected with tag 2;
    // GONE is inactive.
    shell::DataCombo cards;
    cards.setTag(QStringLiteral("old"));
    shell::LoadCardType(cards);
    EXPECT_EQ(cards.itemText(0), QStringLiteral("EMPLOYEE"));
    EXPECT_EQ(cards.tag(), QStringLiteral("2"));
    EXPECT_EQ(pickListKey(cards.text()), QStringLiteral("2"));

    shell::DataCombo types;
    // The types come in the order shown here, not by name, and the first has tag 1.
    shell::LoadTransType(types);
    EXPECT_EQ(shownNames(types), (QStringList{"Regular Purchase", "Emergency Purchase", "Free Goods", "Donations",
                                              "Initial Stocks", "Replacements"}));
    EXPECT_EQ(types.tag(), QStringLiteral("1"));

    // LoadCurrency appends to a plain QComboBox after the existing item and leaves the index at 0.
    // It pads with 200 blanks, and 56.5 shows as 56.50.
    QComboBox currencies;
    currencies.addItem(QStringLiteral("kept"));
    shell::LoadCurrency(currencies);
    ASSERT_EQ(currencies.count(), 3);
    EXPECT_EQ(currencies.itemText(1), QStringLiteral("Philippine Peso ") + QString(200, ' ') + QStringLiteral("0"));
    EXPECT_EQ(currencies.itemText(2), QStringLiteral("Dollar (P 56.50) ") + QString(200, ' ') + QStringLiteral("3"));
    EXPECT_EQ(currencies.currentIndex(), 0);
}

// With every type inactive, the list stays unbound and its old tag is cleared.
TEST_P(PickLists, AnEmptyTypeListStaysUnbound) {
    db().execute(QStringLiteral("UPDATE tbInvPUType SET Status = 'I'"));
    shell::DataCombo types;
    types.setTag(QStringLiteral("old"));
    shell::LoadTransType(types);
    EXPECT_FALSE(types.isBound());
    EXPECT_EQ(types.tag(), QString());
}

// Only types 1 and 2 need an order, and only 2 is flagged isEP; an empty id yields nothing.
TEST_P(PickLists, TransactionTypesTellWhichNeedAnOrder) {
    struct Type {
        int id;
        int needsPO, isEP;
    };
    for (const Type& t : {Type{1, 1, 0}, Type{2, 1, 1}, Type{3, 0, 0}, Type{4, 0, 0}, Type{5, 0, 0}, Type{6, 0, 0}}) {
        const auto type = database::sp_Inv_Get_PUType(db(), QString::number(t.id));
        ASSERT_TRUE(type);
        EXPECT_EQ(type->needsPO, t.needsPO);
        EXPECT_EQ(type->isEP, t.isEP);
    }
    EXPECT_FALSE(database::sp_Inv_Get_PUType(db(), QString()));
}

// With both tables dropped, each loader shows one message. The 32-character prefix is followed by
// more text, hence the size above 32; terms give a fixed critical message.
TEST_P(PickLists, FailingLoadersNameThemselves) {
    ui::MessageScript messages;
    db().executeScript(QStringLiteral("DROP TABLE tbInvClassification"));
    db().executeScript(QStringLiteral("DROP TABLE tbInvTerms"));
    shell::DataCombo classes, terms;
    shell::LoadItemClass(classes);
    shell::LoadTerms(terms);
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_TRUE(messages.shown()[0].text.startsWith(QStringLiteral("Called from: Sub LoadItemClass -")));
    EXPECT_GT(messages.shown()[0].text.size(), 32);
    EXPECT_EQ(messages.shown()[1].text, QStringLiteral("Error loading Terms Table..."));
    EXPECT_EQ(messages.shown()[1].icon, ui::Icon::Critical);
}

INVENTORY_INSTANTIATE_BACKENDS(PickLists);

TEST(PickListEntry, KeyAndNameOfEntries) {
    const QString thirty(30, QLatin1Char('C'));
    const QString entry = database::pickListEntry(thirty, QStringLiteral("D"));
    // 30 name characters, 100 blanks and a one-character key give 131.
    EXPECT_EQ(entry.size(), 131);
    EXPECT_EQ(pickListKey(entry), QStringLiteral("D"));
    EXPECT_EQ(pickListName(entry), thirty);
    // A plain name with no key comes back as itself.
    EXPECT_EQ(pickListName(QStringLiteral("PHARMACY")), QStringLiteral("PHARMACY"));
    // A name longer than the blank run keeps its key and its name whole.
    const QString longName = QString(150, QLatin1Char('L')) + QStringLiteral(" WING");
    const QString longEntry = database::pickListEntry(longName, QStringLiteral("1234567890"));
    EXPECT_EQ(pickListKey(longEntry), QStringLiteral("1234567890"));
    EXPECT_EQ(pickListName(longEntry), longName);
}

// The rows hold whole entries. currentText() gives the shown name and text() the whole entry, and
// setText accepts either form. Edit text that is not in the list comes back as typed.
TEST(DataCombo, ShowsNamesButGivesTheWholeEntry) {
    db::Recordset rows({QStringLiteral("Terms")});
    rows.addRow({database::pickListEntry(QStringLiteral("NET 30"), QStringLiteral("12"))});
    rows.addRow({database::pickListEntry(QStringLiteral("COD"), QStringLiteral("14"))});
    shell::DataCombo list;
    int changes = 0;
    QObject::connect(&list, &shell::DataCombo::changed, [&] { ++changes; });
    list.setRowSource(rows);
    list.setListField(QStringLiteral("Terms"));
    EXPECT_EQ(list.text(), QString());
    list.setText(QStringLiteral("COD"));
    EXPECT_EQ(list.currentText(), QStringLiteral("COD"));
    EXPECT_EQ(pickListKey(list.text()), QStringLiteral("14"));
    list.setText(rows.valueAt(0, 0).toString());
    EXPECT_EQ(list.currentText(), QStringLiteral("NET 30"));
    EXPECT_GE(changes, 2);
    list.setEditText(QStringLiteral("NET"));  // typed, not in the list
    EXPECT_EQ(list.text(), QStringLiteral("NET"));
}

}  // namespace

namespace {

// Each attempt to move focus away runs the validation once; a refusal keeps the focus in the list,
// and acceptance lets it move.
TEST(DataCombo, ARefusedCheckKeepsTheFocusInTheList) {
    QWidget window;
    auto* list = new shell::DataCombo(&window);
    auto* next = new QLineEdit(&window);
    int checks = 0;
    bool accept = false;
    list->setValidation([&] {
        ++checks;
        return accept;
    });
    lookup_test::activate(&window);
    list->setFocus();
    QApplication::processEvents();
    next->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(list->hasFocus());
    accept = true;
    next->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(checks, 2);
    EXPECT_TRUE(next->hasFocus());
}

}  // namespace
