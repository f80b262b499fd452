/*
 * Runs one script over every code-table window, driven by a table of cases. Each WindowCase gives
 * a window's caption, table, key, description and status columns, key kind and Print button, plus
 * a factory for the window. For each case the test opens the window, saves a first row through
 * New, inserts nine more straight into the table, sorts by code and deactivates code 10. It checks
 * the stored values with SQL built from the case's names.
 */
#include "BuildFileFixture.h"

#include "reference_tables/CodeTableWindows.h"

using namespace reference_tables_test;
using namespace reference_tables;
using W = shell::BuildFileWindow;

namespace {

// Shown and Hidden mean the window has a Print button, visible or not; Absent means its slot in
// cmdOptions is null.
enum class Print { Shown, Hidden, Absent };

struct WindowCase {
    const char* caption;
    const char* table;
    const char* key;
    const char* description;
    const char* status;
    // True when the key column holds text, so codes are bound as strings and sort 1, 10, 2; false
    // binds them as integers, which sort 1, 2, 3.
    bool textKey;
    Print print;
    // Builds a fresh window as its base type, so one loop can drive every window.
    std::function<std::unique_ptr<ReferenceTableWindow>()> make;
};

template <class Window>
std::function<std::unique_ptr<ReferenceTableWindow>()> maker() {
    return [] { return std::make_unique<Window>(); };
}

const WindowCase kWindows[] = {
    {"Build File (Unit of Measure)", "tbInvUnitOfMeasure", "UnitOfMeasureID", "UnitOfMeasure", "Status", false,
     Print::Shown, maker<frmBuildUnitOfMeasure>()},
    {"Build File (Category)", "tbInvCategory", "CategoryID", "Category", "Active", true, Print::Hidden,
     maker<frmBuildCategory>()},
    {"Build File (Sub Classification)", "tbInvSubClass", "SubClassID", "SubClassDesc", "Status", true,
     Print::Hidden, maker<frmBuildSubClass>()},
    {"BUILD FILE (Group Type)", "tbInvGroupType", "GroupCode", "GroupDescription", "Status", false, Print::Absent,
     maker<frmGroupType>()},
    {"BUILD FILE (Card Type)", "tbPharmaCardType", "CardTypeID", "CardTypeName", "Status", false, Print::Absent,
     maker<frmCardType>()},
    {"Build File (Location Type)", "tbInvLocationType", "LocationTypeID", "LocationType", "Status", true,
     Print::Hidden, maker<frmBuildLocationType>()},
    {"Build File (Business Type)", "tbInvBusinessType", "BusinessTypeID", "BusinessType", "Status", true,
     Print::Hidden, maker<frmBuildBusinessType>()},
};

class CodeTableWindows : public BuildFileTest {};

// Each window over its own table: its caption and Print button, the first code 1, codes
// sorted as their column sorts them, the status column, and saving inactive.
TEST_P(CodeTableWindows, EachWindowKeepsItsTable) {
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.caption);
        ui::MessageScript messages;
        std::unique_ptr<ReferenceTableWindow> w = c.make();
        w->setActiveConnection(&signedOn());
        lookup_test::activate(w.get());
        EXPECT_EQ(w->windowTitle(), c.caption);
        // A null Print slot is allowed only for the Absent cases; visibility is checked just when
        // the button exists.
        EXPECT_EQ(w->cmdOptions[W::Print] == nullptr, c.print == Print::Absent);
        if (w->cmdOptions[W::Print]) {
            EXPECT_EQ(w->cmdOptions[W::Print]->isVisible(), c.print == Print::Shown);
        }
        EXPECT_EQ(w->txtDescription->maxLength(), 30);

        click(*w, W::New);
        retype(w->txtDescription, "first");
        w->cmdSave->click();
        const auto stored = [&](const char* column, const QString& code) {
            return db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, c.table, c.key),
                               {c.textKey ? QVariant(code) : QVariant(code.toInt())});
        };
        EXPECT_EQ(stored(c.description, "1").toString(), "FIRST");
        EXPECT_EQ(stored(c.status, "1").toString(), "A");

        // Codes 2 to 10 go into the table without the window; the sort click below reloads the
        // list, so they appear without Refresh.
        for (int code = 2; code <= 10; ++code)
            db().execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, 'A')")
                             .arg(c.table, c.key, c.description, c.status),
                         {c.textKey ? QVariant(QString::number(code)) : QVariant(code),
                          QStringLiteral("ROW %1").arg(code)});
        w->optSorting[0]->click();
        EXPECT_EQ(column(*w).mid(0, 3), c.textKey ? QStringList({"1", "10", "2"}) : QStringList({"1", "2", "3"}));

        edit(*w, "10");
        EXPECT_EQ(w->txtDescription->text(), "ROW 10");
        w->optStatus[1]->click();
        w->cmdSave->click();
        EXPECT_EQ(stored(c.status, "10").toString(), "I");
        // Ten rows less the one just made inactive: with the inactive box cleared, the list holds
        // the other nine.
        EXPECT_EQ(column(*w).size(), 9);
        EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
    }
}

INVENTORY_INSTANTIATE_BACKENDS(CodeTableWindows);

}  // namespace
