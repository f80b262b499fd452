#pragma once

#include "reference_tables/ListingQuery.h"

#include <QPoint>
#include <QSize>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <vector>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace db {
class Connection;
}

namespace shell {
class EntryConventions;
class RecordsetModel;
}  // namespace shell

namespace reference_tables {

// The "&Print" button of a Build File window: shown, present but hidden, or absent.
enum class PrintButton { Shown, Hidden, Absent };

// How one Build File window is laid out and opened.
struct BuildFileLayout {
    QString name;     // the window's class name, also its objectName
    QString caption;
    QSize clientTwips;
    QPoint positionTwips;
    // Laid out with the list tab in front: the first list load changes no tab, so every option
    // stays enabled until the first change of tab. Otherwise the list-tab settings apply from
    // the opening.
    bool listTabInFront = false;
    PrintButton print = PrintButton::Shown;
    // Enter in the search box moves on to the grid after the list has loaded.
    bool searchMovesToGrid = false;
    // A child window inside the main window, or a window of its own (optionally sizable).
    bool childWindow = true;
    bool sizable = false;
    int descriptionLength = 50;
};

// The Build File frame: a list tab (search box, grid, inactive box) and an edit tab (the
// record's boxes, Save and Cancel), the option buttons (New, Edit, Refresh, Print, Close) and
// the sort options. Rows are never deleted; a row no longer wanted is set inactive. Each window
// states its list, how it fills and saves the edit tab, and its own checks.
class BuildFileWindow : public QWidget {
    Q_OBJECT
public:
    ~BuildFileWindow() override;

    // The connection of every statement of the window; the only input.
    void setActiveConnection(db::Connection* connection) { connection_ = connection; }

    QPoint positionTwips() const { return layout_.positionTwips; }
    bool isChildWindow() const { return layout_.childWindow; }

    enum Tab { ListTab = 0, EditTab = 1 };
    enum Option { New = 0, Edit = 1, Refresh = 2, Print = 3, Close = 4 };

    QTabWidget* tabBuildFile = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTableView* grdListing = nullptr;
    QCheckBox* chkActive = nullptr;
    QGroupBox* fraEdit = nullptr;
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtDescription = nullptr;
    std::array<QRadioButton*, 2> optStatus{};  // "Active", "Inactive"
    std::map<int, QLabel*> Label2;             // captions of the boxes, by their index
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<QPushButton*, 5> cmdOptions{};  // Print is null where the window has none
    QGroupBox* fraSorting = nullptr;
    std::array<QRadioButton*, 2> optSorting{};  // "Code", "Desc"

protected:
    BuildFileWindow(BuildFileLayout layout, QWidget* parent);

    // The window's list.
    virtual ListingQuery listing() const = 0;
    // The edit tab for a new record.
    virtual void clearRecord() = 0;
    // The edit tab for the record whose code column 0 of the list shows; false when there is
    // no such record (the boxes are then left as they were).
    virtual bool fillRecord(const QString& code) = 0;
    // Checks the boxes and saves the record; false when a check refused it (and said why).
    virtual bool saveRecord() = 0;
    // "&Print": nothing unless the window prints its table.
    virtual void printTable() {}
    // The edit boxes as laid out, when the window opens again after it was closed.
    virtual void resetEditBoxes() { clearRecord(); }

    db::Connection& connection() const;
    // The grid of the edit tab's boxes: a caption (Label2 of that index) and its control per
    // row; a control may span the columns right of it.
    QGridLayout* editGrid() const { return editGrid_; }
    QLabel* addCaption(int index, const QString& caption, int row, int column = 0);
    // Option buttons in a row of their own, as one group.
    QWidget* optionRow(const std::vector<QRadioButton*>& options);

    // Status: "A" when "Active" is chosen, else "I"; and the choice for a stored status.
    QString chosenStatus() const;
    void showStatus(const QString& status);
    // A box whose text, trimmed, is empty: the message with the critical icon, the focus into
    // the box, and false.
    bool requireText(QLineEdit* box, const QString& message);

    // Runs a user's action: an error is shown with its description; the window stays usable.
    void runAction(const std::function<void()>& action);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildListTab();
    void buildEditTab();
    void buildOptions();
    void opening();
    void LoadListing();
    void LoadRecord();
    void SetTabState(int tab);
    void tabChanged(int tab);
    void showEditTab();
    void editSelected();
    void search();
    void followCurrentRow();
    void closeWindow();
    void save();
    QString gridCode(int row) const;

    BuildFileLayout layout_;
    db::Connection* connection_ = nullptr;
    shell::RecordsetModel* model_ = nullptr;
    shell::EntryConventions* entryKeys_ = nullptr;
    QGridLayout* editGrid_ = nullptr;
    bool loaded_ = false;
    // The code the edit tab shows next (empty: a new record), the text the next list load
    // searches for, and whether the last load found rows.
    QString selectedCode_;
    QString searchText_;
    bool hasRows_ = false;
};

}  // namespace reference_tables
