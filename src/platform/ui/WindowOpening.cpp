#include "platform/ui/WindowOpening.h"

#include "platform/ui/ColumnFit.h"
#include "platform/ui/ScrollContents.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WorkspaceFrame.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace ui {

namespace {

// The least a window manager's frame adds around a window of its own: borders and a title bar
// as tall as Qt's placing of dialogs takes one to be (40 pixels). A frame not drawn yet is not
// known, and a window filling the screen to within a smaller frame has its title bar pushed above
// the screen's top by a taller one.
constexpr QSize kFrameAllowance(8, 48);

const char* const kOpeningSize = "openingSize";

// The sizes users gave windows in this run, by window name.
QHash<QString, QSize>& sizesGiven() {
    static QHash<QString, QSize> sizes;
    return sizes;
}

// Remembers the size a window closes at when the user changed the size it opened at.
class SizeKeeper : public QObject {
public:
    explicit SizeKeeper(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            const auto* window = static_cast<QWidget*>(watched);
            const QSize opened = window->property(kOpeningSize).toSize();
            if (opened.isValid() && window->size() != opened && !window->objectName().isEmpty())
                sizesGiven().insert(window->objectName(), window->size());
        }
        return false;
    }
};

QMdiSubWindow* frameOf(const QWidget& window) {
    return qobject_cast<QMdiSubWindow*>(window.parentWidget());
}

QScreen* screenOf(const QWidget& window) {
    if (QScreen* screen = window.screen())
        return screen;
    if (const QWidget* owner = window.parentWidget())
        if (QScreen* screen = owner->window()->screen())
            return screen;
    return QGuiApplication::primaryScreen();
}

// What the frame around the window takes of the room.
QSize frameSize(const QWidget& window) {
    if (const QMdiSubWindow* frame = frameOf(window)) {
        const QMargins margins = frame->contentsMargins();
        return {margins.left() + margins.right(), margins.top() + margins.bottom()};
    }
    return (window.frameGeometry().size() - window.size()).expandedTo(kFrameAllowance);
}

bool isFixed(const QWidget& window) {
    return window.minimumSize() == window.maximumSize();
}

QSize wantedSize(const QWidget& window) {
    const auto given = sizesGiven().constFind(window.objectName());
    if (given != sizesGiven().constEnd() && !window.objectName().isEmpty())
        return given->expandedTo(window.minimumSizeHint());
    const QSize design = window.testAttribute(Qt::WA_Resized) ? window.size() : QSize();
    return design.expandedTo(window.sizeHint()).expandedTo(window.minimumSizeHint());
}

// The Ctrl+W of the platform's close key belongs to the main window's menu.
void useCtrlF4ToClose(QMdiSubWindow& frame) {
    QMenu* menu = frame.systemMenu();
    if (!menu)
        return;
    const QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    for (QAction* action : menu->actions()) {
        const QList<QKeySequence> keys = action->shortcuts();
        const bool closes = std::any_of(keys.begin(), keys.end(),
                                        [&](const QKeySequence& key) { return closeKeys.contains(key); });
        if (closes)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    }
}

// Moves the window (or its frame) back inside the room where it reaches past an edge.
void placeInside(QWidget& moved, const QRect& room) {
    const QRect place = moved.isWindow() ? moved.frameGeometry() : moved.geometry();
    const int x = std::clamp(place.x(), room.left(), std::max(room.left(), room.right() + 1 - place.width()));
    const int y = std::clamp(place.y(), room.top(), std::max(room.top(), room.bottom() + 1 - place.height()));
    if (x != place.x() || y != place.y())
        moved.move(moved.pos() + QPoint(x - place.x(), y - place.y()));
}

}  // namespace

QRect openingRoom(const QWidget& window) {
    if (const QMdiSubWindow* frame = frameOf(window))
        if (const QMdiArea* area = frame->mdiArea())
            return area->viewport()->rect();
    const QScreen* screen = screenOf(window);
    return screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
}

void openInRoom(QWidget& window) {
    QMdiSubWindow* frame = frameOf(window);
    if (frame)
        useCtrlF4ToClose(*frame);
    for (QTableView* grid : window.findChildren<QTableView*>())
        keepColumnsReadable(*grid);
    const QRect room = openingRoom(window);
    const QSize decoration = frameSize(window);
    const QSize available = (room.size() - decoration).expandedTo(QSize(1, 1));
    if (!window.property(kOpeningSize).isValid())
        new SizeKeeper(window);

    const bool fixed = isFixed(window);
    QSize size = wantedSize(window);
    const QSize needed = window.minimumSizeHint().expandedTo(window.minimumSize());
    if ((needed.width() > available.width() || needed.height() > available.height()) &&
        scrollContents(window)) {
        window.setMinimumSize(window.minimumSize().boundedTo(available));
        // Room for the scroll bars beside the controls.
        const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
        size += QSize(needed.height() > available.height() ? bar : 0, needed.width() > available.width() ? bar : 0);
    }
    size = size.boundedTo(available);
    if (fixed) {
        window.setMinimumSize(0, 0);
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window.setFixedSize(size);
    } else {
        window.resize(size);
    }
    window.setProperty(kOpeningSize, size);

    if (frame) {
        frame->resize(size + decoration);
        placeInside(*frame, room);
    } else {
        placeInside(window, room);
    }
    focusInside(window);
}

QMdiSubWindow* addToWorkspace(QMdiArea& workspace, QWidget& window, QPoint place) {
    const QSize design = window.testAttribute(Qt::WA_Resized) ? window.size() : window.sizeHint();
    QMdiSubWindow* frame = workspace.addSubWindow(&window);
    frame->resize(design.grownBy(frame->contentsMargins()));
    frame->move(place);
    keepFrameWithWindow(*frame);
    return frame;
}

}  // namespace ui
