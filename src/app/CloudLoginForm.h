#pragma once

#include "cloud/CloudLoginAttempt.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

// The cloud side that the log-in window and the re-login dialog share: the device field with
// the history of this computer's log-ins, the code field with its show/hide button and the
// Caps Lock warning. The windows lay the parts out and set their texts in their own context.
class CloudLoginForm final : public QObject
{
    Q_OBJECT
public:
    struct Style {
        int fieldMinimumWidth;
        QString shownStyle;   // eye button while the code is shown
        QString hiddenStyle;  // and while it is hidden
    };

    CloudLoginForm(QWidget *window, const Style &style);

    QComboBox *deviceField() const { return m_deviceField; }
    QListWidget *historyList() const { return m_history; }
    QLineEdit *codeField() const { return m_codeField; }
    QPushButton *eyeButton() const { return m_eyeButton; }
    QLabel *capsLockLabel() const { return m_capsLabel; }
    QLabel *capsLockCompanion() const { return m_capsCompanion; }
    QGroupBox *codeBox() const { return m_codeBox; }

    QString deviceNumber() const;
    QString code() const;
    void loadHistory();
    void setInputsEnabled(bool enabled);
    // Shows or hides the warning after a Caps Lock press or release.
    void updateCapsLock();

    // Enter and Return anywhere in the window start `login`; Caps Lock presses and releases
    // update the warning. The fields and buttons pass these keys on instead of using them.
    void handleKeys(std::function<void()> login);

    // Starts a cloud attempt with the typed number and code unless one is pending; the
    // inputs stay disabled until it ends. Null when one is pending already.
    CloudLoginAttempt *startAttempt(std::function<void()> disconnect);
    CloudLoginAttempt *pendingAttempt() const { return m_attempt; }
    // Ends the pending attempt's hold on the inputs.
    void attemptEnded();
    void setAttemptTimeouts(int connectMs, int verifyMs, int restoreMs);

    // The history row's choice and delete mark; the delete asks first.
    void showItem(const QString &number);
    void removeItem(const QString &number, const QString &question, const QString &title);
    void togglePassword();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void appendHistoryRow(const QString &number);

    QWidget *m_window;
    Style m_style;
    QComboBox *m_deviceField;
    QListWidget *m_history;
    QLineEdit *m_codeField;
    QPushButton *m_eyeButton;
    QLabel *m_capsLabel;
    QLabel *m_capsCompanion;
    QGroupBox *m_codeBox;
    bool m_codeShown = false;
    std::function<void()> m_login;
    QPointer<CloudLoginAttempt> m_attempt;
    int m_timeouts[3] = {0, 0, 0};
};
