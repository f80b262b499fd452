#pragma once

#include "database/documents/DocumentHeader.h"
#include "platform/db/Recordset.h"

#include <QColor>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QFrame;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace shell {

class RegisterModel;

// What the document registers (orders, receiving reports, transfers) share: the list of
// documents with the current-row marker and the state colours, the column of option buttons,
// the refresh flag gRefreshList around every button action (Refresh sets it) or a reload after
// each, a reload at every activation where the register asks for it, New and Edit only while the
// register has its entry window, the audit rows once per opening and closing, and the document
// each row lists: an action on a row reaches that document only, never a later one that took its
// record number after it was deleted. A reload keeps the chosen document's row current; a
// register states its list (the record number first, FirstSaveStamp last: RegisterModel.h), its
// colours and its actions; its own boxes go into filterArea().
class DocumentRegister : public QWidget {
    Q_OBJECT
public:
    enum Option { New = 0, Edit = 1, Print = 2, Post = 3, Delete = 4, Refresh = 5, Close = 6 };

    struct Design {
        QString caption;
        QString gridName;    // the grid's objectName, e.g. "flexMSHHeader"
        QString listFrame;   // caption of the frame around the grid
        QString format;      // headings: "  |<Rec. # |>Total Cost |..."
        std::vector<int> columnWidthsTwips;  // 0 hides a column
        int stateColumn = 0;  // grid column holding the state letter
        bool colourWholeRow = false;  // the state colours the whole row, not the marker alone
        std::array<QString, 7> optionCaptions;  // empty: the register has no such button
        QString openAudit;
        QString closeAudit;
        QString headerTable;   // the documents' header table (database/documents/DocumentHeader.h)
        QString documentWord;  // what the user calls one of them: "transfer", "purchase order"...
        // The list is read again after every action that ends without an error, and the refresh
        // flag gRefreshList is neither set nor read.
        bool reloadAfterEveryAction = false;
        // The list is read again whenever the register becomes the active window.
        bool reloadWhenActivated = false;
    };

    // The grid and the option buttons (null where the register has none).
    QTableView* grid() const { return grid_; }
    std::array<QToolButton*, 7> cmdOptions{};

    // Reads the list again (with the hourglass); an error is shown and leaves the grid as it was.
    // The row asked for by showAfterReload becomes current, else the row of the document current
    // before, else the first row.
    void loadList();
    // The shown text of a cell of the current row (grid columns).
    QString currentCell(int column) const;
    bool hasRows() const;
    // Wide enough for every shown column beside the option buttons.
    QSize sizeHint() const override;

protected:
    DocumentRegister(const Design& design, QWidget* parent = nullptr);

    // The register's rows, on the signed-on connection.
    virtual db::Recordset listRows() = 0;
    virtual QColor stateColour(const QString& state) const = 0;
    // The action of a button other than Refresh and Exit. It runs with gRefreshList cleared;
    // the list is read again afterwards when the action set it (or, with reloadAfterEveryAction,
    // when it ends without an error). Errors are shown by the caller.
    virtual void runOption(Option option) = 0;
    // Whether a button that needs rows is there to use at all: New and Edit need the entry window.
    virtual bool optionAvailable(Option option) const;
    // Called once the list is read and whenever a row becomes current or the grid takes the
    // focus: enable what depends on the current row.
    virtual void currentRowChanged() {}
    // Runs when the register opens, before its first list.
    virtual void prepareOpening() {}

    QVBoxLayout* filterArea() const { return filterArea_; }
    const Design& design() const { return design_; }
    // A register that serves several kinds of document names its kind before it opens.
    void setKind(const QString& documentWord, const QString& openAudit, const QString& closeAudit);
    // The document of the current row (of the first row when none is current), as listed.
    database::DocumentKey chosenDocument() const;
    // Whether the document is still on file; one deleted meanwhile (its record number perhaps
    // taken by another document since) is refused.
    bool stillListed(const database::DocumentKey& document);
    // "This transfer was deleted on another workstation meanwhile.", and the list is read again.
    void refuseAsDeleted();
    // Runs a button's action inside the refresh-flag protocol.
    void runAction(Option option);
    // Whether the register's entry window is there (set before it opens): New follows it at
    // once, Edit while there are rows too.
    void setHasEntryWindow(bool has);
    // "Are you sure you want to delete this record?"
    bool askToDelete();
    // At the next reading of the list the row whose cell of that grid column shows the text
    // becomes current (a document just saved), if it is listed.
    void showAfterReload(int column, const QString& text);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A reload at activation, which the click that activated the register may be pressing a
    // button through: when the chosen document is no longer listed, no row becomes current and
    // the buttons that act on a row say so until the user chooses one.
    void reloadAtActivation();
    void readList(bool atActivation);
    int rowToShow(const std::optional<database::DocumentKey>& shown, bool atActivation) const;
    int firstShownColumn() const;

    Design design_;
    QTableView* grid_;
    RegisterModel* model_;
    QVBoxLayout* filterArea_;
    QWidget* watchedFrame_ = nullptr;
    bool hasEntryWindow_ = false;
    bool open_ = false;         // shown since it was last closed
    // The chosen document, when it left the list at an activation.
    std::optional<database::DocumentKey> gone_;
    struct Wanted {
        int column;
        QString text;
    };
    std::optional<Wanted> wanted_;
};

// "This transfer was deleted on another workstation meanwhile." (the document word), and the
// register is read again: what a register and an entry window say of a document they name that
// was deleted meanwhile.
void refuseAsDeleted(const QString& documentWord, QWidget* parent);

}  // namespace shell
