/*
 * The requisition register: it builds a shell::DocumentRegister from a fixed design (caption, list
 * format, column widths, state column, option captions, audit texts, header table), then adds two
 * check boxes and a state-colour legend to its filter area. listRows picks one of two stored
 * procedures by chkClear, and stateColour gives each row its marker colour. runOption sends New
 * and Edit to entryWindow_, which is showRequisitionEntry unless setEntryWindow replaces it. Edit
 * and Print act only on a requisition that stillListed confirms, while Delete leaves the final
 * decision to the database.
 */
#include "requisitions/frmRIVHeader.h"

#include "database/procedures/RequisitionProcedures.h"
#include "platform/ui/MessageBox.h"
#include "requisitions/RequisitionPrinting.h"
#include "requisitions/RequisitionStore.h"
#include "requisitions/frmRIVDetails.h"
#include "session/Session.h"
#include "shell/DataHelpers.h"
#include "shell/SharedState.h"
#include "shell/register/RegisterLegend.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QToolButton>

namespace requisitions {

namespace {

// Grid columns of the list.
constexpr int kRIVNumberColumn = 3;
constexpr int kStateColumn = 11;

// Zero widths keep the record number and location ID columns out of sight; the state column drives
// the row colour.
shell::DocumentRegister::Design registerDesign() {
    return {.caption = QStringLiteral("Purchase Requisition"),
            .gridName = QStringLiteral("flexMSHHeader"),
            .listFrame = QString(),
            .format = QStringLiteral("  |<Rec. # |<Requesting Dept. |<RIV # |<RIV Date |<PO # |<PO Date |>Total Cost "
                                     "|<Requisitioner |<LocationID |<Status"),
            .columnWidthsTwips = {350, 0, 2500, 1500, 1500, 1000, 1000, 1500, 2500, 0, 0, 0},
            .stateColumn = kStateColumn,
            .optionCaptions = {QStringLiteral("&New"), QStringLiteral("&Edit"), QStringLiteral("&Print"), QString(),
                               QStringLiteral("&Delete"), QStringLiteral("Re&fresh"), QStringLiteral("E&xit")},
            .openAudit = QStringLiteral("Open Purchase Requisition"),
            .closeAudit = QStringLiteral("Close Purchase Requisition"),
            .headerTable = QStringLiteral("tbInvRIVHeader"),
            .documentWord = QStringLiteral("requisition"),
            .reloadAfterEveryAction = true,
            .reloadWhenActivated = true};
}

// The box is parented to the register, so Qt deletes it along with the register.
QCheckBox* addBox(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace

// The comparison is exact and case-sensitive, so "a" or " A" also get the invalid colour.
QColor requisitionStateColour(const QString& state) {
    if (state == QLatin1String("A"))
        return QColor(0, 255, 0);
    if (state == QLatin1String("B"))
        return QColor(255, 128, 0);
    return QColor();
}

// The legend takes its colours from requisitionStateColour, the same function the rows use, so the
// two always agree. Clicking chkClear reloads the list, because that box chooses which procedure
// lists the rows.
frmRIVHeader::frmRIVHeader(QWidget* parent)
    : DocumentRegister(registerDesign(), parent), entryWindow_(showRequisitionEntry) {
    setObjectName(QStringLiteral("frmRIVHeader"));
    chkClear = addBox(this, "chkClear", QStringLiteral("CLEAR Complete"));
    chkShort = addBox(this, "chkShort", QStringLiteral("Print &Short"));
    auto* boxes = new QGridLayout;
    boxes->addWidget(chkClear, 0, 0);
    boxes->addWidget(chkShort, 0, 1);
    boxes->addWidget(shell::legendEntry(this, requisitionStateColour("A"), QStringLiteral("Pending Order")), 1, 0);
    boxes->addWidget(shell::legendEntry(this, requisitionStateColour("B"), QStringLiteral("with Purchase Order")), 1, 1);
    boxes->setColumnStretch(2, 1);
    filterArea()->addLayout(boxes);
    connect(chkClear, &QCheckBox::clicked, this, [this] { loadList(); });
    setHasEntryWindow(true);
}

// Each opening starts with chkClear ticked and Print Short off, whatever they were when the
// register last closed.
void frmRIVHeader::prepareOpening() {
    chkClear->setChecked(true);
    chkShort->setChecked(false);
}

// Ticked lists through sp_Inv_ListRIVHeader, unticked through sp_Inv_ListRIVHeaderUnProcessed;
// both are given the signed-on user's employee code.
db::Recordset frmRIVHeader::listRows() {
    const QString employee = session::current().gCurrentUser->EmployeeCode();
    return chkClear->isChecked() ? database::sp_Inv_ListRIVHeader(session::SQLConnection(), employee)
                                 : database::sp_Inv_ListRIVHeaderUnProcessed(session::SQLConnection(), employee);
}

QColor frmRIVHeader::stateColour(const QString& state) const { return requisitionStateColour(state); }

// Delete needs both a row to act on and the isRIVDelete right.
void frmRIVHeader::currentRowChanged() {
    cmdOptions[Delete]->setEnabled(hasRows() && shell::gMenuRights.isRIVDelete);
}

void frmRIVHeader::runOption(Option option) {
    switch (option) {
    case New:
        shell::SaveUserLog(QStringLiteral("Click New RIV"));
        // New opens with record number 0, the key of a requisition not yet stored.
        entryWindow_(RequisitionEntryOptions::New, 0);
        break;
    case Edit:
        if (!hasRows())
            break;
        shell::SaveUserLog(QStringLiteral("Click Edit RIV : RIVnumber = ") + currentCell(kRIVNumberColumn));
        // The click is logged with the RIV number first, then Edit acts only when stillListed
        // confirms the chosen requisition; Print does the same.
        if (const database::DocumentKey requisition = chosenDocument(); stillListed(requisition))
            entryWindow_(RequisitionEntryOptions::Existing, requisition);
        break;
    case Print:
        if (!hasRows())
            break;
        shell::SaveUserLog(QStringLiteral("Click Print RIV : RIVnumber = ") + currentCell(kRIVNumberColumn));
        if (const database::DocumentKey requisition = chosenDocument(); stillListed(requisition))
            printRequisition(requisition.recordNumber, chkShort->isChecked());
        break;
    case Delete:
        deleteCurrentRequisition();
        break;
    default:
        break;
    }
}

// The database decides whether the requisition may still go: the state shown may be out of date.
void frmRIVHeader::deleteCurrentRequisition() {
    // The RIV number is read before the delete, for the message. OnOrder and Missing each get
    // their own refusal; any other outcome shows nothing here.
    if (!hasRows() || !askToDelete())
        return;
    const QString rivNumber = currentCell(kRIVNumberColumn);
    const DeleteOutcome outcome =
        deleteRequisition(session::SQLConnection(), chosenDocument(), session::current().gCurrentUser->EmployeeCode());
    if (outcome == DeleteOutcome::OnOrder)
        ui::showMessage(QStringLiteral("R.I.V. # %1 can not be deleted because it is already on a purchase order.")
                            .arg(rivNumber),
                        ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("Message"), this);
    else if (outcome == DeleteOutcome::Missing)
        refuseAsDeleted();
}

}  // namespace requisitions
