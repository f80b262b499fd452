#include "BuildFileFixture.h"

#include "reference_tables/frmBuildClassification.h"
#include "support/Builders.h"

using namespace reference_tables_test;
using reference_tables::frmBuildClassification;
using W = shell::BuildFileWindow;

namespace {

class ClassificationWindow : public BuildFileTest {
protected:
    QVariant stored(const QString& code, const char* column) {
        return db().scalar(
            QStringLiteral("SELECT %1 FROM tbInvClassification WHERE ItemClassificationID = ?").arg(column), {code});
    }
    int count() { return db().scalar("SELECT COUNT(*) FROM tbInvClassification").toInt(); }
    void saveNew(frmBuildClassification& w, const QString& description) {
        click(w, W::New);
        retype(w.txtDescription, description);
        w.cmdSave->click();
    }
};

// New classifications take the letter after the highest; after Z there is none left.
TEST_P(ClassificationWindow, LettersFromAToZ) {
    const struct {
        std::vector<const char*> present;
        const char* next;  // null: refused
    } cases[] = {{{}, "A"}, {{"A", "C"}, "D"}, {{"B", "Z"}, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next ? c.next : "none");
        db().execute("DELETE FROM tbInvClassification");
        for (const char* code : c.present)
            test_support::addClassification(db(), {.itemClassificationID = code, .itemClassificationName = code});
        ui::MessageScript messages;
        auto w = open<frmBuildClassification>();
        saveNew(*w, "surgical supplies");
        if (c.next) {
            EXPECT_TRUE(messages.shown().empty());
            EXPECT_EQ(stored(c.next, "ItemClassificationName").toString(), "SURGICAL SUPPLIES");
            EXPECT_EQ(w->tabBuildFile->currentIndex(), W::ListTab);
        } else {
            ASSERT_EQ(messages.shown().size(), 1u);
            EXPECT_TRUE(messages.texts().front().contains("A to Z"));
            EXPECT_EQ(count(), int(c.present.size()));
            EXPECT_EQ(w->tabBuildFile->currentIndex(), W::EditTab);
            EXPECT_EQ(w->txtDescription->text(), "SURGICAL SUPPLIES");
        }
    }
}

// The type: none chosen right after opening (saved as non-drug), the last one shown kept for a
// new classification, anything but "D" read as non-drug.
TEST_P(ClassificationWindow, ClassificationType) {
    test_support::addClassification(db(), {.itemClassificationID = "D", .itemClassificationName = "DRUGS",
                                           .classificationType = "D"});
    test_support::addClassification(db(), {.itemClassificationID = "M", .itemClassificationName = "MISC",
                                           .status = QString(), .classificationType = QString()});
    auto w = open<frmBuildClassification>();
    // Laid out with the list tab in front: every option enabled until the first change of tab.
    EXPECT_TRUE(w->cmdOptions[W::Print]->isEnabled());
    click(*w, W::New);
    EXPECT_FALSE(w->optType[0]->isChecked());
    EXPECT_FALSE(w->optType[1]->isChecked());
    retype(w->txtDescription, " spaced ");
    w->cmdSave->click();
    EXPECT_EQ(stored("N", "ClassificationType").toString(), "N");
    EXPECT_EQ(stored("N", "ItemClassificationName").toString(), " SPACED ");  // as typed

    edit(*w, "D");
    EXPECT_TRUE(w->optType[0]->isChecked());
    w->cmdCancel->click();
    click(*w, W::New);
    EXPECT_TRUE(w->optType[0]->isChecked());
    w->cmdCancel->click();

    // Null type and status open as non-drug and active; saved untouched they stay null, a type
    // chosen is written.
    edit(*w, "M");
    EXPECT_TRUE(w->optType[1]->isChecked());
    EXPECT_TRUE(w->optStatus[0]->isChecked());
    w->cmdSave->click();
    EXPECT_TRUE(stored("M", "ClassificationType").isNull());
    EXPECT_TRUE(stored("M", "Status").isNull());
    edit(*w, "M");
    w->optType[0]->click();
    w->cmdSave->click();
    EXPECT_EQ(stored("M", "ClassificationType").toString(), "D");
    EXPECT_TRUE(stored("M", "Status").isNull());
    EXPECT_EQ(count(), 3);

    w->optSorting[0]->click();
    EXPECT_EQ(column(*w), QStringList({"D", "M", "N"}));
}

INVENTORY_INSTANTIATE_BACKENDS(ClassificationWindow);

}  // namespace
