/*
 * Builds the background window's banner, emblem, credit line, two saying labels, two hidden
 * animation players and a saying timer at construction, then lays them out at load. runLoad
 * measures the widgets in pixels, turns their sizes into twips for layoutBackground, and places
 * each widget from the twip rectangles it returns. When a saying of the day is read, it replaces
 * the built-in texts, and the timer later swaps the first saying for its second part. Any
 * exception from the layout, the saying or an animation stops the rest of the load and is only
 * logged.
 */
#include "app/frmTemp.h"

#include "session/Session.h"
#include "shell/windows/AnimationPlayer.h"
#include "app/BackgroundLayout.h"
#include "app/Pictures.h"
#include "shell/windows/ProgramFolder.h"
#include "app/SayingOfTheDay.h"
#include "platform/core/Error.h"
#include "platform/ui/Twips.h"
#include "shell/SharedState.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace app {

namespace {

constexpr int kPixel = 15;  // twips
constexpr int kAnimationSize = 720;
constexpr int kSayingInterval = 10000;

QRect toPixels(const QRect& twips) {
    return QRect(ui::twipsToPixels(twips.left()), ui::twipsToPixels(twips.top()),
                 ui::twipsToPixels(twips.width()), ui::twipsToPixels(twips.height()));
}

QSize toTwips(const QSize& pixels) { return pixels * kPixel; }

// Word wrap with top-left alignment lets a long saying flow down the rectangle that runLoad later
// gives the label; the font is italic and two points above the label's default.
QLabel* sayingLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font = label->font();
    font.setItalic(true);
    font.setPointSize(font.pointSize() + 2);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #007a00;"));
    return label;
}

}  // namespace

frmTemp::frmTemp(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmTemp"));
    setWindowTitle(QStringLiteral("Window"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setPixmap(bannerPicture());
    // Sizing the label to its picture gives runLoad the picture's own size to pass to the layout.
    Image1->resize(Image1->pixmap().size());

    Image3 = new QLabel(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setScaledContents(true);
    Image3->setPixmap(emblemPicture(180));
    Image3->resize(Image3->pixmap().size());

    Label1 = new QLabel(QStringLiteral("Inventory System - hospital stock, orders and prices"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: #555555;"));
    Label1->adjustSize();

    lblVerse = sayingLabel(this, "lblVerse",
                           QStringLiteral("Whatever you do, work at it with all your heart."));
    lblSaying = sayingLabel(this, "lblSaying",
                            QStringLiteral("A place for everything, and everything in its place."));

    // Both players get the same square size and stay hidden until openAnimation finds their file.
    const int animation = ui::twipsToPixels(kAnimationSize);
    for (auto** player : {&Animation2, &Animation3}) {
        *player = new AnimationPlayer(this);
        (*player)->resize(animation, animation);
        (*player)->hide();
    }
    Animation2->setObjectName(QStringLiteral("Animation2"));
    Animation3->setObjectName(QStringLiteral("Animation3"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kSayingInterval);
    // Each tick writes saying2_ into lblSaying, so the first tick after a loaded saying shows its
    // second part; later ticks write the same text again.
    connect(Timer1, &QTimer::timeout, this, [this] { lblSaying->setText(saying2_); });
}

// isFile is false for a missing path and for a folder.
bool frmTemp::FileExists(const QString& fileName) { return QFileInfo(fileName).isFile(); }

void frmTemp::load(const QWidget& mainWindow) {
    // The timer starts before the load steps, so it runs even when they fail.
    Timer1->start();
    try {
        runLoad(mainWindow);
    } catch (const std::exception& e) {
        qWarning("Background window: %s", e.what());
    }
}

void frmTemp::runLoad(const QWidget& mainWindow) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Twips come from pixels times 15 here, so a 1920-pixel screen gives 28800; with no primary
    // screen the width passed is 0.
    const int screenWidth = screen ? screen->geometry().width() * kPixel : 0;
    const BackgroundLayout l = layoutBackground(
        screenWidth, mainWindow.height() * kPixel, toTwips(Image1->size()),
        toTwips(Image3->size()), toTwips(Label1->size()), toTwips(Animation2->size()));
    setGeometry(toPixels(l.window));
    Image1->setGeometry(toPixels(l.image1));
    lblVerse->setGeometry(toPixels(l.lblVerse));
    lblSaying->setGeometry(toPixels(l.lblSaying));
    Image3->setGeometry(toPixels(l.image3));
    Label1->setGeometry(toPixels(l.label1));
    Animation3->move(toPixels(l.animation3).topLeft());
    Animation2->move(toPixels(l.animation2).topLeft());
    // Raising the saying labels keeps them drawn above sibling widgets that their rectangles may
    // overlap.
    lblVerse->raise();
    lblSaying->raise();

    // With no saying read, the constructor's texts stay and saying2_ keeps its value.
    if (const std::optional<Saying> saying = loadSayingOfTheDay(session::SQLConnection())) {
        lblSaying->setText(saying->saying);
        lblVerse->setText(saying->verse);
        saying2_ = saying->saying2;
    }

    // Animation2 is opened first, so an exception from it leaves Animation3 unopened.
    openAnimation(Animation2, QStringLiteral("QUO.avi"));
    openAnimation(Animation3, QStringLiteral("RIN.avi"));
}

void frmTemp::openAnimation(AnimationPlayer* player, const QString& file) {
    const QString path = shell::programFile(file);
    // A missing file only hides the player and is not an error.
    if (!FileExists(path)) {
        player->hide();
        return;
    }
    player->show();
    try {
        player->open(path);
    } catch (...) {
        // The player is hidden again before the failure goes on to load's log, so no unopened
        // player stays visible.
        player->hide();
        throw;
    }
}

}  // namespace app
