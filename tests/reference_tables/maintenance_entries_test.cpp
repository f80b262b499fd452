/*
 * Tests that the main window's maintenance menu entries open their build-file windows inside its
 * MDI workspace, and that user rights and the site decide which entries are enabled and visible.
 * The fixture's mainWindow adds a user with the given rights, loads that user's settings and sets
 * the site rules before it builds, loads and shows the main window. activeChild then reads the
 * workspace's active sub-window back as a BuildFileWindow. Each test runs once for every database
 * backend.
 */
#include "BuildFileFixture.h"

#include "app/frmInvMain.h"
#include "session/Session.h"
#include "shell/StartupLoaders.h"
#include "support/Builders.h"
#include "support/WindowDriving.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace reference_tables_test;

namespace {

class MaintenanceEntries : public BuildFileTest {
protected:
    // The main window of a signed-on user with these menu rights, at this site.
    std::unique_ptr<app::frmInvMain> mainWindow(const QStringList& rights, const QString& site) {
        // Rights, settings and site rules are all set before the window is constructed, because
        // RightsAndSite checks the entries' states as soon as this returns.
        test_support::addUser(db(), {.rights = rights});
        shell::LoadUserSettings();
        session::current().gSiteRules = domain::SiteRules(site);
        auto window = std::make_unique<app::frmInvMain>();
        window->load();
        window->show();
        QApplication::setActiveWindow(window.get());  // as the user's main window is
        return window;
    }
    static BuildFileWindow* activeChild(app::frmInvMain& window) {
        QMdiSubWindow* frame = window.workspace()->activeSubWindow();
        // Gives nullptr when no sub-window is active or when the active one does not hold a
        // BuildFileWindow.
        return frame ? qobject_cast<BuildFileWindow*>(frame->widget()) : nullptr;
    }
};

// Every entry opens its window with the signed-on connection inside the main window.
TEST_P(MaintenanceEntries, EveryEntryOpensItsWindow) {
    // One active term, so the terms window lists exactly one row, as the later row checks expect.
    db().execute("INSERT INTO tbInvTerms (TermsID, Terms, NoDays, Status) VALUES (1, 'COD', 0, 'A')");
    // Right "*" at site MOQ is meant to enable and show every entry, including location type and
    // business type.
    auto window = mainWindow({"*"}, "MOQ");
    const struct {
        QAction* entry;
        const char* window;
        const char* caption;
    } entries[] = {
        {window->mnuLocation, "frmBuildLocation", "Build File (Location/Department)"},
        {window->mnuSupplier, "frmBuildSupplier", "Build File (Supplier)"},
        {window->mnuProductClass, "frmBuildClassification", "Build File (Item Classification)"},
        {window->mnuTerms, "frmBuildTerms", "Build File (Terms of Payment)"},
        {window->mnuUOM, "frmBuildUnitOfMeasure", "Build File (Unit of Measure)"},
        {window->mnuCategory, "frmBuildCategory", "Build File (Category)"},
        {window->mnuSubClass, "frmBuildSubClass", "Build File (Sub Classification)"},
        {window->mnuGrpType, "frmGroupType", "BUILD FILE (Group Type)"},
        {window->mnuLocationType, "frmBuildLocationType", "Build File (Location Type)"},
        {window->mnuBusinessType, "frmBuildBusinessType", "Build File (Business Type)"},
        {window->mnuCardType, "frmCardType", "BUILD FILE (Card Type)"},
    };
    // Collects any message box shown while the entries open; the loop must end with none shown.
    ui::MessageScript messages;
    for (const auto& e : entries) {
        SCOPED_TRACE(e.window);
        ASSERT_TRUE(e.entry->isVisible());
        ASSERT_TRUE(e.entry->isEnabled());
        e.entry->trigger();
        // Lets the window that the trigger opens be created and activated before it is looked up
        // by object name.
        QApplication::processEvents();
        auto* opened = window->findChild<BuildFileWindow*>(QLatin1String(e.window));
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opened->isVisible());
        EXPECT_EQ(opened->windowTitle(), e.caption);
        // False here means the window is embedded in the workspace and is not a top-level window.
        EXPECT_FALSE(opened->isWindow());
        if (e.entry != window->mnuProductClass) {
            EXPECT_EQ(activeChild(*window), opened);
        }
        EXPECT_TRUE(opened->cmdOptions[BuildFileWindow::New]->isEnabled());
    }
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
    // A fixed size and tiled layout give the kept picture the same layout on every run.
    window->resize(1100, 760);
    window->workspace()->tileSubWindows();
    test_support::keepPicture(*window, "frmInvMain_BuildFiles");

    // Chosen again while open: the same window to the front, as it was.
    auto* terms = window->findChild<BuildFileWindow*>("frmBuildTerms");
    terms->txtSearch->setText("CO");
    // Location is brought to the front first, so choosing Terms must bring back the same instance
    // from behind, with its search text and filtered list intact.
    window->mnuLocation->trigger();
    window->mnuTerms->trigger();
    EXPECT_EQ(activeChild(*window), terms);
    EXPECT_EQ(terms->txtSearch->text(), "CO");
    EXPECT_EQ(lookup_test::rows(terms->grdListing), 1);

    // Closed and chosen again: it opens afresh.
    terms->cmdOptions[BuildFileWindow::Close]->click();
    QApplication::processEvents();
    EXPECT_FALSE(terms->isVisible());
    // The same pointer is used after Close, so Close hides the window rather than deleting it;
    // reopening clears the search box.
    window->mnuTerms->trigger();
    EXPECT_TRUE(terms->isVisible());
    EXPECT_EQ(terms->txtSearch->text(), "");
    EXPECT_EQ(lookup_test::rows(terms->grdListing), 1);
    window->close();
}

// The rights enable the entries that have one; the location and business types are shown only
// at site MOQ.
TEST_P(MaintenanceEntries, RightsAndSite) {
    // Only two rights and an empty site, so entries whose rights are missing and the site-only
    // entries can both be checked.
    auto window = mainWindow({"isSupplierTable", "isTermsTable"}, "");
    EXPECT_TRUE(window->mnuSupplier->isEnabled());
    EXPECT_TRUE(window->mnuTerms->isEnabled());
    for (QAction* entry : {window->mnuLocation, window->mnuProductClass, window->mnuUOM})
        EXPECT_FALSE(entry->isEnabled()) << entry->text().toStdString();
    // These entries have no right of their own and stay enabled and visible whatever the rights
    // are.
    for (QAction* entry : {window->mnuCategory, window->mnuSubClass, window->mnuGrpType, window->mnuCardType})
        EXPECT_TRUE(entry->isEnabled() && entry->isVisible()) << entry->text().toStdString();
    EXPECT_FALSE(window->mnuLocationType->isVisible());
    EXPECT_FALSE(window->mnuBusinessType->isVisible());
    window->close();
}

INVENTORY_INSTANTIATE_BACKENDS(MaintenanceEntries);

}  // namespace
