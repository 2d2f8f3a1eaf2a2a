#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QRadioButton;

// The paper format of patient and QC result reports ("Report/type"): A5 portrait, A5
// landscape or A4, with a picture of each. Nothing is stored until OK.
class PrintSetDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit PrintSetDialog(QWidget *parent = nullptr);

    QString mode() const { return m_mode; }

private slots:
    void choosePaper();
    void confirm();

private:
    void showPicture(const QString &type);
    static QString pictureName(const QString &type);

    QRadioButton *m_za5 = nullptr;
    QRadioButton *m_ha5 = nullptr;
    QRadioButton *m_a4 = nullptr;
    QString m_mode = QStringLiteral("HA5");
    QLabel *m_picture = nullptr;
    QPushButton *m_ok = nullptr;
};
