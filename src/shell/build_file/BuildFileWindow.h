#pragma once

#include "platform/db/HeldRecord.h"
#include "platform/db/Recordset.h"

#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QVBoxLayout;

namespace db {
class Connection;
}

namespace shell {

class EntryConventions;
class ListingModel;

// The "&Print" button of a Build File window: shown, present but hidden, or absent.
enum class PrintButton { Shown, Hidden, Absent };

// What sets one Build File window apart from the others in its frame.
struct BuildFileLayout {
    QString name;  // the window's class name, also its objectName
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
    // A size the user may change, or a fixed border.
    bool sizable = false;
    QString newCaption = QStringLiteral("&New");
    // The sort options; the second is chosen when the window opens.
    QStringList sortCaptions = {QStringLiteral("Code"), QStringLiteral("Desc")};
    // A bar code typed into the search box is replaced by the code of its item.
    bool searchesBarcodes = false;
    // Widths of the list's first columns after every load.
    std::vector<int> columnTwips;
    // Where the frames beside the tabs and the inactive box stand.
    bool sortingAboveOptions = false;
    bool inactiveBesideSearch = false;
};

// The Build File frame: a list tab (search box, inactive box, grid) and an edit tab (the record
// frame with Save and Cancel), the option buttons (New, Edit, Refresh, Print, Close) and the
// sort options. The list narrows by a search text that serves one load only, lists either the
// inactive rows or the others, and is read again after every save; the edit tab shows the
// record of the list's current row or a new one. While the edit tab is shown the window sees
// every key first (Enter moves on, an apostrophe is dropped, letters become capitals); while
// the list tab is shown Escape closes the window. Each window states its list, its record and
// its save.
class BuildFileWindow : public QWidget {
    Q_OBJECT
public:
    ~BuildFileWindow() override;

    // The connection of every statement of the window; given before it is shown.
    void setActiveConnection(db::Connection* connection) { connection_ = connection; }

    QPoint positionTwips() const { return layout_.positionTwips; }

    enum Tab { ListTab = 0, EditTab = 1 };
    enum Option { New = 0, Edit = 1, Refresh = 2, Print = 3, Close = 4 };

    QTabWidget* tabBuildFile = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTableView* grdListing = nullptr;
    QCheckBox* chkActive = nullptr;
    QGroupBox* fraEdit = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<QPushButton*, 5> cmdOptions{};  // Print is null where the window has none
    QGroupBox* fraSorting = nullptr;
    std::vector<QRadioButton*> optSorting;

protected:
    BuildFileWindow(BuildFileLayout layout, QWidget* parent);

    // The list's rows for the search text (empty: all) and the window's own filters.
    virtual db::Recordset listingRows(const QString& searchText) = 0;
    // After every load, with rows or none: headings, hidden columns, row colours.
    virtual void listingShown() {}
    // The edit tab is shown: fill it (loadRecord) and put the focus where the window wants it.
    virtual void enterRecordPage() = 0;
    // Whether the edit tab may be shown now; false sends the user back to the list.
    virtual bool recordPageAllowed() { return true; }
    // The edit tab for a new record.
    virtual void clearRecord() = 0;
    // The edit tab for the record of that code; false when there is no such record (the boxes
    // are then left as they were).
    virtual bool fillRecord(const QString& code) = 0;
    // "&Save": checks and saves the edit tab, and loads the list again when it saved.
    virtual void saveRecord() = 0;
    // The record as fillRecord read it, for the save (none for a new one): the save writes only
    // the fields its user changed.
    std::optional<db::HeldRecord> held_;
    // "&Print": nothing unless the window prints its list.
    virtual void printListing() {}
    // The window loads (each time it is shown after being closed), before its first list
    // load; and it closes.
    virtual void opened() {}
    virtual void closing() {}

    db::Connection& connection() const;
    // Loads the list; a failure is shown and leaves the grid as it was. Brings the list tab to
    // the front.
    void loadListing();
    // Makes the listed row of that code (first column) the current one, when it is listed.
    void selectListed(const QString& code);
    // Fills the edit tab for the code selected last: a new record when there is none, else the
    // record, or "Error Loading Record..." when it is gone.
    void loadRecord();
    int sortIndex() const;
    // The shown list (with its row colours).
    ListingModel& listing() const { return *model_; }
    // The list tab's area above the search line (a location list).
    QHBoxLayout* listTopArea() const { return listTopArea_; }
    // The record frame's area above Save and Cancel, where the window lays out its boxes.
    QVBoxLayout* recordArea() const { return recordArea_; }

    // A box whose text, trimmed, is empty: the message with the critical icon, the focus into
    // the box, and false.
    bool requireText(QLineEdit* box, const QString& message);
    // A check of an entry box that runs, for every enabled such box, before "&Save" saves: a
    // false check keeps the focus in its box and nothing is saved.
    void checkBeforeSave(QWidget& box, std::function<bool()> check);
    // The same check also when the box is left (ValidateOnLeave).
    void checkOnLeaveAndSave(QWidget& box, const std::function<bool()>& check);
    // Runs a user's action: an error is shown with its description; the window stays usable.
    void runAction(const std::function<void()>& action);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildListTab();
    void buildEditTab();
    QGroupBox* buildOptions();
    QGroupBox* buildSorting();
    void opening();
    void putRecordButtonsLast();
    void LoadListing();
    void SetTabState(int tab);
    void tabChanged(int tab);
    void showEditTab();
    void editSelected();
    void search();
    void followCurrentRow();
    bool typeAhead(const QKeyEvent& key);
    void saveChecked();

    BuildFileLayout layout_;
    db::Connection* connection_ = nullptr;
    ListingModel* model_ = nullptr;
    EntryConventions* entryKeys_ = nullptr;
    QHBoxLayout* listTopArea_ = nullptr;
    QVBoxLayout* recordArea_ = nullptr;
    bool loaded_ = false;
    // The code the edit tab shows next (empty: a new record), the text the next list load
    // searches for, and whether the last load found rows.
    QString selectedCode_;
    QString searchText_;
    bool hasRows_ = false;
    std::vector<std::pair<QWidget*, std::function<bool()>>> saveChecks_;
};

}  // namespace shell
