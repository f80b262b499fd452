#pragma once

#include <QGroupBox>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace reports {

// A frame with a code box, its "..." button and the name of what the code names (a supplier, a
// unit of measure). Leaving the box (Enter moves on) looks the typed code up, "..." lists every
// row; a code found fills both boxes. A code that names nothing is refused with the frame's
// message: the boxes are emptied and the focus stays in the code box.
class CodeLookupFrame : public QGroupBox {
    Q_OBJECT
public:
    struct Found {
        QString code;
        QString name;
    };
    // Looks a typed code up (the empty text lists every row): the row chosen, or none.
    using Search = std::function<std::optional<Found>(const QString& text)>;
    // The row a code names, without asking the user.
    using Load = std::function<std::optional<Found>(const QString& code)>;

    struct Names {
        const char* frame;
        const char* code;
        const char* button;
        const char* name;
    };
    CodeLookupFrame(QWidget* parent, const QString& caption, Names names, QString refusal, Search search, Load load);

    QLineEdit* txtCode;
    QPushButton* cmdSearch;
    QLineEdit* txtName;

    // The code to report on: the box's text, trimmed; empty for every row.
    QString code() const;
    // OK's check: an empty code, or one that names a row (its name shown), passes; any other
    // shows the refusal and keeps the focus in the box.
    bool checkCode();

private:
    std::optional<std::optional<Found>> reportingErrors(const std::function<std::optional<Found>()>& search);
    bool lookUp(const QString& text);
    bool refuse();

    QString refusal_;
    Search search_;
    Load load_;
};

}  // namespace reports
