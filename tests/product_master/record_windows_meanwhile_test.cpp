#include "ProductFixture.h"

#include "business/clsItemClass.h"
#include "database/procedures/PickListEntry.h"
#include "database/procedures/UserRightColumns.h"
#include "product_master/CardDiscountEntry.h"
#include "platform/db/HeldRecord.h"
#include "product_master/LocationItems.h"
#include "product_master/ProductSave.h"
#include "reference_tables/CodeTableRecord.h"
#include "reference_tables/CodeTableWindows.h"
#include "reference_tables/LocationRecord.h"
#include "reference_tables/SupplierRecord.h"
#include "reference_tables/TermsTable.h"
#include "settings/SiteSettings.h"
#include "settings/UserRightsStore.h"
#include "support/LedgerCheck.h"

#include <functional>

using namespace product_master;

namespace {

// A record window's save writes the fields its user changed and only those: a field another
// workstation changed after the window read the record stays; the same field changed on both
// refuses the save, naming the record, the field and both values, and writes nothing.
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
};

template <class T>
void put(const Typed& typed, const char* column, T& member) {
    if (typed.contains(QLatin1String(column)))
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
         held.saved(c, {QStringLiteral("Q")}, classification.savedFields());  // as the window does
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
         reference_tables::SupplierEntry e = *reference_tables::loadSupplier(c, "1");
         e.contact = held.value("ContactPerson").toString();  // as the window read it
         e.address1 = held.value("Address1").toString();
         put(typed, "ContactPerson", e.contact);
         put(typed, "Address1", e.address1);
         reference_tables::saveSupplier(c, held, e);
     }},
    {"location", "SELECT %1 FROM tbInvLocation WHERE LocationID = '20'", "RRPrefix", "RX", "RW", "POPrefix", "PW",
     [](db::Connection& c) { return reference_tables::heldLocation(c, "20"); },
     [](db::Connection& c, db::HeldRecord& held, const Typed& typed) {
         reference_tables::LocationEntry e = *reference_tables::loadLocation(c, "20");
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
     }},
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

TEST_P(RecordWindowsMeanwhileTest, EachSaveWritesWhatItsUserChanged) {
    const auto other = database().openAnother();
    for (const RecordWindow& w : kWindows) {
        SCOPED_TRACE(w.name);
        const auto stored = [&](const char* column) {
            return db().scalar(QString::fromLatin1(w.select).arg(QLatin1String(column)));
        };
        const QString update = QString::fromLatin1(w.select)
                                   .replace(QStringLiteral("SELECT %1 FROM"), QStringLiteral("UPDATE"))
                                   .replace(QStringLiteral(" WHERE"), QStringLiteral(" SET %1 = ? WHERE"));
        const QVariant fieldBefore = stored(w.field);
        const QVariant otherBefore = stored(w.other);

        // The same field on both: refused, naming both values; nothing written.
        db::HeldRecord held = w.read(db());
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

        // Another field in the window: both changes stored; saving again is not refused.
        db().execute(update.arg(QLatin1String(w.field)), {fieldBefore});
        held = w.read(db());
        other->execute(update.arg(QLatin1String(w.field)), {w.theirs});
        const Typed mine = {{w.other, w.otherTyped}};
        w.save(db(), held, mine);
        EXPECT_TRUE(db::sameFieldValue(stored(w.field), w.theirs)) << "theirs stays";
        EXPECT_TRUE(db::sameFieldValue(stored(w.other), w.otherTyped)) << "mine is stored";
        EXPECT_NO_THROW(w.save(db(), held, mine)) << "saved again from the same window";
    }
    test_support::expectLedgerMatchesBalances(db());
}

INVENTORY_INSTANTIATE_BACKENDS(RecordWindowsMeanwhileTest);

}  // namespace
