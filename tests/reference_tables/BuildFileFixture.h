#pragma once

#include "lookup/WindowDriving.h"
#include "platform/ui/MessageBox.h"
#include "reference_tables/ReferenceTableWindow.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <memory>

namespace reference_tables_test {

using shell::BuildFileWindow;

// A signed-on user and Build File windows opened on the signed-on connection, as the main
// window's entries open them.
class BuildFileTest : public test_support::DatabaseTest {
protected:
    void prepare() override {
        test_support::worksAs(db());
        user_ = std::make_unique<test_support::SignedOnUser>(database().settings(), QStringLiteral("ADMIN"),
                                                             QStringLiteral("ADMINISTRATOR"), QStringLiteral("00"));
    }
    void TearDown() override {
        user_.reset();
        DatabaseTest::TearDown();
    }

    template <class W>
    std::unique_ptr<W> open() {
        auto window = std::make_unique<W>();
        window->setActiveConnection(&session::SQLConnection());
        lookup_test::activate(window.get());
        return window;
    }

    static void click(BuildFileWindow& w, BuildFileWindow::Option option) {
        w.cmdOptions[option]->click();
        QApplication::processEvents();
    }
    static QStringList column(const BuildFileWindow& w, int column = 0) {
        QStringList cells;
        for (int row = 0; row < lookup_test::rows(w.grdListing); ++row)
            cells << lookup_test::cell(w.grdListing, row, column);
        return cells;
    }
    static void search(BuildFileWindow& w, const QString& text) {
        w.txtSearch->setText(text);
        lookup_test::press(w.txtSearch, Qt::Key_Return);
    }
    // Selects the list's row whose code is given and opens it on the edit tab.
    static void edit(BuildFileWindow& w, const QString& code) {
        const int row = column(w).indexOf(code);
        ASSERT_GE(row, 0) << code.toStdString();
        w.grdListing->setCurrentIndex(w.grdListing->model()->index(row, 0));
        click(w, BuildFileWindow::Edit);
        ASSERT_EQ(w.tabBuildFile->currentIndex(), BuildFileWindow::EditTab);
    }
    // Replaces the text of a box as the user types it (through the window's key rules).
    static void retype(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        lookup_test::press(box, Qt::Key_Delete);
        lookup_test::type(box, text);
    }

    db::Connection& signedOn() { return session::SQLConnection(); }

private:
    std::unique_ptr<test_support::SignedOnUser> user_;
};

}  // namespace reference_tables_test
