#pragma once

#include "product_master/SellingPriceReview.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace shell {
class DataCombo;
}

namespace product_master {

class SellingPriceReviewModel;

// "Batch Update of Patient Selling Price": the proposed in-patient or out-patient selling prices
// of the items whose prices await review at every location, marked row by row ("Y" update, "N"
// leave, "D" delete the review), applied in one batch and proof-listed. Opening computes the
// proposals (sp_Inv_ComputeSellingPrice) under the animation window, in steps so that the
// animation keeps playing, and shows the window when they are done.
class frmUpdateSellingPrice : public QWidget {
    Q_OBJECT
public:
    explicit frmUpdateSellingPrice(QWidget* parent = nullptr);

    // "OUT" the out-patient prices; any other text the in-patient prices.
    void setUpdateInOut(const QString& value) { updateInOut_ = value; }
    QString UpdateInOut() const { return updateInOut_; }
    // The location whose report Print prints; each change of the location box replaces it.
    void setLocationID(const QString& value) { locationID_ = value; }
    QString LocationID() const { return locationID_; }

    shell::DataCombo* cboLocation = nullptr;
    QLabel* lblOutPatient = nullptr;
    QTableView* grdItems = nullptr;
    QPushButton* cmdExclude = nullptr;
    QPushButton* cmdInclude = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdCancel = nullptr;

    SellingPriceReviewModel& model() const { return *model_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    database::PatientType patientType() const;
    void opening();
    void computeAndLoad();
    void showList(SellingPriceReview review);
    void locationChanged();
    void markByKey(QChar key);
    void update();
    void print();

    SellingPriceReviewModel* model_ = nullptr;
    QString updateInOut_;
    QString locationID_;
    bool loaded_ = false;
};

}  // namespace product_master
