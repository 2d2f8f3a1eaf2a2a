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
    QWidget *m_centralWidget = nullptr;
    QStatusBar *m_statusBar = nullptr;

    void setupUi(QMainWindow *window)
    {
        if (window->objectName().isEmpty())
            window->setObjectName(QStringLiteral("MainWindow"));
        window->resize(800, 600);
        m_centralWidget = new QWidget(window);
        m_centralWidget->setObjectName(QStringLiteral("centralWidget"));
        window->setCentralWidget(m_centralWidget);
        m_statusBar = new QStatusBar(window);
        m_statusBar->setObjectName(QStringLiteral("statusBar"));
        window->setStatusBar(m_statusBar);
        window->setWindowTitle(QStringLiteral("MainWindow"));
        QMetaObject::connectSlotsByName(window);
    }
};
