#pragma once

#include "stock_movements/AdjustmentSave.h"

#include <QWidget>
#include <array>

class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {
class DataCombo;
}

namespace stock_movements {

// The entry window shared by the physical count (frmAdjustCount) and the credit memo
// (frmAdjustCreditMemo): one item of a document at a time, at a location and a moment that stay
// from one save to the next. Save takes effect at once (AdjustmentSave.h); Ignore asks first,
// Exit too while an item is entered; Print shows the document's correction report. Each window
// states only what differs.
class AdjustmentWindow : public QWidget {
    Q_OBJECT
public:
    shell::DataCombo* cboLocation = nullptr;
    QLineEdit* txtDocNum = nullptr;
    QDateTimeEdit* txtTransDate = nullptr;
    QLineEdit* txtProdCode = nullptr;
    QLineEdit* txtProdName = nullptr;
    QLineEdit* txtProdDesc = nullptr;
    QLineEdit* txtOnHand = nullptr;
    QLineEdit* txtManualCount = nullptr;
    QLineEdit* txtLastInventoryCount = nullptr;
    QLineEdit* txtExpiration = nullptr;
    std::array<QPushButton*, 4> cmdOption{};  // Save, Exit, Ignore, Print Correction Report

    // Empties the item with its last adjustment date and expiry and puts the counted quantity
    // back to "0"; location, document and date stay.
    void ClearEntry();

protected:
    AdjustmentWindow(AdjustmentKind kind, const QString& caption, QWidget* parent);

    // The window's own part of opening and closing.
    virtual void loadLocations() = 0;
    virtual void opened() {}
    virtual void closed() {}
    // Checks of its own before a save; false stops it (after telling the user).
    virtual bool checkBeforeSave() { return true; }
    // The audit row written with a save, from the boxes as they stand.
    virtual QString auditTextOfSave() const { return QString(); }

    // The caption beside a control (hidden with it where a window does without it).
    QLabel* captionOf(QWidget* control) const;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void opening();
    bool checkLocation();
    bool checkItem();
    bool checkQuantity();
    void save();
    void exitWindow();
    void ignoreEntry();
    void printCorrectionReport();
    QDate expiryDate() const;

    AdjustmentKind kind_;
    bool loaded_ = false;
};

}  // namespace stock_movements
