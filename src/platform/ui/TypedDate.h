#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace ui {

// What a date box makes of the characters typed into it, key by key, in its display format
// ("MM/dd/yyyy", "MM/yyyy", "yyyy", "MM/dd/yyyy hh:mm:ss AP"). Typing starts at the part the box
// was entered at and moves on to the next part when one is full or a separator is typed; the
// separator that follows a full part only closes it. Typing that runs past the last part is a
// whole date typed from its first part, wherever it started ("11/01/2026" typed in the year).
// Parts not typed keep what the box showed.
class TypedDate {
public:
    explicit TypedDate(const QString& displayFormat);

    struct Reading {
        QString text;           // what the box shows while typing
        int cursor = 0;         // where the next character goes
        int selected = 0;       // characters selected from the cursor on: a part about to be typed over
        std::optional<QDateTime> value;  // none: the typing cannot be read as a date
    };
    Reading read(const QDateTime& shown, int entryPart, const QString& typed) const;

private:
    struct Part {
        QChar kind;  // M d y h H m s A
        QString format;
        QString separator;  // the text that follows the part in the format
    };
    struct Typing {
        std::vector<QString> typed;  // per part; empty: not typed
        int current = 0;
        bool closed = false;  // the part before the current one filled up: a separator only closes it
        QString beyond;       // what was typed past the last part
        bool strange = false;  // a separator the format does not have there
    };

    Typing replay(int entryPart, const QString& typed) const;
    bool isFull(const Part& part, const QString& typed) const;
    // The part typing goes on at after a separator typed at `part`; `strange` when no part has it.
    int after(int part, QChar separator, bool& strange) const;
    // after() for a separator typed at `part`, where the digits a time part's separator closes
    // in a part of the date move to that time part.
    int timeTypedAlone(Typing& typing, int part, QChar separator) const;
    std::optional<int> number(const Part& part, const QString& typed) const;
    std::optional<QDateTime> value(const QDateTime& shown, const Typing& typing) const;
    QString shownText(const Part& part, const QDateTime& shown, const QString& typed) const;

    QString lead_;  // the format's text before its first part
    std::vector<Part> parts_;
    bool twelveHours_ = false;
};

}  // namespace ui
