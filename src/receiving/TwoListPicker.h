#pragma once

#include "platform/db/Recordset.h"

#include <QDialog>
#include <QVariant>

class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QTableView;

namespace shell {
class RecordsetModel;
}

namespace receiving {

// The pickers of earlier documents (purchase orders, invoices): documents above, the lines of
// the highlighted one below. A picker either offers the documents (the lines only show what
// each holds) or, given one document, offers its lines (the document list is then shown but
// not usable). The frame that is picked from has its caption in red.
//
// Every showing loads afresh from the inputs set for it; when the picker closes its inputs
// return to their defaults, so a caller that forgets one gets the default, never what an
// earlier caller chose. A failing load is reported and leaves an empty list; the picker stays
// usable and the program goes on.
class TwoListPicker : public QDialog {
    Q_OBJECT
public:
    QGroupBox* documentFrame() const { return documentFrame_; }
    QGroupBox* lineFrame() const { return lineFrame_; }
    QTableView* documentList() const { return documentList_; }
    QTableView* lineList() const { return lineList_; }
    QPushButton* selectButton() const { return select_; }
    QPushButton* closeButton() const { return close_; }
    // The code the box that opened the picker holds: the lines open on that item's row.
    void setOpenOnItem(const QString& code) { openOnItem_ = code.trimmed(); }

protected:
    struct Names {
        const char* window;
        QString caption;
        const char* documentFrame;
        QString documentFrameCaption;
        const char* documentList;
        const char* lineFrame;
        QString lineFrameCaption;
        const char* lineList;
        const char* selectButton;
        const char* closeButton;
    };
    TwoListPicker(const Names& names, QWidget* parent);

    // What the picker lists; they may throw inv::Error.
    virtual db::Recordset loadDocuments() = 0;
    virtual db::Recordset loadLines(int documentRow) = 0;
    // Column captions and widths in twips (0 hides a column) once a list is filled.
    virtual void arrangeDocumentColumns() = 0;
    virtual void arrangeLineColumns() = 0;
    // The column of a line that holds its item's code.
    virtual int lineItemColumn() const = 0;
    // Called before the lists load on each showing: outputs that every showing clears.
    virtual void resetOutputs() = 0;
    // The outputs of Select (rows may be -1 when a list is empty) and of Close.
    virtual void takeSelection(int documentRow, int lineRow) = 0;
    virtual void takeNoSelection() = 0;
    // After the picker closed: every input back to its default.
    virtual void clearInputs() = 0;
    // True: the picker offers one document's lines; false: the documents.
    virtual bool pickingLines() const = 0;
    // Whether a document may be chosen while it shows no line.
    virtual bool documentNeedsLines() const { return false; }
    virtual QString selectCaption() const = 0;

    // A cell of a list as the database gave it (null outside the list).
    QVariant documentValue(int row, int column) const;
    QVariant lineValue(int row, int column) const;
    int documentCount() const;
    int lineCount() const;
    int currentDocumentRow() const;  // -1 when no document is listed
    // A filled list's format text (headings and alignments, shell/grid/GridFormat.h) and column
    // widths in twips (0 hides a column, -1 keeps the default).
    static void arrange(QTableView& list, const QString& format, const QList<int>& widthsTwips);
    // A twelfth, seventh, ... of a list's width in twips.
    static int widthShare(const QTableView& list, int parts);
    // A control of the subclass, left of the buttons and of those added before it (and so in
    // the Tab order).
    void addBesideButtons(QWidget* widget);

    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Lists the documents again (and the lines of the first).
    void reloadDocuments();

private:
    void open();
    void reloadLines();
    // The row of the item to open on, else the first.
    int openingLine() const;
    void updateSelectable();
    void select();
    static void setCaptionColour(QGroupBox& frame, bool pickedFrom);

    QGroupBox* documentFrame_ = nullptr;
    QGroupBox* lineFrame_ = nullptr;
    QTableView* documentList_ = nullptr;
    QTableView* lineList_ = nullptr;
    QPushButton* select_ = nullptr;
    QPushButton* close_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    shell::RecordsetModel* documents_ = nullptr;
    shell::RecordsetModel* lines_ = nullptr;
    QString openOnItem_;
};

}  // namespace receiving
