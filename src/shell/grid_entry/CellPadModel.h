#pragma once

#include "shell/entry/EntryLinesModel.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

namespace shell {

// The text cells of an entry grid that shows no typed lines of its own: each line a row of
// texts, as the grid stores them.
class CellTexts : public EntryLinesModel<std::vector<QString>> {
public:
    explicit CellTexts(QObject* parent = nullptr) : EntryLinesModel(parent) {}

    void setColumns(int count);
    QString text(int line, int column) const;
    // Writes a cell without telling anyone: the grid's model tells the view.
    void writeQuietly(int line, int column, const QString& text);

protected:
    int columns() const override { return columns_; }
    QString shownText(const std::vector<QString>& line, int column) const override;
    bool setCellText(std::vector<QString>& line, int column, const QString& text) override;

private:
    int columns_ = 0;
};

// The cells of an entry grid (CellPad): lines under a row of titles, with a picture and a
// background colour per cell, and per line a lock and a height. The texts of the lines come
// from the grid's own CellTexts or from a window's typed lines (a model whose setData takes the
// text typed into a cell, and whose insertRows and removeRows add and drop lines); the titles
// and the look stay here. Lines are the model's rows 0, 1, ...; the grid numbers them from 1,
// its row 0 being the titles. While a bulk change is open the model sends no per-cell signals:
// the view is reset once at its end.
class CellPadModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // A line's height when none was given.
    static constexpr int kDefaultHeight = -1;

    explicit CellPadModel(QObject* parent = nullptr);
    ~CellPadModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The lines shown: a window's typed lines, or (null) the grid's own text cells. The look of
    // every line starts afresh.
    void setLines(QAbstractItemModel* lines);

    void beginBulk();
    void endBulk();
    bool inBulk() const { return bulk_; }

    int lineCount() const;
    void setLineCount(int count);
    void setColumnCount(int count);
    void removeLine(int line);
    // Every text, title, picture, colour, line lock and height goes; the counts stay.
    void clearCells();

    QString text(int line, int column) const;
    void setText(int line, int column, const QString& text);
    QString title(int column) const { return titles_[column]; }
    void setTitle(int column, const QString& title);
    Qt::Alignment alignment(int column) const { return alignments_[column]; }
    void setAlignment(int column, Qt::Alignment alignment);
    QPixmap picture(int line, int column) const { return look_[line].pictures.value(column); }
    void setPicture(int line, int column, const QPixmap& picture);
    QColor colour(int line, int column) const { return look_[line].colours.value(column); }
    void setColour(int line, int column, const QColor& colour);
    bool lineLocked(int line) const { return look_[line].locked; }
    void setLineLocked(int line, bool locked) { look_[line].locked = locked; }
    int lineHeight(int line) const { return look_[line].height; }
    void setLineHeight(int line, int height) { look_[line].height = height; }
    // Columns before this one are fixed: drawn as titles.
    void setFixedColumns(int count);

private:
    struct Look {
        QHash<int, QPixmap> pictures;
        QHash<int, QColor> colours;
        bool locked = false;
        int height = kDefaultHeight;
    };
    QAbstractItemModel& lines() const { return typed_ ? *typed_ : *texts_; }
    void follow(QAbstractItemModel& lines);
    void cellChanged(int line, int column, int role);

    std::unique_ptr<CellTexts> texts_;
    QPointer<QAbstractItemModel> typed_;
    std::vector<QMetaObject::Connection> following_;
    std::vector<Look> look_;
    std::vector<QString> titles_;
    std::vector<Qt::Alignment> alignments_;
    int columns_ = 0;
    int fixedColumns_ = 0;
    bool bulk_ = false;
};

}  // namespace shell
