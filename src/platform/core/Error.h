#pragma once

#include <QString>
#include <exception>

namespace inv {

// The one failure type of the program: a number, the source that raised it and a readable
// description. Windows catch it and show the description.
class Error : public std::exception {
public:
    Error(int number, QString source, QString description);
    explicit Error(QString description);

    int number() const { return number_; }
    const QString& source() const { return source_; }
    const QString& description() const { return description_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    int number_ = 0;
    QString source_;
    QString description_;
    QByteArray utf8_;
};

}  // namespace inv
