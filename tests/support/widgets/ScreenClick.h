#pragma once

#include <QApplication>
#include <QPoint>
#include <QWidget>
#include <QWindow>
#include <QtTest>

// A click where the screen shows `aim`, on whatever window the X server has there: the window
// system, not the program, decides which window a click reaches (a window over another, one
// that lets clicks through to what lies beneath).
inline void clickWhereTheScreenShows(const QPoint &aim)
{
    QWidget *there = QApplication::widgetAt(aim);
    QVERIFY2(there, "no window there");
    QWindow *window = there->window()->windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, window->mapFromGlobal(aim));
}
