#pragma once

#include <QMainWindow>
#include <QMetaObject>
#include <QStatusBar>
#include <QWidget>

// The main window's form: a plain central widget, replaced by the page area, and the status
// bar that carries the hospital name.
class Ui_MainWindow
{
public:
    QWidget *centralWidget = nullptr;
    QStatusBar *statusBar = nullptr;

    void setupUi(QMainWindow *window)
    {
        if (window->objectName().isEmpty())
            window->setObjectName(QStringLiteral("MainWindow"));
        window->resize(800, 600);
        centralWidget = new QWidget(window);
        centralWidget->setObjectName(QStringLiteral("centralWidget"));
        window->setCentralWidget(centralWidget);
        statusBar = new QStatusBar(window);
        statusBar->setObjectName(QStringLiteral("statusBar"));
        window->setStatusBar(statusBar);
        window->setWindowTitle(QStringLiteral("MainWindow"));
        QMetaObject::connectSlotsByName(window);
    }
};
