#pragma once

#include <QDialog>

class QLabel;
class QScrollArea;

// The help page of the current language, a picture in a scrolling area.
class HelpDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit HelpDialog(QWidget *parent = nullptr);

    static QString pictureFor(int languageIndex);

    // Builds the picture page that the help and the policy dialogs share: a frameless area at
    // least 800 x 600 that scrolls down but never sideways.
    static void buildPicturePage(QDialog *dialog, const QString &picture,
                                 QScrollArea *&scrollArea, QLabel *&pictureLabel);

private:
    QScrollArea *m_scrollArea;
    QLabel *m_pictureLabel;
};
