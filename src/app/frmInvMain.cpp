#include "app/frmInvMain.h"

#include "app/KeyboardLocks.h"
#include "app/MainCommands.h"
#include "app/Pictures.h"
#include "session/Session.h"
#include "shell/windows/ProgramFolder.h"
#include "app/frmTemp.h"
#include "platform/core/Error.h"
#include "platform/ui/FilesByName.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/WindowFocus.h"
#include "shell/DataHelpers.h"
#include "shell/SharedState.h"
#include "shell/StartupLoaders.h"
#include "shell/report_output/ReportOutput.h"
#include "shell/report_output/ReportPrinting.h"
#include "shell/WorkstationSettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QSet>
#include <QSettings>
#include <QCloseEvent>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace app {

namespace {

// The workspace: white, with the program's picture at its top-left corner when there is one.
class Workspace : public QMdiArea {
public:
    using QMdiArea::QMdiArea;
    void setPicture(const QPixmap& picture) {
        picture_ = picture;
        viewport()->update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(viewport());
        painter.fillRect(event->rect(), Qt::white);
        if (!picture_.isNull())
            painter.drawPixmap(0, 0, picture_);
    }

private:
    QPixmap picture_;
};

using EntryMember = QAction* frmInvMain::*;

const QHash<QString, EntryMember>& entryMembers() {
#define INV_ENTRY_POINTER(name, ...) {QStringLiteral(#name), &frmInvMain::name},
    static const QHash<QString, EntryMember> members{INV_MAIN_MENU_ENTRIES(INV_ENTRY_POINTER)};
#undef INV_ENTRY_POINTER
    return members;
}

// One load step: its failure is logged and the load goes on.
template <class Step>
void runStep(const char* name, Step&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        qWarning("Main window load, %s: %s", name, e.what());
    }
}

const signon::clsCurrentUser& currentUser() {
    if (!session::current().gCurrentUser)
        throw inv::Error(QStringLiteral("No user is signed on."));
    return *session::current().gCurrentUser;
}

// Where the window's last size and place are kept on the workstation.
const QString kPlaceKey = QStringLiteral("Windows/frmInvMain");

QPointer<frmInvMain>& openMainWindow() {
    static QPointer<frmInvMain> window;
    return window;
}

// The print dialog's button that looks for the PDF file opens a file dialog of the program's own,
// which lists a folder without opening its files (Qt's would, those of a database in use among
// them), and chooses the PDF file as Qt's does.
void lookForThePrintFileByName(QPrintDialog& dialog) {
    auto* button = dialog.findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
    auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    if (!button || !file || !printers || !QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr))
        return;
    QObject::connect(button, &QAbstractButton::clicked, &dialog, [&dialog, file, printers] {
        QFileDialog browse(&dialog, QPrintDialog::tr("Print To File ..."));
        browse.setAcceptMode(QFileDialog::AcceptSave);
        browse.setOption(QFileDialog::DontConfirmOverwrite);
        ui::listFilesByName(browse);
        browse.selectFile(file->text());
        ui::showModal(&browse);
        if (browse.result() != QDialog::Accepted || browse.selectedFiles().isEmpty())
            return;
        file->setText(QDir::toNativeSeparators(browse.selectedFiles().first()));
        printers->setCurrentIndex(printers->count() - 1);  // the PDF file
    });
}

// Whether the dialog's choice may be taken: a PDF file named there that exists already is
// replaced only when the user says so. Looked at by its name alone, never opened.
bool mayReplaceThePrintFile(QPrintDialog& dialog) {
    const auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!file || !file->isEnabled() || file->text().isEmpty() || !QFileInfo::exists(file->text()))
        return true;
    return ui::showMessage(QPrintDialog::tr("%1 already exists.\nDo you want to overwrite it?").arg(file->text()),
                           ui::Icon::Question, ui::Buttons::YesNo, dialog.windowTitle(), &dialog) == ui::Answer::Yes;
}

}  // namespace

frmInvMain::frmInvMain(QWidget* parent)
    : QMainWindow(parent), commands_(std::make_unique<MainCommands>(*this)),
      printer_(std::make_unique<QPrinter>()) {
    setObjectName(QStringLiteral("frmInvMain"));
    setWindowTitle(QStringLiteral("Inventory System"));
    setWindowIcon(programIcon());

    auto* area = new Workspace(this);
    area->setObjectName(QStringLiteral("Workspace"));
    workspace_ = area;
    setCentralWidget(workspace_);

    buildMenus();
    buildToolbar();
    buildStatusBar();
    addWindowCommands();
    applyStates();
    qApp->installEventFilter(this);
    shell::setReportHost(workspace_);
}

frmInvMain::~frmInvMain() {
    qApp->removeEventFilter(this);
    if (shell::reportHost() == workspace_)
        shell::setReportHost(nullptr);
    delete dlgCommonDialog;  // before the printer it works on
}

void frmInvMain::buildMenus() {
    QHash<QString, QMenu*> menus;
    for (const TopMenu& top : topMenus()) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(top.caption));
        menu->setObjectName(QLatin1String(top.name));
        menus.insert(QLatin1String(top.name), menu);
    }
    mnuTransaction = menus.value(QStringLiteral("mnuTransaction"));
    mnuMaintenance = menus.value(QStringLiteral("mnuMaintenance"));
    mnuReports = menus.value(QStringLiteral("mnuReports"));
    mnuWindow = menus.value(QStringLiteral("mnuWindow"));

    for (const MenuEntry& e : menuEntries()) {
        const QString name = QString::fromLatin1(e.name);
        QMenu* parentMenu = menus.value(QString::fromLatin1(e.parent));
        QAction* action = nullptr;
        if (e.kind == EntryKind::Separator) {
            action = parentMenu->addSeparator();
        } else if (e.kind == EntryKind::Submenu) {
            QMenu* submenu = parentMenu->addMenu(QString::fromLatin1(e.caption));
            submenu->setObjectName(name);
            menus.insert(name, submenu);
            action = submenu->menuAction();
        } else {
            action = parentMenu->addAction(QString::fromLatin1(e.caption));
            if (*e.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
            connect(action, &QAction::triggered, this, [this, name] { commands_->run(name); });
        }
        action->setObjectName(name);
        this->*entryMembers().value(name) = action;
    }
    connect(mnuWindow, &QMenu::aboutToShow, this, &frmInvMain::listChildWindows);
}

void frmInvMain::buildToolbar() {
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setIconSize(QSize(32, 32));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const ToolbarButton& b : toolbarButtons()) {
        if (!*b.key) {
            Toolbar1->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(b.key);
        QAction* button = Toolbar1->addAction(imageList2(key), QString::fromLatin1(b.text));
        button->setObjectName(key);
        button->setData(key);
        button->setToolTip(QString::fromLatin1(b.text));
        if (auto* tool = qobject_cast<QToolButton*>(Toolbar1->widgetForAction(button)))
            tool->setToolButtonStyle(b.caption ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    }
    // Dispatched by the button's key; a key without a command does nothing.
    connect(Toolbar1, &QToolBar::actionTriggered, this, [this](QAction* button) {
        const QString entry = toolbarCommand(button->data().toString());
        if (!entry.isEmpty())
            commands_->run(entry);
    });
}

void frmInvMain::buildStatusBar() {
    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < int(panels_.size()); ++i) {
        auto* panel = new QLabel(StatusBar1);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        if (i == 0)
            StatusBar1->addWidget(panel, 1);  // the user's name: the widest panel
        else
            StatusBar1->addPermanentWidget(panel);
        panels_[i] = panel;
    }
    panels_[4]->setText(QStringLiteral("CAPS"));
    panels_[5]->setText(QStringLiteral("NUM"));
    panels_[6]->setText(QStringLiteral("INS"));
    showIndicators();
    clock_ = new QTimer(this);
    connect(clock_, &QTimer::timeout, this, &frmInvMain::showClock);
    clock_->start(1000);
    showClock();
}

void frmInvMain::addWindowCommands() {
    commands_->add(QStringLiteral("mnuWindowCascade"), [this] { cascade(); });
    commands_->add(QStringLiteral("mnuWindowTileHorizontal"), [this] { tile(Qt::Horizontal); });
    commands_->add(QStringLiteral("mnuWindowTileVertical"), [this] { tile(Qt::Vertical); });
}

void frmInvMain::applyStates() {
    // An entry whose window is not part of the program yet stays disabled whatever its right; a
    // submenu is enabled only while an entry inside it can be chosen, so it follows its entries
    // as their windows get commands. Entries come after their submenu: walked backwards, a
    // submenu's entries are settled before it.
    QSet<QString> submenusInUse;
    const std::vector<MenuEntry>& entries = menuEntries();
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
        const QString name = QString::fromLatin1(e->name);
        const EntryState s = state_.entry(name);
        bool enabled = s.enabled;
        if (e->kind == EntryKind::Item)
            enabled = enabled && commands_->has(name);
        else if (e->kind == EntryKind::Submenu)
            enabled = enabled && submenusInUse.contains(name);
        QAction* action = this->*entryMembers().value(name);
        action->setVisible(s.visible);
        action->setEnabled(enabled);
        if (e->kind != EntryKind::Separator && s.visible && enabled)
            submenusInUse.insert(QString::fromLatin1(e->parent));
    }
    for (const ToolbarButton& b : toolbarButtons()) {
        if (QAction* button = toolbarButton(QString::fromLatin1(b.key)))
            button->setEnabled(state_.buttonEnabled(QString::fromLatin1(b.key)) &&
                               commands_->has(QString::fromLatin1(b.command)));
    }
}

QAction* frmInvMain::entry(const QString& name) const {
    const EntryMember member = entryMembers().value(name);
    return member ? this->*member : nullptr;
}

QAction* frmInvMain::toolbarButton(const QString& key) const {
    if (key.isEmpty())
        return nullptr;
    for (QAction* button : Toolbar1->actions())
        if (button->data().toString() == key)
            return button;
    return nullptr;
}

QString frmInvMain::panelText(int panel) const {
    return panel >= 1 && panel <= int(panels_.size()) ? panels_[panel - 1]->text() : QString();
}

void frmInvMain::GetMenuRights() {
    state_.applyMenuRights(shell::gMenuRights);
    applyStates();
}

void frmInvMain::GetReportRights() {
    state_.applyReportRights(shell::gReportRights);
    applyStates();
}

void frmInvMain::reloadRights() {
    shell::LoadUserSettings();
    shell::LoadUserReportSettings();
    GetMenuRights();
    GetReportRights();
}

void frmInvMain::load() {
    runStep("sign-on audit", [] {
        shell::SaveUserLog(QStringLiteral("Login User : ") + currentUser().EmployeeName());
    });
    runStep("workstation settings", [] { shell::LoadWorkstationSettings(); });
    runStep("picture", [this] {
        static_cast<Workspace*>(workspace_)->setPicture(
            QPixmap(shell::programFile(QStringLiteral("Inventory.jpg"))));
    });
    runStep("rights", [this] {
        GetMenuRights();
        GetReportRights();
    });
    runStep("department", [this] {
        // A department code that cannot be read hides User Settings like any other code.
        std::optional<QString> department;
        try {
            department = currentUser().PasswordDeptCode();
        } catch (const std::exception& e) {
            qWarning("Main window load, department code: %s", e.what());
        }
        state_.applyDepartment(department);
        applyStates();
    });
    runStep("site", [this] {
        state_.applySite(session::current().gSiteRules);
        applyStates();
    });
    runStep("status bar", [this] {
        panels_[0]->setText(QStringLiteral("     ") + currentUser().EmployeeName());
        panels_[1]->setText(currentUser().ServerName());
    });
    runStep("background window", [this] { openBackgroundWindow(); });
}

void frmInvMain::openBackgroundWindow() {
    auto* window = new frmTemp;
    auto* frame = workspace_->addSubWindow(window, Qt::FramelessWindowHint);
    frame->setObjectName(QStringLiteral("frmTempFrame"));
    background_ = window;
    window->load(*this);
    frame->setGeometry(window->geometry());
    frame->show();
    // Chosen from the Window menu or clicked, it stays behind every other window.
    connect(workspace_, &QMdiArea::subWindowActivated, frame, [frame](QMdiSubWindow* active) {
        if (active == frame)
            QMetaObject::invokeMethod(frame, &QWidget::lower, Qt::QueuedConnection);  // after the raise
    });
}

QMdiSubWindow* frmInvMain::backgroundFrame() const {
    return background_ ? qobject_cast<QMdiSubWindow*>(background_->parentWidget()) : nullptr;
}

// Cascading and tiling arrange the working windows and leave the background window behind.
void frmInvMain::cascade() {
    QMdiSubWindow* background = backgroundFrame();
    const bool shown = background && background->isVisible();
    if (shown)
        background->hide();
    workspace_->cascadeSubWindows();
    if (shown) {
        background->show();
        background->lower();
    }
}

void frmInvMain::showPrinterSetup() {
    try {
        if (!dlgCommonDialog) {
            dlgCommonDialog = new QPrintDialog(printer_.get(), this);
            dlgCommonDialog->setObjectName(QStringLiteral("dlgCommonDialog"));
            dlgCommonDialog->setOptions(QAbstractPrintDialog::PrintToFile |
                                        QAbstractPrintDialog::PrintShowPageSize);
            // It chooses where reports print and prints nothing itself: its button says OK. That
            // OK asks before replacing a file but opens none: Qt's own check of the file named
            // there would open that file itself (through a link, or waiting on a named pipe). The
            // program checks the print file when it prints, and writes it through its folder
            // (shell::PrintDocument).
            for (QDialogButtonBox* buttons : dlgCommonDialog->findChildren<QDialogButtonBox*>()) {
                if (QObject::disconnect(buttons, &QDialogButtonBox::accepted, dlgCommonDialog, nullptr))
                    connect(buttons, &QDialogButtonBox::accepted, dlgCommonDialog, [dialog = dlgCommonDialog] {
                        if (mayReplaceThePrintFile(*dialog))
                            dialog->accept();
                    });
                if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
                    ok->setText(tr("OK"));
            }
            lookForThePrintFileByName(*dlgCommonDialog);
        }
        dlgCommonDialog->setWindowTitle(QStringLiteral("Page Setup"));
        ui::showModal(dlgCommonDialog);
        if (dlgCommonDialog->result() == QDialog::Accepted)
            ui::showMessage(useChosenPrinter(), ui::Icon::Information, ui::Buttons::Ok, QString(), this);
    } catch (const std::exception& e) {
        qWarning("Printer Setup: %s", e.what());
    }
}

QString frmInvMain::useChosenPrinter() {
    if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty()) {
        shell::setPrintOutputFile(printer_->outputFileName());
        return tr("Reports will be printed to the PDF file %1.")
            .arg(QDir::toNativeSeparators(printer_->outputFileName()));
    }
    shell::setPrintOutputFile(QString());
    shell::setProgramPrinter(printer_->printerName());
    if (printer_->printerName().isEmpty())
        return tr("No printer is set up on this workstation: reports can be saved as PDF files from the "
                  "report viewer.");
    return tr("Reports will print on %1.").arg(printer_->printerName());
}

void frmInvMain::listChildWindows() {
    qDeleteAll(windowListEntries_);
    windowListEntries_.clear();
    int number = 0;
    const QMdiSubWindow* active = workspace_->activeSubWindow();
    for (QMdiSubWindow* child : workspace_->subWindowList()) {
        // The background window is not a document of its own.
        if (!child->isVisible() || child == backgroundFrame())
            continue;
        if (number == 0)
            windowListEntries_ << mnuWindow->addSeparator();
        QAction* item = mnuWindow->addAction(
            QStringLiteral("&%1 %2").arg(++number).arg(child->widget()->windowTitle()));
        item->setCheckable(true);
        item->setChecked(child == active);
        connect(item, &QAction::triggered, this,
                [frame = QPointer<QMdiSubWindow>(child)] {
                    if (frame)
                        ui::activateFrame(*frame);
                });
        windowListEntries_ << item;
    }
}

void frmInvMain::tile(Qt::Orientation orientation) {
    QList<QMdiSubWindow*> children;
    for (QMdiSubWindow* child : workspace_->subWindowList())
        if (child->isVisible() && !child->isMinimized() && child != backgroundFrame())
            children << child;
    if (children.isEmpty())
        return;
    const QRect area = workspace_->viewport()->rect();
    const int count = int(children.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* child = children[i];
        if (child->isMaximized())
            child->showNormal();
        // Horizontal: one above the other, each the workspace's width; vertical: side by side.
        if (orientation == Qt::Horizontal)
            child->setGeometry(0, area.height() * i / count, area.width(), area.height() / count);
        else
            child->setGeometry(area.width() * i / count, 0, area.width() / count, area.height());
    }
}

void frmInvMain::showClock() {
    readLockKeys();  // also what was pressed while another program had the keyboard
    const QDateTime now = QDateTime::currentDateTime();
    panels_[2]->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
    panels_[3]->setText(QLocale().toString(now.time(), QStringLiteral("h:mm AP")));
}

void frmInvMain::readLockKeys() {
    if (const std::optional<LockKeys> locks = keyboardLocks(); locks && indicators_.read(*locks))
        showIndicators();
}

void frmInvMain::showIndicators() {
    panels_[4]->setEnabled(indicators_.capsLock());
    panels_[5]->setEnabled(indicators_.numLock());
    panels_[6]->setEnabled(indicators_.insert());
}

bool frmInvMain::eventFilter(QObject* watched, QEvent* event) {
    // Keys as the keyboard sent them: an entry window sends a typed letter on as a capital.
    const bool pressed = event->type() == QEvent::KeyPress, released = event->type() == QEvent::KeyRelease;
    if (event->spontaneous() && (pressed || released)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (pressed && !key->isAutoRepeat() && indicators_.observe(key->key(), key->modifiers(), key->text()))
            showIndicators();
        // A lock key has changed its lock once it is let go.
        if (released && (key->key() == Qt::Key_CapsLock || key->key() == Qt::Key_NumLock))
            readLockKeys();
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmInvMain::showAtLastPlace() {
    if (restoreGeometry(QSettings().value(kPlaceKey).toByteArray()))
        show();
    else
        showMaximized();  // the first run fills the screen
}

void frmInvMain::closeEvent(QCloseEvent* event) {
    // Every open child window closes first, with its own closing steps; one that refuses keeps
    // the program open. A window closed before had its closing then. Open is not hidden of its
    // own: the main window may be minimized or hidden as it closes.
    QList<QPointer<QMdiSubWindow>> children;
    for (QMdiSubWindow* child : workspace_->subWindowList())
        if (!child->isHidden())
            children << child;
    for (const QPointer<QMdiSubWindow>& child : children)
        if (child)
            child->close();
    for (const QPointer<QMdiSubWindow>& child : children)
        if (child && !child->isHidden()) {
            event->ignore();
            return;
        }
    QSettings().setValue(kPlaceKey, saveGeometry());
    if (!signedOff_) {
        signedOff_ = true;
        // The sign-off row must not keep the program from closing.
        runStep("sign-off audit", [] {
            shell::SaveUserLog(QStringLiteral("Logout User : ") +
                               currentUser().EmployeeName());
        });
        shell::gReport.reset();
        shell::gEmployee.reset();
    }
    event->accept();
}

frmInvMain& showMainWindow() {
    auto* window = new frmInvMain;
    window->setAttribute(Qt::WA_DeleteOnClose);
    openMainWindow() = window;
    window->load();
    window->showAtLastPlace();
    return *window;
}

frmInvMain* mainWindow() { return openMainWindow(); }

}  // namespace app
