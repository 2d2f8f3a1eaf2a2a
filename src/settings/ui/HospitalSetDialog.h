#pragma once

#include "report/HospitalLogo.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class SystemDialogOpener;

// The report header of the laboratory: the hospital name and the logo picture, kept in row 0
// of the current language's hospital table; the picture itself is "./logo.png".
class HospitalSetDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit HospitalSetDialog(SystemDialogOpener *opener, QWidget *parent = nullptr);

    static constexpr int PreviewWidth = 180;
    static constexpr int PreviewHeight = 60;
    // What the name column holds (varchar(255)); a longer name cannot be typed or pasted.
    static constexpr int NameMaxLength = 255;
    const QLabel *logoPreview() const { return m_logoPreview; }

public slots:
    void retranslate();
    void save();
    void chooseLogo();
    void removeLogo();

private:
    void initUi();
    void showLogo();
    // Writes row 0, column `column` of the hospital table; false (and said) when refused.
    bool store(int column, const QString &value);
    // Why the chosen picture was not taken; the old logo is kept.
    void warnUploadFailed(HospitalLogo::Outcome outcome, const QString &error);

    SystemDialogOpener *m_opener;
    QLabel *m_nameLabel;
    QLineEdit *m_nameEdit;
    QPushButton *m_confirmButton;
    QLabel *m_logoPreview;
    QLabel *m_logoLabel;
    QPushButton *m_uploadButton;
    QPushButton *m_deleteButton;
    QLabel *m_hintLabel;
};
