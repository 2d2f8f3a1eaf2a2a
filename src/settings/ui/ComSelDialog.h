#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// Chooses the baud rate of the analyzer ports. Confirming stores it and says so through
// saveRate(), after which the analyzer links restart with it; the LIS port keeps its own.
class ComSelDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit ComSelDialog(QWidget *parent = nullptr);

    static QStringList rates();

signals:
    void saveRate();

public slots:
    void confirm();

private:
    void initUi();
    void retranslate();

    QComboBox *m_rateBox;
    QPushButton *m_confirmButton;
    QLabel *m_rateLabel;
};
