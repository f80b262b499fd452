#pragma once

#include "reference_tables/ListingQuery.h"
#include "shell/build_file/BuildFileWindow.h"

#include <array>
#include <map>

class QGridLayout;

namespace reference_tables {

// A Build File window over a reference table: the list narrowed by the beginning of the
// description, and an edit tab with the row's code (read only; "New" for a new row), its
// description and its status, laid out by each window with its own boxes. Rows are never
// deleted; a row no longer wanted is set inactive.
class ReferenceTableWindow : public shell::BuildFileWindow {
    Q_OBJECT
public:
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtDescription = nullptr;
    std::array<QRadioButton*, 2> optStatus{};  // "Active", "Inactive"
    std::map<int, QLabel*> Label2;             // captions of the boxes, by their index

protected:
    ReferenceTableWindow(shell::BuildFileLayout layout, int descriptionLength, QWidget* parent);

    // The window's list.
    virtual ListingQuery listing() const = 0;
    // The edit boxes as laid out, when the window opens.
    virtual void resetEditBoxes() { clearRecord(); }

    // The grid of the edit tab's boxes: a caption (Label2 of that index) and its control per
    // row; a control may span the columns right of it.
    QGridLayout* editGrid() const { return editGrid_; }
    QLabel* addCaption(int index, const QString& caption, int row, int column = 0);
    // The code in row 0 and the description in row 1, the description spanning that many
    // columns; the status options in a row of their own.
    void addCodeRows(const QString& codeCaption = QStringLiteral("Code"),
                     const QString& descriptionCaption = QStringLiteral("Description"), int descriptionSpan = 1);
    void addStatusRow(int row, int columnSpan = 1);

    // Status: "A" when "Active" is chosen, else "I"; and the choice for a stored status.
    QString chosenStatus() const;
    void showStatus(const QString& status);
    // The code to save: empty for a new row.
    QString codeToSave() const;

    db::Recordset listingRows(const QString& searchText) override;
    void enterRecordPage() override;
    void opened() override { resetEditBoxes(); }

private:
    QGridLayout* editGrid_ = nullptr;
};

}  // namespace reference_tables
