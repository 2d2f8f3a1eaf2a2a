#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class PortEnumerator;
class QComboBox;
class QLabel;
class QPushButton;

// Lets the operator choose the serial port and baud rate of the LIS connection; confirming
// stores both and opens the LIS port with them. Ports that analyzer links use are not
// offered.
class LisSelDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit LisSelDialog(QWidget *parent = nullptr);

    // Where the dialog learns the ports analyzer links hold (the main window sets it) and
    // which ports exist (tests hand in pseudo-terminals).
    static void setPortsInUse(std::function<QStringList()> portsInUse);
    static void setPortEnumerator(PortEnumerator *ports);

    QComboBox *portBox() const { return m_portBox; }
    QComboBox *baudBox() const { return m_baudBox; }

public slots:
    void confirm();

private:
    void fillPorts();
    void preselect();
    void onPortChanged(const QString &port);

    QLabel *m_portLabel;
    QComboBox *m_portBox;
    QLabel *m_baudLabel;
    QComboBox *m_baudBox;
    QPushButton *m_okButton;
};
