#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

// The packing change of one grid line. Set Packing, Quantity and UnitCost from the line, show
// it modally (ui::showModal); when isCanceled is false afterwards, write Packing, Quantity and
// UnitCost back into the line. Only the new packing is typed: leaving its box, or Enter in it,
// converts the quantity and unit cost (ChangePacking) and moves on to Apply. A packing that
// cannot convert keeps the focus in its box, except towards Cancel, which always closes.
class frmChangePacking : public QDialog {
    Q_OBJECT
public:
    explicit frmChangePacking(QWidget* parent = nullptr);
    ~frmChangePacking() override;

    QString Packing() const { return packing_; }
    void setPacking(const QString& text) { packing_ = text; }
    QString Quantity() const { return quantity_; }
    void setQuantity(const QString& text) { quantity_ = text; }
    QString UnitCost() const { return unitCost_; }
    void setUnitCost(const QString& text) { unitCost_ = text; }
    bool isCanceled() const { return canceled_; }
    void setIsCanceled(bool canceled) { canceled_ = canceled; }

    QLabel* lblTitle = nullptr;
    QLineEdit* txtOldPacking = nullptr;
    QLineEdit* txtOldQuantity = nullptr;
    QLineEdit* txtOldUnitCost = nullptr;
    QLineEdit* txtPacking = nullptr;
    QLineEdit* txtQuantity = nullptr;
    QLineEdit* txtUnitCost = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdCancel = nullptr;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Activate();
    // Converts the line for the typed packing; false (focus back in the box) when it cannot.
    bool ValidatePacking();
    void focusChanged(QWidget* old, QWidget* now);
    void Apply();

    QString packing_;
    QString quantity_;
    QString unitCost_;
    bool canceled_ = true;
};

}  // namespace shell
