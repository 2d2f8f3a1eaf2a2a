#pragma once

#include <QDialog>

class QLabel;
class QScrollArea;

// The privacy policy: the Chinese page for Chinese, the English page for every other language.
class PolicyDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit PolicyDialog(QWidget *parent = nullptr);

    static QString pictureFor(int languageIndex);

private:
    QScrollArea *m_scrollArea;
    QLabel *m_pictureLabel;
};
