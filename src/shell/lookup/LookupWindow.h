#pragma once

#include "shell/lookup/LookupSearch.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace shell {

class RecordsetModel;

// What the two lookup windows share: the search box and button, the result grid, Select and
// Cancel, the search step with its one-match flag, picking and the keyboard.
class LookupWindow : public QDialog {
    Q_OBJECT
public:
    bool blnExactMatch() const { return exactMatch_; }
    QString SearchString() const { return searchString_; }
    void setSearchString(const QString& text) { searchString_ = text; }
    // The code the box that opened the lookup holds: a list that shows it opens on its row.
    void setOpenOn(const QString& code) { openOn_ = code.trimmed(); }

    // Loading without showing: empties gLookupCode, clears the one-match flag, puts the search
    // text into the search box and searches with it. After a one-row search blnExactMatch is
    // set and SearchString holds that row's code.
    void Load();

    QLabel* Label1 = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QTableView* grdLookup = nullptr;
    // Index 1 "&Select", index 0 "&Cancel" (or "&Close").
    std::array<QPushButton*, 2> cmdOptions{};

protected:
    LookupWindow(const QString& searchLabel, const QString& cancelCaption, QWidget* parent);
    // Called by Load before the search: caption, location box.
    virtual void prepareLoad() {}
    virtual LookupStatement statement(const QString& searchText) const = 0;
    // The column whose text a pick takes.
    virtual int codeColumn() const = 0;
    virtual void setColumnWidths() = 0;
    // Whether a search without rows keeps the grid's columns (else the grid is emptied).
    virtual bool keepsColumnsWhenEmpty() const = 0;
    // Extra rows of the window above the search line.
    QVBoxLayout* topArea() const { return topArea_; }
    // The Down arrow in the search box moves to the grid.
    bool downArrowToGrid_ = false;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool RunSearch(const QString& searchText);
    // The row a search opens on: the opening code's, else the first match of a typed text; a
    // list of everything waits for the user's choice.
    QModelIndex openingRow(const QString& searchText) const;
    void searchClicked();
    void pick();
    void searchBoxKey(int key);

    RecordsetModel* model_ = nullptr;
    QVBoxLayout* topArea_ = nullptr;
    bool exactMatch_ = false;
    QString searchString_;
    QString openOn_;
};

}  // namespace shell
