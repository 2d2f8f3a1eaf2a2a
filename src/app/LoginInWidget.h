#pragma once

#include <QWidget>

class CloudLoginAttempt;
class CloudLoginForm;
class QLabel;
class QPushButton;

// The first window: the operator chooses how the analyzers are reached. Cable and LAN open
// the main window at once; the cloud needs the device number and its log-in code verified.
class LoginInWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit LoginInWidget(QWidget *parent = nullptr);

    CloudLoginForm *form() const { return m_form; }

public slots:
    void logIn();
    void logInByCable();
    void logInByLan();
    void showLoginHelp();
    void finishLogIn();
    void forgetAccount(QString number);
    void showPolicy();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QPushButton *makeConnectionButton(const QString &picture);
    void setTexts();
    void openMainWindow(int kind, const QString &deviceNo);
    void onAttemptFailed(int failure);
    void setBusy(bool busy);

    CloudLoginForm *m_form;
    QPushButton *m_cloudButton;
    QPushButton *m_cableButton;
    QPushButton *m_lanButton;
    QPushButton *m_policyButton;
    QPushButton *m_helpButton = nullptr;
    QLabel *m_deviceLabel;
    QLabel *m_codeLabel;
};
