#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// Asks the operator to confirm leaving the program. OK ends the event loop with code 0 itself,
// so the caller's exec() still returns and the caller finishes before the program goes down.
class ExitDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit ExitDialog(QWidget *parent = nullptr);

public slots:
    void retranslate();
    void exitProgram();

private:
    void initUi();

    QLabel *m_messageLabel;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
};
