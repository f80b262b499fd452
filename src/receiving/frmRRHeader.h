#pragma once

#include "shell/register/PostingRegister.h"

#include <functional>

class QCheckBox;

namespace receiving {

// The register of open receiving reports (SummaryCode "PU", "Purchase Recording") or of open
// returns to suppliers ("RS", "Return to Supplier"): one class for both, the kind set before
// the window opens. New, Edit, Print, Post, Delete, Refresh and Exit; posting goes through
// ReceivingPosting.h, the list and delete through ReceivingDocuments.h.
class frmRRHeader : public shell::PostingRegister {
    Q_OBJECT
public:
    explicit frmRRHeader(QWidget* parent = nullptr);

    // "PU" receiving reports; anything else is the return register.
    void setSummaryCode(const QString& summaryCode);
    const QString& summaryCode() const { return summaryCode_; }

    // Shows the entry window of the register's kind modally for the document of a row ({0} for a
    // new document) and returns, when it has closed, the record number of the document it saved
    // (0 when it saved none); the entry window sets gRefreshList when it saves. Until the entry
    // windows exist none is set, and New and Edit stay disabled.
    using EntryWindow = std::function<qint64(const database::DocumentKey& document)>;
    void setEntryWindow(EntryWindow entryWindow);

    QCheckBox* chkShort;

protected:
    db::Recordset listRows() override;
    QColor stateColour(const QString& transactionType) const override;
    void runOption(Option option) override;
    void currentRowChanged() override;

private:
    // The document of the current row, taken before any question is asked.
    struct Chosen {
        database::DocumentKey key;
        QString documentNumber;
        QString supplierID;
    };
    Chosen chosen() const;
    bool isReceiving() const { return summaryCode_ == QLatin1String("PU"); }

    void openEntryWindow(const database::DocumentKey& document);
    void editDocument();
    void printDocument();
    void postDocument();
    void deleteDocument();

    QString summaryCode_ = QStringLiteral("PU");
    EntryWindow entryWindow_;
};

}  // namespace receiving
