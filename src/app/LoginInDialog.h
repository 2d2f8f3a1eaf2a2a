#pragma once

#include <QDialog>

class CloudLoginForm;
class QLabel;
class QPushButton;

// Switches a cloud-connected main window to another analyzer: the cloud log-in of the log-in
// window, after which the running main window follows the new device.
class LoginInDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit LoginInDialog(QWidget *parent);

    CloudLoginForm *form() const { return m_form; }

public slots:
    void logIn();
    void finishLogIn();
    void forgetAccount(QString number);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void onAttemptFailed(int failure);
    void restorePreviousDevice();

    CloudLoginForm *m_form;
    QPushButton *m_loginButton;
    QLabel *m_loginText;
    QLabel *m_deviceLabel;
    QLabel *m_codeLabel;
    QString m_previousDevice;
    int m_previousRestoreTime = 0;
    bool m_disconnected = false;
};
