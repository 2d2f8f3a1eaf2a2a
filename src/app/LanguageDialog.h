#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// Chooses the language while the program runs; a change reloads the translations and
// retranslates the database captions and the main window at once.
class LanguageDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit LanguageDialog(QWidget *parent = nullptr);

    void initCurrentIndex();

signals:
    void changeLanguage();

public slots:
    void retranslate();
    void confirm();

private:
    QLabel *m_label;
    QComboBox *m_comboBox;
    QPushButton *m_okButton;
};
