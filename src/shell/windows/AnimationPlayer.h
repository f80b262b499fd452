#pragma once

#include <QLabel>
#include <QMovie>
#include <memory>

namespace shell {

// An animation control: opens a file that QMovie can read and, with automatic play on, plays
// it over and over from the moment it is opened.
class AnimationPlayer : public QLabel {
    Q_OBJECT
public:
    explicit AnimationPlayer(QWidget* parent = nullptr);
    ~AnimationPlayer() override;

    void setAutoPlay(bool on) { autoPlay_ = on; }
    // Throws inv::Error when the file is missing or not an animation that can be read.
    void open(const QString& path);
    // Plays over and over until stopped.
    void play();
    void stop();
    bool isPlaying() const;
    QString fileName() const;

private:
    std::unique_ptr<QMovie> movie_;
    bool autoPlay_ = true;
};

}  // namespace shell
