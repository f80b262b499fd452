#pragma once

#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <typeinfo>

namespace app {

class frmInvMain;

// How a command shows its window: modal (the command waits until it closes) or modeless inside
// the main window's workspace, optionally activated afterwards.
enum class Shown { Modal, Modeless, ModelessFocus };

// Names of the second instances of two windows: the returns list beside the purchase-recording
// list (frmRRHeader) and the out-patient price update beside the in-patient one
// (frmUpdateSellingPrice). Pass them to MainCommands::instance / open.
inline const QString gReturnRegister = QStringLiteral("gReturnRegister");
inline const QString gOutPriceUpdate = QStringLiteral("gOutPriceUpdate");

// What a command does with its window on every choice of the entry:
//   1. take the run's instance of the window (created at first use, kept to the end);
//   2. inputs: the public properties that the window reads when it loads (on showing);
//   3. show it, modally or modelessly; a modeless window that is already open only comes to
//      the front, with the inputs just set;
//   4. controls: control states and captions, applied after the window has loaded, so they
//      override what its own load set;
//   5. for ModelessFocus, activate it.
// picture sets the window's icon from the main window's image list (1-based; 0 leaves it);
// positionTwips places the window's top-left corner; separate shows a modeless window beside
// the main window, as a window of its own, instead of inside its workspace.
template <class W>
struct Opening {
    Shown shown = Shown::Modeless;
    std::function<void(W&)> inputs{};
    std::function<void(W&)> controls{};
    int picture = 0;
    std::optional<QPoint> positionTwips{};
    bool separate = false;
};

// The commands behind the main window's menu entries and toolbar buttons. An entry without a
// command stays disabled. A window built later wires its command in the file of its menu
// (TransactionCommands.cpp, MaintenanceCommands.cpp, ReportCommands.cpp), for example:
//
//   commands.add("mnuReturn", [&commands] {
//       commands.open<receiving::frmRRHeader>(
//           {.shown = Shown::ModelessFocus,
//            .inputs = [](auto& w) { w.setSummaryCode("RS"); },
//            .picture = 3},
//           gReturnRegister);
//   });
class MainCommands {
public:
    explicit MainCommands(frmInvMain& mainWindow);
    MainCommands(const MainCommands&) = delete;
    MainCommands& operator=(const MainCommands&) = delete;

    void add(const QString& entry, std::function<void()> command);
    bool has(const QString& entry) const { return commands_.contains(entry); }
    // Runs an entry's command. A failure that the opened window does not handle itself is shown
    // in a message box and the main window goes on.
    void run(const QString& entry);

    // The run's instance of window W, or its second instance of that name.
    template <class W>
    W& instance(const QString& name = QString()) {
        const QString key = QString::fromLatin1(typeid(W).name()) + QLatin1Char('/') + name;
        if (QWidget* existing = instances_.value(key))
            return static_cast<W&>(*existing);
        W* created = new W();
        adopt(*created);
        instances_.insert(key, created);
        return *created;
    }

    template <class W>
    void open(W& window, const Opening<W>& opening) {
        if (opening.inputs)
            opening.inputs(window);
        show(window, opening.shown, opening.separate, opening.picture, opening.positionTwips,
             opening.controls ? std::function<void()>([&] { opening.controls(window); })
                              : std::function<void()>());
    }
    template <class W>
    void open(const Opening<W>& opening, const QString& instanceName = QString()) {
        open(instance<W>(instanceName), opening);
    }

    frmInvMain& mainWindow() const { return main_; }

private:
    void adopt(QWidget& window);
    void show(QWidget& window, Shown shown, bool separate, int picture,
              const std::optional<QPoint>& positionTwips, const std::function<void()>& controls);
    void showSeparate(QWidget& window, Shown shown, const std::optional<QPoint>& positionTwips,
                      const std::function<void()>& controls);

    frmInvMain& main_;
    QHash<QString, std::function<void()>> commands_;
    QHash<QString, QPointer<QWidget>> instances_;
};

// The commands of each menu.
void addTransactionCommands(MainCommands& commands);
void addMaintenanceCommands(MainCommands& commands);
void addReportCommands(MainCommands& commands);
void addMonitoringReportCommands(MainCommands& commands);
void addAccountingReportCommands(MainCommands& commands);  // called by addReportCommands

}  // namespace app
