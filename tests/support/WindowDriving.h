#pragma once

// Driving windows on the offscreen platform as a user does. Header-only: a test program that
// includes it links Qt Widgets.

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QString>
#include <QTableView>
#include <QWidget>
#include <gtest/gtest.h>

namespace test_support {

// Shows the window and makes it the active one, so that keys and focus reach it.
inline void activate(QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

// Types text into a box and leaves it for next, as a user does; runs the box's check. A lookup
// shown by the check took the activation; the window gets it back on its close.
template <class Box>
void enter(Box* box, const QString& text, QWidget* next) {
    box->setFocus();
    box->setText(text);
    next->setFocus();
    QApplication::processEvents();
    QApplication::setActiveWindow(box->window());
    QApplication::processEvents();
}

// Picks the row of a list window whose column holds the text, and presses its OK button.
inline void pickRow(QTableView* list, int column, const QString& text, QAbstractButton* ok) {
    QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, column).data().toString() == text) {
            list->setCurrentIndex(model->index(row, 0));
            ok->click();
            return;
        }
    ADD_FAILURE() << "no row " << text.toStdString();
}

// Saves a picture of the window, for a person to look at, as name.png among the running test's
// artefacts.
void keepPicture(QWidget& window, const QString& name);

}  // namespace test_support
