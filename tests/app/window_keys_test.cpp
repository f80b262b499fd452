#include "WindowWays.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <map>

namespace {

using namespace window_ways;

// A control of the window itself, not of a window it holds.
bool inWindow(const QWidget& control, const QWidget& window) {
    for (const QWidget* w = &control; w; w = w->parentWidget()) {
        if (w == &window)
            return true;
        if (w->isWindow())
            return false;
    }
    return false;
}

// The letter or digit after '&' ("Name & Desc." has none).
QChar accessKey(const QString& caption) {
    const QKeySequence key = QKeySequence::mnemonic(caption);
    const QString text = key.isEmpty() ? QString() : QKeySequence(key[0].key()).toString();
    return text.size() == 1 && text.at(0).isLetterOrNumber() ? text.at(0).toUpper() : QChar();
}

// The shown captions that take Alt and a letter, by letter: buttons, boxes' labels, frames' titles
// and tabs; inside the main window its menus' too.
std::map<QChar, QStringList> accessKeys(QWidget& window, const app::frmInvMain& main) {
    std::map<QChar, QStringList> keys;
    const auto add = [&](const QString& caption, const QString& owner) {
        if (const QChar key = accessKey(caption); !key.isNull())
            keys[key] << owner + QStringLiteral(" \"") + caption + QLatin1Char('"');
    };
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisible() || !inWindow(*control, window))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            add(button->text(), nameOf(*button));
        else if (auto* label = qobject_cast<QLabel*>(control))
            add(label->text(), nameOf(*label));
        else if (auto* frame = qobject_cast<QGroupBox*>(control))
            add(frame->title(), nameOf(*frame));
        else if (auto* tabs = qobject_cast<QTabBar*>(control))
            for (int tab = 0; tab < tabs->count(); ++tab)
                add(tabs->tabText(tab), nameOf(*tabs->parentWidget()));
    }
    if (window.window() == &main)
        for (const QMenu* menu : {main.mnuTransaction, main.mnuMaintenance, main.mnuReports, main.mnuWindow})
            add(menu->title(), QStringLiteral("the menu"));
    return keys;
}

void expectUniqueAccessKeys(QWidget& window, const app::frmInvMain& main) {
    for (const auto& [key, captions] : accessKeys(window, main))
        EXPECT_EQ(captions.size(), 1) << "Alt+" << QString(key).toStdString() << " in " << nameOf(window).toStdString()
                                      << ": " << captions.join(QStringLiteral(", ")).toStdString();
    // A button with a word (not "...") has a key of its own.
    const QRegularExpression word(QStringLiteral("\\w\\w"));
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->isVisible() && inWindow(*button, window) && button->text().contains(word))
            EXPECT_FALSE(accessKey(button->text()).isNull())
                << nameOf(*button).toStdString() << " \"" << button->text().toStdString() << "\" in "
                << nameOf(window).toStdString() << " has no access key";
    // A label's key takes the keyboard to its box.
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisible() && inWindow(*label, window) && !accessKey(label->text()).isNull())
            EXPECT_NE(label->buddy(), nullptr) << nameOf(*label).toStdString() << " \"" << label->text().toStdString()
                                               << "\" in " << nameOf(window).toStdString() << " leads nowhere";
}

// The buttons that leave the window.
QStringList closingButtons(QWidget& window) {
    QStringList names;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        const QString caption = button->text().remove(QLatin1Char('&')).trimmed();
        if (button->isVisible() && button->isEnabled() && inWindow(*button, window) &&
            QStringList({"Close", "Cancel", "Exit"}).contains(caption, Qt::CaseInsensitive))
            names << button->objectName();
    }
    return names;
}

// Every frame the workspace shows holds its window: none is left empty, titled and listed in
// the Window menu.
void expectNoEmptyFrame(app::frmInvMain& main, const QString& after) {
    for (QMdiSubWindow* frame : main.workspace()->subWindowList())
        if (frame->isVisible())
            EXPECT_TRUE(frame->widget() && frame->widget()->isVisibleTo(frame))
                << "an empty frame \"" << frame->windowTitle().toStdString() << "\" after " << after.toStdString();
}

class WindowKeysTest : public SampleHospitalWindowTest {};

// Every window opens with the keyboard in one of its boxes, each of its access keys leads to
// one control, and each of its Close, Cancel and Exit buttons leaves no empty frame behind.
TEST_P(WindowKeysTest, OpensWithTheKeyboardInsideEachAccessKeyOnceAndClosesWhole) {
    const Way& way = GetParam();
    app::frmInvMain& main = session_->main();
    ui::MessageScript messages;
    QStringList closers;
    // The window is reached again for each closing button after the first.
    for (qsizetype tried = 0; tried == 0 || tried < closers.size(); ++tried) {
        const bool reached = reach(main, way, [&](QWidget& window) {
            if (tried == 0) {
                const QWidget* focus = window.focusWidget();
                EXPECT_TRUE(focus && focus != &window && window.isAncestorOf(focus))
                    << "the keyboard is not in a box of " << way.window;
                expectUniqueAccessKeys(window, main);
                closers = closingButtons(window);
            }
            if (tried < closers.size()) {
                window.findChild<QAbstractButton*>(closers[tried])->click();
                QApplication::processEvents();
            }
        });
        ASSERT_TRUE(reached) << way.window << " was not reached; messages: "
                             << messages.texts().join(QLatin1Char('|')).toStdString();
        if (tried < closers.size())
            expectNoEmptyFrame(main, QLatin1String(way.window) + QLatin1Char('.') + closers[tried]);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowKeysTest, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.window); });

}  // namespace
