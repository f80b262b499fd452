/*
 * A QLabel that shows a QMovie. open() stops any current movie, checks the file, scales the movie
 * to the label, loops it and takes ownership; play() and stop() act on the movie if there is one.
 */
#include "shell/windows/AnimationPlayer.h"

#include "platform/core/Error.h"

#include <QFileInfo>

namespace shell {

AnimationPlayer::AnimationPlayer(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
}

AnimationPlayer::~AnimationPlayer() = default;

void AnimationPlayer::open(const QString& path) {
    stop();
    // Error 53 is raised for a missing file; a file that exists but cannot be decoded gets -1.
    if (!QFileInfo::exists(path))
        throw inv::Error(53, QStringLiteral("Animation"),
                         QStringLiteral("File not found: %1").arg(path));
    auto movie = std::make_unique<QMovie>(path);
    if (!movie->isValid())
        throw inv::Error(-1, QStringLiteral("Animation"),
                         QStringLiteral("The animation %1 cannot be played.").arg(path));
    // Scaled to the label's size at open time; later resizes do not rescale it.
    movie->setScaledSize(size());
    // Over and over, whatever loop count the file itself asks for.
    connect(movie.get(), &QMovie::finished, movie.get(), &QMovie::start);
    // The label points at the new movie before movie_ is reassigned, which destroys the old one.
    setMovie(movie.get());
    movie_ = std::move(movie);
    if (autoPlay_)
        play();
    else
        movie_->jumpToFrame(0);
}

void AnimationPlayer::play() {
    if (movie_)
        movie_->start();
}

void AnimationPlayer::stop() {
    if (movie_)
        movie_->stop();
}

bool AnimationPlayer::isPlaying() const {
    return movie_ && movie_->state() == QMovie::Running;
}

QString AnimationPlayer::fileName() const { return movie_ ? movie_->fileName() : QString(); }

}  // namespace shell
