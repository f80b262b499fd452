#pragma once

#include "app/KeyboardIndicators.h"
#include "app/MainMenu.h"
#include "app/MainMenuEntries.h"
#include "app/frmTemp.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrintDialog;
class QPrinter;
class QStatusBar;
class QTimer;
class QToolBar;

namespace app {

class MainCommands;

// The program's main window, "Inventory System": a workspace for child windows, the menu bar,
// Toolbar1 and StatusBar1. Which entries are visible and enabled follows MainMenuState (rights,
// department, site); what an entry does is its command in MainCommands.
class frmInvMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmInvMain(QWidget* parent = nullptr);
    ~frmInvMain() override;

    // The load steps, run once before the window is first shown: sign-on audit row,
    // workstation settings, background picture, rights, department, site, status bar,
    // background window. A failing step is logged and the next one runs.
    void load();
    // Shows the window at the size and place it had when it last closed on this workstation,
    // or filling the screen the first time.
    void showAtLastPlace();

    // Enable the entries and buttons from the signed-on user's menu rights and report rights
    // (at load and again after User Settings has reloaded them).
    void GetMenuRights();
    void GetReportRights();
    // What User Settings does after its windows, in every case: reads the user's rights again
    // and applies them. A failure of the reading reaches the caller.
    void reloadRights();

    // Printer Setup: the printer dialog (printer, paper size, orientation), titled "Page Setup";
    // its OK makes the chosen printer (or PDF file) the one reports print on for the run and
    // says so. Cancelling or any error simply ends it.
    void showPrinterSetup();

    MainCommands& commands() { return *commands_; }
    QMdiArea* workspace() const { return workspace_; }
    frmTemp* backgroundWindow() const { return background_; }
    const MainMenuState& menuState() const { return state_; }
    // A menu entry by its name, a toolbar button by its key (nullptr when there is none).
    QAction* entry(const QString& name) const;
    QAction* toolbarButton(const QString& key) const;
    // A status-bar panel's text, panels numbered 1 to 7 from the left.
    QString panelText(int panel) const;
    QPrinter* printer() const { return printer_.get(); }

    QMenu* mnuTransaction = nullptr;
    QMenu* mnuMaintenance = nullptr;
    QMenu* mnuReports = nullptr;
    QMenu* mnuWindow = nullptr;
#define INV_ENTRY_MEMBER(name, ...) QAction* name = nullptr;
    INV_MAIN_MENU_ENTRIES(INV_ENTRY_MEMBER)
#undef INV_ENTRY_MEMBER
    QToolBar* Toolbar1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QPrintDialog* dlgCommonDialog = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void addWindowCommands();
    void applyStates();
    void listChildWindows();
    void tile(Qt::Orientation orientation);
    void cascade();
    QMdiSubWindow* backgroundFrame() const;
    void showClock();
    // The keyboard's own lock states, where the window system tells them.
    void readLockKeys();
    void showIndicators();
    void openBackgroundWindow();
    // Makes the dialog's choice the one reports print on; returns what to tell the user.
    QString useChosenPrinter();

    MainMenuState state_;
    std::unique_ptr<MainCommands> commands_;
    QMdiArea* workspace_ = nullptr;
    QPointer<frmTemp> background_;
    std::array<QLabel*, 7> panels_{};
    QTimer* clock_ = nullptr;
    KeyboardIndicators indicators_;
    std::unique_ptr<QPrinter> printer_;
    QList<QAction*> windowListEntries_;
    bool signedOff_ = false;
};

// Creates the main window, runs its load steps and shows it; the window deletes itself when it
// closes, which ends the run.
frmInvMain& showMainWindow();
// The open main window, or nullptr.
frmInvMain* mainWindow();

}  // namespace app
