#include "ProductFixture.h"

#include "business/clsItemClass.h"
#include "database/procedures/PickListEntry.h"
#include "database/procedures/UserRightColumns.h"
#include "product_master/CardDiscountEntry.h"
#include "platform/db/HeldRecord.h"
#include "platform/db/Retry.h"
#include "product_master/LocationItems.h"
#include "product_master/ProductSave.h"
#include "reference_tables/CodeTableRecord.h"
#include "reference_tables/CodeTableWindows.h"
#include "reference_tables/LocationRecord.h"
#include "reference_tables/SupplierRecord.h"
#include "reference_tables/TermsTable.h"
#include "settings/SiteSettings.h"
#include "settings/UserRightsStore.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "product_master/frmBuildProduct.h"
#include "product_master/frmBuildProductDept.h"
#include "reference_tables/CodeTableWindows.h"
#include "reference_tables/frmBuildClassification.h"
#include "reference_tables/frmBuildLocation.h"
#include "reference_tables/frmBuildSupplier.h"
#include "reference_tables/frmBuildTerms.h"
#include "shell/picklists/DataCombo.h"
#include "session/Session.h"
#include "support/LedgerCheck.h"
#include "support/SameRow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <functional>
#include <iterator>
#include <type_traits>

using namespace product_master;

namespace {

// A record window's save writes the fields its user changed and only those: a field another
// workstation changed after the window read the record stays; the same field changed on both to
// different values refuses the save, naming the record, the field and both values, and writes
// nothing; changed on both alike, it is no conflict and the rest is saved. A record deleted
// meanwhile refuses the save, naming it.
class RecordWindowsMeanwhileTest : public product_test::ProductFixture {
protected:
    void prepare() override {
        ProductFixture::prepare();
        db().execute("UPDATE tbInvent SET OnHand = 0");  // no stock before, as the ledger has none
        test_support::addTerms(db(), {.termsID = 1, .terms = "NET 30 DAYS", .noDays = 30});
        db().execute("INSERT INTO tbInvCardDiscount (CardTypeID, ItemID, TimePeriod, FDiscount, SDiscount, "
                     "ItemStatus, Quantity) VALUES (1, '10001', 6, 20, 10, 0, 100)");
        test_support::addRights(db(), "00123", {"isPU", "isMILCon"});
        db().execute("INSERT INTO tbInvGroupType (GroupCode, GroupDescription, Status) VALUES (7, 'ANTIBIOTICS', 'A')");
        db().execute("INSERT INTO tbPharmaCardType (CardTypeID, CardTypeName, Status) VALUES (3, 'SENIOR', 'A')");
        db().execute("INSERT INTO tbInvLocationType (LocationTypeID, LocationType, Status) VALUES ('4', 'WARD', 'A')");
        db().execute(
            "INSERT INTO tbInvBusinessType (BusinessTypeID, BusinessType, Status) VALUES ('5', 'RETAIL', 'A')");
        db().execute("INSERT INTO tbInvClassification (ItemClassificationID, ItemClassificationName, Status, "
                     "ClassificationType) VALUES ('Q', 'ANALGESICS', 'A', 'D')");
    }
};

using Typed = QVariantMap;  // the boxes the user typed into: column, value

// One record window's store: its record, how it reads it, and its save of the record as read
// with the typed boxes in place.
struct RecordWindow {
    const char* name;
    const char* select;  // "SELECT %1 FROM ... WHERE ..." of the record's columns
    const char* field;   // the field changed on the other workstation
    QVariant theirs;
    QVariant mine;
    const char* other;  // another field the user changes
    QVariant otherTyped;
    std::function<db::HeldRecord(db::Connection&)> read;
    std::function<void(db::Connection&, db::HeldRecord&, const Typed&)> save;
    bool refusesWhenDeleted = true;  // false: the window has its own answer for a missing row
};

template <class T>
void put(const Typed& typed, const char* column, T& member) {
    if (!typed.contains(QLatin1String(column)))
        return;
    if constexpr (std::is_same_v<T, inv::Decimal>)
        member = db::field::decimal(typed.value(QLatin1String(column)));
    else
        member = typed.value(QLatin1String(column)).value<T>();
}

// A code table window: its description and status as read, the typed boxes in place.
RecordWindow codeTable(const char* name, const reference_tables::CodeTableDefinition& (*table)(),
                       const char* code, const char* select, const char* description, const char* status) {
    return {name, select, description, "THEIRS", "MINE", status, "I",
            [=](db::Connection& c) { return table().record()->held(c, code); },
            [=](db::Connection& c, db::HeldRecord& held, const Typed& typed) {
                QString text = held.value(description).toString();
                QString active = held.value(status).toString();
                put(typed, description, text);
                put(typed, status, active);
                table().record()->save(c, held, code, text, active);
            }};
}

const RecordWindow kWindows[] = {
    codeTable("unit of measure", reference_tables::code_tables::unitOfMeasure, "1",
              "SELECT %1 FROM tbInvUnitOfMeasure WHERE UnitOfMeasureID = 1", "UnitOfMeasure", "Status"),
    codeTable("category", reference_tables::code_tables::category, "1", "SELECT %1 FROM tbInvCategory WHERE CategoryID = '1'",
              "Category", "Active"),
    codeTable("sub-class", reference_tables::code_tables::subClass, "1",
              "SELECT %1 FROM tbInvSubClass WHERE SubClassID = '1'", "SubClassDesc", "Status"),
    codeTable("group type", reference_tables::code_tables::groupType, "7",
              "SELECT %1 FROM tbInvGroupType WHERE GroupCode = 7", "GroupDescription", "Status"),
    codeTable("card type", reference_tables::code_tables::cardType, "3",
              "SELECT %1 FROM tbPharmaCardType WHERE CardTypeID = 3", "CardTypeName", "Status"),
    codeTable("location type", reference_tables::code_tables::locationType, "4",
              "SELECT %1 FROM tbInvLocationType WHERE LocationTypeID = '4'", "LocationType", "Status"),
    codeTable("business type", reference_tables::code_tables::businessType, "5",
              "SELECT %1 FROM tbInvBusinessType WHERE BusinessTypeID = '5'", "BusinessType", "Status"),
    {"classification", "SELECT %1 FROM tbInvClassification WHERE ItemClassificationID = 'Q'", "ItemClassificationName",
     "THEIRS", "MINE", "Status", "I",
     [](db::Connection& c) {
         business::clsItemClass classification;
         db::HeldRecord held(classification.heldLayout(), QStringLiteral("Classification Q"));
         held.load(c, {QStringLiteral("Q")});
         return held;
     },
     [](db::Connection& c, db::HeldRecord& held, const Typed& typed) {
         business::clsItemClass classification;
         classification.setActiveConnection(&c);
         QString name = held.value("ItemClassificationName").toString();
         QString status = held.value("Status").toString();
         put(typed, "ItemClassificationName", name);
         put(typed, "Status", status);
         classification.setCode(QStringLiteral("Q"));
         classification.setDescription(name);
         classification.setStatus(status);
         classification.setClassType(QStringLiteral("D"));
         classification.setHeld(&held);
         classification.Update();
         held.saved({QStringLiteral("Q")}, classification.savedFields());  // as the window does
     }},
    {"product file", "SELECT %1 FROM tbInvMaster WHERE ItemID = '10001'", "ListCost", 80, 90, "ItemDesc", "FORTE",
     [](db::Connection& c) { return heldProduct(c, "10001"); },
     [](db::Connection& c, db::HeldRecord& held, const Typed& typed) {
         ProductEntry e = product_test::ProductFixture::paracetamol();
         put(typed, "ListCost", e.listCost);
         put(typed, "ItemDesc", e.itemDesc);
         saveProduct(c, held, e, {100, 60, 25, 100, 0}, SaveRoad::Plain);
     }},
    {"item per location", "SELECT %1 FROM tbInvent WHERE ItemID = '10001' AND LocationID = '19'", "MinStockLevel",
     150, 120, "GLCode", "5101", [](db::Connection& c) { return heldLocationItem(c, "10001", "19"); },
     [](db::Connection& c, db::HeldRecord& held, const Typed& typed) {
         LocationItemRecord r{.locationID = "19", .itemID = "10001", .markupIn = 60, .markupOut = 25,
                              .sellingPriceIn = 160, .sellingPriceOut = 125, .minStockLevel = 100};
         put(typed, "MinStockLevel", r.minStockLevel);
         put(typed, "GLCode", r.glCode);
         saveLocationItem(c, held, r, "Save");
     }},
    {"supplier", "SELECT %1 FROM tbInvSupplier WHERE SupplierID = '1'", "ContactPerson", "ANA", "BEN", "Address1",
     "1 MAIN ST", [](db::Connection& c) { return reference_tables::heldSupplier(c, "1"); },
     [](db::Connection& c, db::HeldRecord& held, const Typed& typed) {
         // The window's entry (which outlives a row deleted meanwhile).
         reference_tables::SupplierEntry e =
             reference_tables::loadSupplier(c, "1").value_or(reference_tables::SupplierEntry{.code = "1"});
         e.contact = held.value("ContactPerson").toString();  // as the window read it
         e.address1 = held.value("Address1").toString();
         put(typed, "ContactPerson", e.contact);
         put(typed, "Address1", e.address1);
         reference_tables::saveSupplier(c, held, e);
     }},
    {"location", "SELECT %1 FROM tbInvLocation WHERE LocationID = '20'", "RRPrefix", "RX", "RW", "POPrefix", "PW",
     [](db::Connection& c) { return reference_tables::heldLocation(c, "20"); },
     [](db::Connection& c, db::HeldRecord& held, const Typed& typed) {
         reference_tables::LocationEntry e =
             reference_tables::loadLocation(c, "20").value_or(reference_tables::LocationEntry{.code = "20"});
         e.rrPrefix = held.value("RRPrefix").toString();  // as the window read it
         e.poPrefix = held.value("POPrefix").toString();
         e.locationType = database::pickListKey(e.locationType);
         e.businessType = database::pickListKey(e.businessType);
         put(typed, "RRPrefix", e.rrPrefix);
         put(typed, "POPrefix", e.poPrefix);
         reference_tables::saveLocation(c, held, e);
     }},
    {"card discount", "SELECT %1 FROM tbInvCardDiscount WHERE CardTypeID = 1 AND ItemID = '10001'", "FDiscount", 25,
     30, "Quantity", 50, [](db::Connection& c) { return heldCardDiscount(c, 1, "10001"); },
     [](db::Connection& c, db::HeldRecord& held, const Typed& typed) {
         database::CardDiscount d{.cardTypeID = 1, .itemID = "10001", .timePeriod = 6,
                                  .firstDiscount = inv::Decimal(20), .secondDiscount = inv::Decimal(10),
                                  .quantity = inv::Decimal(100)};
         if (typed.contains("FDiscount"))
             d.firstDiscount = inv::Decimal(typed.value("FDiscount").toInt());
         if (typed.contains("Quantity"))
             d.quantity = inv::Decimal(typed.value("Quantity").toInt());
         saveCardDiscount(c, held, d);
     }},
    {"system settings", "SELECT %1 FROM tbHospitalInfo WHERE 1 = 1", "SSL", 3, 4, "POMonthsToDeliver", 2,
     [](db::Connection&) { return settings::HeldSiteSettings(); },
     [](db::Connection&, db::HeldRecord& held, const Typed& typed) {
         settings::SiteSettings site{.deliveryMonths = db::field::number(held.value("POMonthsToDeliver")),
                                     .ceilingBuffer = db::field::number(held.value("SSL")),
                                     .floorCeiling = db::field::flag(held.value("MinimumOrAverage")),
                                     .listCost = db::field::flag(held.value("isListCost"))};
         put(typed, "SSL", site.ceilingBuffer);
         put(typed, "POMonthsToDeliver", site.deliveryMonths);
         settings::SaveSiteSettings(held, site);
     },
     false},
    {"user rights", "SELECT %1 FROM tbInvUserSettings WHERE UserID = '00123'", "isWD", 1, 1, "isRT", 1,
     [](db::Connection&) { return settings::HeldUserProfile("00123"); },
     [](db::Connection&, db::HeldRecord& held, const Typed& typed) {
         std::vector<settings::RightChange> changes;
         for (int code = 1; code <= settings::kMenuRightCount; ++code) {
             const QString column = QLatin1String(database::kMenuRightColumns[size_t(code - 1)]);
             if (typed.contains(column))
                 changes.push_back({code, typed.value(column).toBool()});
         }
         settings::WriteMenuRights(held, changes);
     }},
    {"report rights", "SELECT %1 FROM tbInvUserSettingsReport WHERE UserID = '00123'", "isStockCard", 1, 1, "isPSL", 1,
     [](db::Connection&) { return settings::HeldUserReports("00123"); },
     [](db::Connection&, db::HeldRecord& held, const Typed& typed) {
         settings::ReportRightTicks ticks{};
         for (size_t i = 0; i < ticks.size(); ++i) {
             ticks[i] = db::field::flag(held.value(QLatin1String(database::kReportRightColumns[i])));
             put(typed, database::kReportRightColumns[i], ticks[i]);
         }
         settings::SaveUserReports(held, ticks);
     }},
    {"terms", "SELECT %1 FROM tbInvTerms WHERE TermsID = 1", "NoDays", 45, 60, "Terms", "NET 30",
     [](db::Connection& c) { return reference_tables::heldTerms(c, 1); },
     [](db::Connection& c, db::HeldRecord& held, const Typed& typed) {
         reference_tables::TermsEntry e{1, "NET 30 DAYS", 30, "A"};
         put(typed, "NoDays", e.days);
         put(typed, "Terms", e.description);
         reference_tables::saveTerms(c, held, e);
     }},
};

// The statement of the record's row: "SELECT %1 FROM t WHERE c" made "UPDATE t SET %1 = ? WHERE c"
// or "DELETE FROM t WHERE c".
QString updateOf(const RecordWindow& w) {
    return QString::fromLatin1(w.select)
        .replace(QStringLiteral("SELECT %1 FROM"), QStringLiteral("UPDATE"))
        .replace(QStringLiteral(" WHERE"), QStringLiteral(" SET %1 = ? WHERE"));
}

QString deleteOf(const RecordWindow& w) {
    return QString::fromLatin1(w.select).replace(QStringLiteral("SELECT %1 FROM"), QStringLiteral("DELETE FROM"));
}

TEST_P(RecordWindowsMeanwhileTest, EachSaveWritesWhatItsUserChanged) {
    const auto other = database().openAnother();
    for (const RecordWindow& w : kWindows) {
        SCOPED_TRACE(w.name);
        const auto stored = [&](const char* column) {
            return db().scalar(QString::fromLatin1(w.select).arg(QLatin1String(column)));
        };
        const QString update = updateOf(w);
        const QVariant fieldBefore = stored(w.field);
        const QVariant otherBefore = stored(w.other);

        // The same field on both, to different values: refused, naming both values; nothing
        // written. (A flag is never set two ways.)
        db::HeldRecord held = w.read(db());
        if (!db::sameFieldValue(w.theirs, w.mine)) {
            other->execute(update.arg(QLatin1String(w.field)), {w.theirs});
            const Typed both = {{w.field, w.mine}, {w.other, w.otherTyped}};
            try {
                w.save(db(), held, both);
                ADD_FAILURE() << "saved";
            } catch (const db::RecordChanged& refused) {
                EXPECT_EQ(refused.field(), w.field);
                const QString text = refused.description();
                EXPECT_TRUE(text.contains(w.theirs.toString()) && text.contains(w.mine.toString()) &&
                            text.contains("was changed meanwhile") && text.contains("take it again"))
                    << text.toStdString();
            }
            EXPECT_TRUE(db::sameFieldValue(stored(w.field), w.theirs));
            EXPECT_TRUE(db::sameFieldValue(stored(w.other), otherBefore)) << "nothing written";
            EXPECT_TRUE(db::sameFieldValue(held.value(w.field), fieldBefore))
                << "the window keeps what it read: its typing is still the user's change";
            db().execute(update.arg(QLatin1String(w.field)), {fieldBefore});
        }

        // Another field in the window: both changes stored; saving again is not refused.
        held = w.read(db());
        other->execute(update.arg(QLatin1String(w.field)), {w.theirs});
        const Typed mine = {{w.other, w.otherTyped}};
        w.save(db(), held, mine);
        EXPECT_TRUE(db::sameFieldValue(stored(w.field), w.theirs)) << "theirs stays";
        EXPECT_TRUE(db::sameFieldValue(stored(w.other), w.otherTyped)) << "mine is stored";
        EXPECT_NO_THROW(w.save(db(), held, mine)) << "saved again from the same window";

        // The same value typed on both: no conflict, the rest is saved; saving again is not
        // refused.
        db().execute(update.arg(QLatin1String(w.field)), {fieldBefore});
        db().execute(update.arg(QLatin1String(w.other)), {otherBefore});
        held = w.read(db());
        other->execute(update.arg(QLatin1String(w.field)), {w.mine});
        const Typed alike = {{w.field, w.mine}, {w.other, w.otherTyped}};
        EXPECT_NO_THROW(w.save(db(), held, alike));
        EXPECT_TRUE(db::sameFieldValue(stored(w.field), w.mine));
        EXPECT_TRUE(db::sameFieldValue(stored(w.other), w.otherTyped)) << "the rest is saved";
        EXPECT_NO_THROW(w.save(db(), held, alike)) << "saved again from the same window";
    }
    test_support::expectLedgerMatchesBalances(db());
}

// A record another workstation deleted after the window read it: the save is refused, naming the
// record, whether or not its user changed a box, and writes nothing (the row is not made again).
// A record's row goes before the rows it leans on (an item's row at a location before the item).
TEST_P(RecordWindowsMeanwhileTest, ASaveOfARecordDeletedMeanwhileIsRefusedNamingIt) {
    const auto other = database().openAnother();
    for (auto w = std::rbegin(kWindows); w != std::rend(kWindows); ++w) {
        if (!w->refusesWhenDeleted)
            continue;
        SCOPED_TRACE(w->name);
        db::HeldRecord held = w->read(db());
        other->execute(deleteOf(*w));
        for (const Typed& typed : {Typed{}, Typed{{w->other, w->otherTyped}}}) {
            SCOPED_TRACE(typed.isEmpty() ? "nothing typed" : "a box typed");
            try {
                w->save(db(), held, typed);
                ADD_FAILURE() << "saved";
            } catch (const inv::Error& refused) {
                EXPECT_EQ(refused.description().toStdString(),
                          (held.name() + " has been deleted meanwhile and can no longer be saved.").toStdString());
            }
        }
        EXPECT_TRUE(db().scalar(QString::fromLatin1(w->select).arg(QStringLiteral("COUNT(*)"))).toInt() == 0)
            << "nothing written";
    }
    test_support::expectLedgerMatchesBalances(db());
}

// Another session changed the record's table after the window read the record and after an
// earlier save kept its statements prepared (an upgrade added a column; on PostgreSQL it widened
// a text column too): the save goes through at its first try, as seen by its user, and writes
// what its user typed; so does the next one.
TEST_P(RecordWindowsMeanwhileTest, EachSaveGoesThroughAfterAnotherSessionChangedItsTable) {
    const auto other = database().openAnother();
    // The windows of a list and an entry tab run their save again themselves, as a whole
    // (shell::BuildFileWindow::saveChecked); the others' saves do so within.
    const QStringList savedByTheirWindow = {"unit of measure", "category", "sub-class", "group type", "card type",
                                            "location type", "business type", "classification", "location",
                                            "terms"};
    const auto save = [&](const RecordWindow& w, db::HeldRecord& held, const Typed& typed) {
        if (savedByTheirWindow.contains(QLatin1String(w.name)))
            db::retryOnConflict(db(), [&] { w.save(db(), held, typed); });
        else
            w.save(db(), held, typed);
    };
    int change = 0;
    for (const RecordWindow& w : kWindows) {
        SCOPED_TRACE(w.name);
        const QString select = QString::fromLatin1(w.select);
        const QString table = select.section(' ', 3, 3);
        const auto stored = [&](const char* column) { return db().scalar(select.arg(QLatin1String(column))); };
        const QVariant otherBefore = stored(w.other);
        db::HeldRecord held = w.read(db());
        w.save(db(), held, {});
        held = w.read(db());
        QString alter = QStringLiteral("ALTER TABLE %1 ADD COLUMN Added%2 INTEGER;").arg(table).arg(++change);
        if (GetParam() == db::Backend::PostgreSQL && stored(w.other).metaType().id() == QMetaType::QString)
            alter += QStringLiteral("\nALTER TABLE %1 ALTER COLUMN %2 TYPE VARCHAR(250);").arg(table, w.other);
        other->executeScript(alter);
        ui::MessageScript messages;
        EXPECT_NO_THROW(save(w, held, {{w.other, w.otherTyped}}));
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        EXPECT_TRUE(db::sameFieldValue(stored(w.other), w.otherTyped)) << stored(w.other).toString().toStdString();
        other->executeScript(QStringLiteral("ALTER TABLE %1 ADD COLUMN Added%2 INTEGER;").arg(table).arg(++change));
        EXPECT_NO_THROW(save(w, held, {{w.other, otherBefore}})) << "saved again from the same window";
        EXPECT_TRUE(db::sameFieldValue(stored(w.other), otherBefore));
    }
    test_support::expectLedgerMatchesBalances(db());
}

// ---- The windows, as their users work them ---------------------------------------------------

// A record window opened on the signed-on connection, and a record it edits whose stored figures
// have more decimals than its boxes show, or none where a box shows a default. Another
// workstation stores a value; the user types the same value into its box, and another entry.
struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<shell::BuildFileWindow>()> open;
    const char* code;   // the listed code edited
    const char* table;
    const char* where;  // the record's row
    const char* stored;  // SET list of the figures stored before the window reads the record
    const char* alikeBox;
    const char* alikeColumn;
    const char* alike;  // typed, and stored meanwhile by the other workstation
    const char* mineBox;  // "" for none
    const char* mineColumn;
    const char* mine;
};

template <class W>
std::function<std::unique_ptr<shell::BuildFileWindow>()> opens() {
    return [] { return std::make_unique<W>(); };
}

const WindowCase kWindowCases[] = {
    // First, while the item's row keeps the product file's fixed prices and average cost that its
    // save copies. The in-patient price is the one its mark-up gives (the focus, put into the
    // mark-up's box, works it out again when it leaves).
    {"item per location", opens<frmBuildProductDept>(), "10001", "tbInvent", "ItemID = '10001' AND LocationID = '19'",
     "AveConsumption = 33.33333, MinStockLevel = 12.34567, Markup_In = 60.125, Markup_Out = 25.125, "
     "SellingPriceIn = 1.92, SellingPriceOut = 125.12345, isFloor = 1, Floor = 2.34567, isCeiling = 1, "
     "Ceiling = 9.87654, "
     "isADSStock = 1, ADSStock = -3.33333, ItemStatus = NULL, WithVAT = NULL, TransCode = NULL, GLCode = NULL, "
     "FixedPrice = 0, FixedCharge = 0, FixedEmp = 0",
     "txtGLCode", "GLCode", "5101", "txtCeiling", "Ceiling", "250"},
    {"product file", opens<frmBuildProduct>(), "10001", "tbInvMaster", "ItemID = '10001'",
     "AverageCost = 1.08333, FixedPrice = 8.53125, FixedCharge = 0.33333, MarkupIn = 60.125, DownTime = 1.255, "
     "MacQuantity = 2.5, MacDiscPercent = 2.345, OldItemID = NULL, BarCode = NULL, MedicareType = NULL, "
     "MedicareCategory = NULL, ItemClass = NULL, OralInject = NULL, ExpiryDate = NULL",
     "txtBrandName", "BrandName", "GENERIC", "txtProductDesc", "ItemDesc", "BIOGESIC FORTE"},
    {"supplier", opens<reference_tables::frmBuildSupplier>(), "1", "tbInvSupplier", "SupplierID = '1'",
     "SSL = 1.33333, POMonthsToDeliver = 0.66667, Status = NULL, SupplierType = NULL, FreeGoods = NULL, isVAT = NULL",
     "txtTelNum", "TelNum", "555-0199", "txtAddress3", "Address3", "BLDG 3"},
    {"location", opens<reference_tables::frmBuildLocation>(), "20", "tbInvLocation", "LocationID = '20'",
     "MarkUp = 12.34567, Status = NULL, AllowOrder = NULL, isSpecialArea = NULL, isWarehouseSupplied = NULL",
     "txtPrefixRR", "RRPrefix", "RX", "txtPrefixPO", "POPrefix", "PX"},
    {"terms", opens<reference_tables::frmBuildTerms>(), "1", "tbInvTerms", "TermsID = 1", "Status = NULL",
     "txtDescription", "Terms", "NET 45 DAYS", "txtNoDays", "NoDays", "45"},
    {"unit of measure", opens<reference_tables::frmBuildUnitOfMeasure>(), "1", "tbInvUnitOfMeasure",
     "UnitOfMeasureID = 1", "Status = NULL", "txtDescription", "UnitOfMeasure", "TAB", "", "", ""},
    {"category", opens<reference_tables::frmBuildCategory>(), "1", "tbInvCategory", "CategoryID = '1'",
     "Active = NULL", "txtDescription", "Category", "VITAL", "", "", ""},
    {"sub-class", opens<reference_tables::frmBuildSubClass>(), "1", "tbInvSubClass", "SubClassID = '1'",
     "Status = NULL", "txtDescription", "SubClassDesc", "BY MOUTH", "", "", ""},
    {"group type", opens<reference_tables::frmGroupType>(), "7", "tbInvGroupType", "GroupCode = 7", "Status = NULL",
     "txtDescription", "GroupDescription", "ANTI-INFECTIVES", "", "", ""},
    {"card type", opens<reference_tables::frmCardType>(), "3", "tbPharmaCardType", "CardTypeID = 3", "Status = NULL",
     "txtDescription", "CardTypeName", "SENIOR CITIZEN", "", "", ""},
    {"location type", opens<reference_tables::frmBuildLocationType>(), "4", "tbInvLocationType",
     "LocationTypeID = '4'", "Status = NULL", "txtDescription", "LocationType", "NURSING WARD", "", "", ""},
    {"business type", opens<reference_tables::frmBuildBusinessType>(), "5", "tbInvBusinessType",
     "BusinessTypeID = '5'", "Status = NULL", "txtDescription", "BusinessType", "RETAIL SHOP", "", "", ""},
    {"classification", opens<reference_tables::frmBuildClassification>(), "Q", "tbInvClassification",
     "ItemClassificationID = 'Q'", "Status = NULL, ClassificationType = NULL", "txtDescription",
     "ItemClassificationName", "PAIN RELIEVERS", "", "", ""},
};

// Each window's save writes what its user typed and nothing else: a figure its box shows with
// fewer decimals, or a default its box shows for an empty field, stays as stored; a value both
// workstations stored alike is no conflict. Then, the record deleted on the other workstation,
// the save is refused naming it and the window keeps the typing.
TEST_P(RecordWindowsMeanwhileTest, EachWindowWritesOnlyTheBoxesItsUserChanged) {
    const auto other = database().openAnother();
    for (const WindowCase& c : kWindowCases) {
        SCOPED_TRACE(c.name);
        const QString row = QStringLiteral("FROM %1 WHERE %2").arg(QLatin1String(c.table), QLatin1String(c.where));
        db().execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(c.table, c.stored, c.where));
        const db::Recordset before = db().open(QStringLiteral("SELECT * ") + row);

        const std::unique_ptr<shell::BuildFileWindow> window = c.open();
        window->setActiveConnection(&session::SQLConnection());
        test_support::activate(window.get());
        const auto edit = [&] {
            QAbstractItemModel* listed = window->grdListing->model();
            for (int r = 0; r < listed->rowCount(); ++r)
                if (listed->index(r, 0).data().toString() == QLatin1String(c.code))
                    window->grdListing->setCurrentIndex(listed->index(r, 0));
            window->cmdOptions[shell::BuildFileWindow::Edit]->click();
            ASSERT_EQ(window->tabBuildFile->currentIndex(), shell::BuildFileWindow::EditTab);
        };
        const auto type = [&](const char* box, const char* text) {
            if (*box)
                test_support::enter(window->findChild<QLineEdit*>(QLatin1String(box)), QLatin1String(text),
                                    window->cmdSave);
        };
        edit();
        other->execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(c.table, c.alikeColumn, c.where),
                       {QLatin1String(c.alike)});
        type(c.alikeBox, c.alike);
        type(c.mineBox, c.mine);
        {
            ui::MessageScript messages;
            ui::ModalScript questions([](QWidget* dialog) { dialog->close(); });
            window->cmdSave->click();
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
            EXPECT_EQ(questions.shownCount(), 0) << "no price changed";
        }
        EXPECT_EQ(window->tabBuildFile->currentIndex(), shell::BuildFileWindow::ListTab) << "saved";
        const db::Recordset after = db().open(QStringLiteral("SELECT * ") + row);
        for (int field = 0; field < before.fieldCount(); ++field) {
            const QString column = before.fieldName(field);
            SCOPED_TRACE(column.toStdString());
            const QVariant now = after.value(column);
            if (column.compare(QLatin1String(c.alikeColumn), Qt::CaseInsensitive) == 0)
                EXPECT_TRUE(db::sameFieldValue(now, QLatin1String(c.alike))) << now.toString().toStdString();
            else if (column.compare(QLatin1String(c.mineColumn), Qt::CaseInsensitive) == 0)
                EXPECT_TRUE(db::sameFieldValue(now, QLatin1String(c.mine))) << now.toString().toStdString();
            else
                EXPECT_TRUE(now.isNull() == before.value(column).isNull() &&
                            db::sameFieldValue(now, before.value(column)))
                    << "was " << before.value(column).toString().toStdString() << ", now "
                    << now.toString().toStdString();
        }

        // Deleted on the other workstation while the window shows it.
        edit();
        other->execute(QStringLiteral("DELETE ") + row);
        type(c.alikeBox, "ZZ");
        ui::MessageScript messages;
        window->cmdSave->click();
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts().first().endsWith(" has been deleted meanwhile and can no longer be saved."))
            << messages.texts().first().toStdString();
        EXPECT_EQ(window->tabBuildFile->currentIndex(), shell::BuildFileWindow::EditTab);
        EXPECT_EQ(window->findChild<QLineEdit*>(QLatin1String(c.alikeBox))->text(), "ZZ") << "the typing is kept";
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) ") + row).toInt(), 0) << "nothing written";
    }
    test_support::expectLedgerMatchesBalances(db());
}

// A record window adding a record while another workstation adds one: the record of a key its
// user typed, made meanwhile, refuses the save naming it, nothing is written and the window keeps
// the typing; a window that numbers its records saves its own under the next number. Either way
// the other's row stays as it was stored.
struct AddCase {
    const char* name;
    std::function<std::unique_ptr<shell::BuildFileWindow>()> open;
    std::function<void(shell::BuildFileWindow&)> type;  // Add, then the new record's boxes
    const char* table;
    const char* theirs;  // the other's row: "(columns) VALUES (...)"
    const char* where;   // of the other's row
    const char* refusal;  // "" where the window numbers its records
};

void add(shell::BuildFileWindow& w) { w.cmdOptions[shell::BuildFileWindow::New]->click(); }

void typeDescription(shell::BuildFileWindow& w) {
    add(w);
    test_support::enter(w.findChild<QLineEdit*>("txtDescription"), "OURS", w.cmdSave);
}

const AddCase kAddCases[] = {
    {"item per location", opens<frmBuildProductDept>(),
     [](shell::BuildFileWindow& w) {
         auto& window = static_cast<frmBuildProductDept&>(w);
         window.cboLocation->setText("CONVENIENCE STORE");
         QApplication::processEvents();
         add(w);
         test_support::enter(window.txtCode, "10002", window.txtGLCode);
         test_support::enter(window.txtGLCode, "5101", window.cmdSave);
     },
     "tbInvent", "(LocationID, ItemID, MinStockLevel, GLCode, isADSStock, ADSStock) VALUES ('20', '10002', 99, "
     "'THEIRS', 1, 7)", "LocationID = '20' AND ItemID = '10002'",
     "Item 10002 at location 20 was added on another workstation meanwhile: take it again."},
    {"product file", opens<frmBuildProduct>(),
     [](shell::BuildFileWindow& w) {
         auto& window = static_cast<frmBuildProduct&>(w);
         add(w);
         test_support::enter(window.txtProductName, "OURS", window.txtProductDesc);
         test_support::enter(window.txtSupplierCode, "1", window.txtBrandName);
         test_support::enter(window.txtUOMCode, "1", window.txtBrandName);
     },
     "tbInvMaster", "(ItemID, ItemName, SupplierID) VALUES ('10004', 'THEIRS', '2')", "ItemID = '10004'", ""},
    {"supplier", opens<reference_tables::frmBuildSupplier>(), typeDescription, "tbInvSupplier",
     "(SupplierID, SupplierName) VALUES ('10', 'THEIRS')", "SupplierID = '10'", ""},
    {"location", opens<reference_tables::frmBuildLocation>(), typeDescription, "tbInvLocation",
     "(LocationID, Location) VALUES ('31', 'THEIRS')", "LocationID = '31'", ""},
    {"terms", opens<reference_tables::frmBuildTerms>(),
     [](shell::BuildFileWindow& w) {
         typeDescription(w);
         test_support::enter(w.findChild<QLineEdit*>("txtNoDays"), "30", w.cmdSave);
     },
     "tbInvTerms", "(TermsID, Terms, NoDays) VALUES (2, 'THEIRS', 60)", "TermsID = 2", ""},
    {"unit of measure", opens<reference_tables::frmBuildUnitOfMeasure>(), typeDescription, "tbInvUnitOfMeasure",
     "(UnitOfMeasureID, UnitOfMeasure) VALUES (2, 'THEIRS')", "UnitOfMeasureID = 2", ""},
    {"category", opens<reference_tables::frmBuildCategory>(), typeDescription, "tbInvCategory",
     "(CategoryID, Category) VALUES ('2', 'THEIRS')", "CategoryID = '2'", ""},
    {"sub-class", opens<reference_tables::frmBuildSubClass>(), typeDescription, "tbInvSubClass",
     "(SubClassID, SubClassDesc) VALUES ('2', 'THEIRS')", "SubClassID = '2'", ""},
    {"group type", opens<reference_tables::frmGroupType>(), typeDescription, "tbInvGroupType",
     "(GroupCode, GroupDescription) VALUES (8, 'THEIRS')", "GroupCode = 8", ""},
    {"card type", opens<reference_tables::frmCardType>(), typeDescription, "tbPharmaCardType",
     "(CardTypeID, CardTypeName) VALUES (4, 'THEIRS')", "CardTypeID = 4", ""},
    {"location type", opens<reference_tables::frmBuildLocationType>(), typeDescription, "tbInvLocationType",
     "(LocationTypeID, LocationType) VALUES ('5', 'THEIRS')", "LocationTypeID = '5'", ""},
    {"business type", opens<reference_tables::frmBuildBusinessType>(), typeDescription, "tbInvBusinessType",
     "(BusinessTypeID, BusinessType) VALUES ('6', 'THEIRS')", "BusinessTypeID = '6'", ""},
    {"classification", opens<reference_tables::frmBuildClassification>(), typeDescription, "tbInvClassification",
     "(ItemClassificationID, ItemClassificationName) VALUES ('R', 'THEIRS')", "ItemClassificationID = 'R'", ""},
};

TEST_P(RecordWindowsMeanwhileTest, ARecordAddedMeanwhileIsNeverWrittenOver) {
    const auto other = database().openAnother();
    for (const AddCase& c : kAddCases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<shell::BuildFileWindow> window = c.open();
        window->setActiveConnection(&session::SQLConnection());
        test_support::activate(window.get());
        c.type(*window);
        ASSERT_EQ(window->tabBuildFile->currentIndex(), shell::BuildFileWindow::EditTab);
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table);
        const int rowsBefore = db().scalar(count).toInt();
        other->execute(QStringLiteral("INSERT INTO %1 %2").arg(c.table, c.theirs));
        const QString row = QStringLiteral("SELECT * FROM %1 WHERE %2").arg(c.table, c.where);
        const db::Recordset theirs = db().open(row);

        ui::MessageScript messages;
        ui::ModalScript questions([](QWidget* dialog) { dialog->close(); });
        window->cmdSave->click();
        if (*c.refusal) {
            EXPECT_EQ(messages.texts(), QStringList{c.refusal});
            EXPECT_EQ(window->tabBuildFile->currentIndex(), shell::BuildFileWindow::EditTab) << "the typing is kept";
            EXPECT_EQ(db().scalar(count).toInt(), rowsBefore + 1) << "nothing written";
        } else {
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
            EXPECT_EQ(db().scalar(count).toInt(), rowsBefore + 2) << "ours under the next number";
        }
        test_support::expectSameRow(db().open(row), theirs);
    }
    test_support::expectLedgerMatchesBalances(db());
}

INVENTORY_INSTANTIATE_BACKENDS(RecordWindowsMeanwhileTest);

}  // namespace
