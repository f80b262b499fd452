#pragma once

#include <QDialog>

class QPushButton;
class QTableView;

namespace shell {
class RecordsetModel;
}

namespace stock_movements {

// "Inventory Request": the department requests that wait to be made into transfers, with the
// lines of the one clicked. Show it modally (ui::showModal) and read DocumentNumber: the
// request to process, "" when none was chosen.
class frmProcessRequest : public QDialog {
    Q_OBJECT
public:
    explicit frmProcessRequest(QWidget* parent = nullptr);

    QString DocumentNumber() const { return documentNumber_; }
    void setDocumentNumber(const QString& number) { documentNumber_ = number; }

    // The lines of the list's current request.
    void LoadDetails();

    QTableView* grdListing = nullptr;
    QTableView* grdDetails = nullptr;
    QPushButton* cmdProcess = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadRequests();
    QString currentRequest() const;
    void Process();

    shell::RecordsetModel* requests_ = nullptr;
    shell::RecordsetModel* lines_ = nullptr;
    QString documentNumber_;
};

// The register's request button: the chosen request's number, "" for none.
QString pickRequest();

}  // namespace stock_movements
