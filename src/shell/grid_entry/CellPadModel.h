#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <vector>

namespace shell {

// The cells of an entry grid (CellPad): text cells in lines under a row of titles, with a
// picture and a background colour per cell, and per line a lock and a height. Lines are the
// model's rows 0, 1, ...; the grid numbers them from 1, its row 0 being the titles. While a
// bulk change is open the model sends no per-cell signals: the view is reset once at its end.
class CellPadModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // A line's height when none was given.
    static constexpr int kDefaultHeight = -1;

    explicit CellPadModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void beginBulk();
    void endBulk();
    bool inBulk() const { return bulk_; }

    int lineCount() const { return int(lines_.size()); }
    void setLineCount(int count);
    void setColumnCount(int count);
    void removeLine(int line);
    // Every text, title, picture, colour, line lock and height goes; the counts stay.
    void clearCells();

    QString text(int line, int column) const { return lines_[line].texts[column]; }
    void setText(int line, int column, const QString& text);
    QString title(int column) const { return titles_[column]; }
    void setTitle(int column, const QString& title);
    Qt::Alignment alignment(int column) const { return alignments_[column]; }
    void setAlignment(int column, Qt::Alignment alignment);
    QPixmap picture(int line, int column) const { return lines_[line].pictures.value(column); }
    void setPicture(int line, int column, const QPixmap& picture);
    QColor colour(int line, int column) const { return lines_[line].colours.value(column); }
    void setColour(int line, int column, const QColor& colour);
    bool lineLocked(int line) const { return lines_[line].locked; }
    void setLineLocked(int line, bool locked) { lines_[line].locked = locked; }
    int lineHeight(int line) const { return lines_[line].height; }
    void setLineHeight(int line, int height) { lines_[line].height = height; }
    // Columns before this one are fixed: drawn as titles.
    void setFixedColumns(int count);

private:
    struct Line {
        std::vector<QString> texts;
        QHash<int, QPixmap> pictures;
        QHash<int, QColor> colours;
        bool locked = false;
        int height = kDefaultHeight;
    };
    Line emptyLine() const;
    void cellChanged(int line, int column, int role);

    std::vector<Line> lines_;
    std::vector<QString> titles_;
    std::vector<Qt::Alignment> alignments_;
    int columns_ = 0;
    int fixedColumns_ = 0;
    bool bulk_ = false;
};

}  // namespace shell
