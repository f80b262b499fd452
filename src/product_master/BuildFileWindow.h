#pragma once

#include "platform/db/Recordset.h"

#include <QStringList>
#include <QWidget>
#include <array>
#include <vector>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace db {
class Connection;
}

namespace product_master {

class ListingModel;

// What the product file windows share: the "&List" page (search box, inactive filter, listing
// grid) and the "&Edit/Add" page (the record frame fraEdit, filled by each window), the sorting
// options and the buttons New/Add, Edit, Refresh, Print and Close, the switch between the two
// pages, the search text that applies to one listing only, and the grid's keys.
class BuildFileWindow : public QWidget {
    Q_OBJECT
public:
    void setActiveConnection(db::Connection* connection) { connection_ = connection; }

    QTabWidget* tabBuildFile = nullptr;
    QCheckBox* chkActive = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTableView* grdListing = nullptr;
    QGroupBox* fraEdit = nullptr;
    QGroupBox* fraSorting = nullptr;
    std::vector<QRadioButton*> optSorting;
    // New (or Add), Edit, Refresh, Print, Close.
    std::array<QPushButton*, 5> cmdOptions{};

protected:
    BuildFileWindow(const QString& newCaption, const QStringList& sortCaptions, int initialSort,
                    QWidget* parent);

    // The connection given by the opener; a failure when none was given.
    db::Connection& connection() const;

    // The listing's rows for the search text (may be empty) and the window's filters.
    virtual db::Recordset queryListing(const QString& searchText) = 0;
    // After a listing with rows: column widths, headers, row colours.
    virtual void listingShown() {}
    // The record page is shown: load the record of selectedCode_ ("" for a new one).
    virtual void enterRecordPage() = 0;
    // Whether the record page may be shown now; false sends the user back to the list page.
    virtual bool recordPageAllowed() { return true; }
    // The search box's text when Enter is pressed, as the search uses it (a barcode becomes
    // its item code).
    virtual QString searchTextOf(const QString& typed) { return typed; }
    virtual void printListing() = 0;

    // Runs the listing; a failure is shown and leaves the grid as it was. Empties the search
    // text and brings the list page to the front; asPageChange sets the buttons for the list
    // page even when it was showing already (the window's first listing).
    void loadListing(bool asPageChange = false);
    void showRecordPage();
    void showListPage();
    bool recordPageShown() const;
    int sortIndex() const;
    // The shown listing (with its row colours).
    ListingModel& listing() const { return *model_; }
    // The list page's area above the search line (a location list).
    QHBoxLayout* listTopArea() const { return listTopArea_; }
    // Enter moves on and typed letters become capitals in every box of the record frame.
    void prepareRecordKeys();

    QString selectedCode_;
    bool hasRows_ = false;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetEditMode(bool editing);
    void pageChanged(int index);
    void searchEntered();
    void editClicked();
    void currentRowChanged();

    db::Connection* connection_ = nullptr;
    ListingModel* model_ = nullptr;
    QHBoxLayout* listTopArea_ = nullptr;
    QString searchText_;
};

}  // namespace product_master
