#pragma once

#include <QList>
#include <QString>

class QWidget;

// Finds the button and label texts a person cannot read whole in a shown window: a text wider
// than the room its widget gives it (for a button the room inside its frame and beside its
// icon), a wrapped label too short for its lines, or a widget cut off by its parent or by the
// screen's edge.
class TextFit final
{
public:
    struct Cut {
        QString text;      // as shown, mnemonic marks removed
        QString widget;    // class and object name
        int needed = 0;    // pixels the text needs
        int room = 0;      // pixels it has
        QString dimension; // "width" or "height"
    };

    TextFit() = delete;
    // Every visible QAbstractButton and QLabel with a text inside `window`.
    static QList<Cut> cutTexts(QWidget *window);
    // One line per cut, for a test's failure message.
    static QString describe(const QList<Cut> &cuts);
    // A button's text as it is painted: "&&" shows as "&", a single '&' marks a mnemonic.
    static QString withoutMnemonics(const QString &text);
};
