/*
 * Measures the texts of a shown window against the room their widgets have. The search visits
 * visible buttons, labels and tool bars, and each check appends a cut with the pixels needed and
 * the pixels available. Button room comes from the style, label room from the contents rectangle,
 * and both lose whatever width ancestors or the screen hide. Layout must be finished first,
 * because the checks read current sizes and global positions.
 */
#include "TextFit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

namespace {

QString nameOf(const QWidget *widget)
{
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(widget->metaObject()->className()),
                                           widget->objectName());
}

// Measures line by line, because a text with line breaks is as wide as its longest line, not as
// the sum.
int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// How many pixels of the widget's width its ancestors and the screen hide. Inside a scroll
// area the hidden part can be scrolled to, so the walk ends at the viewport.
int hiddenWidth(const QWidget *widget)
{
    QRect shown(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    // Kept unclipped for the final subtraction. A widget 100 wide starting at x = 50 in a parent
    // 120 wide shows 70 pixels, so 30 are hidden.
    const QRect whole = shown;
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(up->parentWidget())
            && up == static_cast<const QAbstractScrollArea *>(up->parentWidget())->viewport())
            break;
        shown &= QRect(up->mapToGlobal(QPoint(0, 0)), up->size());
        // A window is clipped by the screen, not by its parent widget, so the walk stops once the
        // window's own rectangle has been applied.
        if (up->isWindow())
            break;
    }
    if (const QScreen *screen = widget->screen())
        shown &= screen->geometry();
    return whole.width() - qMax(0, shown.width());
}

// The room a push button, check box or radio button gives its text: the style's contents
// rectangle (frame, padding and indicator taken off), less the icon beside the text.
int buttonRoom(QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // Push button is the fallback for button classes that are none of the three tested below.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox *>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton *>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (auto *push = qobject_cast<QPushButton *>(button)) {
        // The style reads these features when it works out the rectangle, so they must be set
        // before it is asked.
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (push->menu())
            option.features |= QStyleOptionButton::HasMenu;
    }
    int room = button->style()->subElementRect(contents, &option, button).width();
    // The contents rectangle holds icon and text together, so the icon and a gap of 4 pixels come
    // off. With a 16 pixel icon, 80 pixels leave 60 for the text.
    if (contents == QStyle::SE_PushButtonContents && !button->icon().isNull())
        room -= button->iconSize().width() + 4;
    if (option.features & QStyleOptionButton::HasMenu)
        room -= button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button);
    return room;
}

int toolButtonRoom(QToolButton *button)
{
    // The frame takes its width on both the left and the right side.
    int room = button->width()
        - 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    if (button->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !button->icon().isNull())
        room -= button->iconSize().width() + 4;
    return room;
}

void checkButton(QAbstractButton *button, QList<TextFit::Cut> *cuts)
{
    auto *tool = qobject_cast<QToolButton *>(button);
    // Such a button paints no text, so its text cannot be cut.
    if (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return;
    // The mark itself is not painted, so measuring it would report too much width.
    const QString text = TextFit::withoutMnemonics(button->text());
    const int needed = widestLine(button->fontMetrics(), text);
    // Can drop below zero when most of the widget is hidden, which still counts as a cut.
    const int room = (tool ? toolButtonRoom(tool) : buttonRoom(button)) - hiddenWidth(button);
    if (needed > room)
        cuts->append({text, nameOf(button), needed, room, QStringLiteral("width")});
}

void checkLabel(QLabel *label, QList<TextFit::Cut> *cuts)
{
    // A label showing a picture or an animation has no text to measure.
    if (label->movie() || !label->pixmap(Qt::ReturnByValue).isNull())
        return;
    // Follows QLabel's own choice: automatic format counts as rich only when the text looks like
    // markup.
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    const QRect inside = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                        -label->margin(), -label->margin());
    if (label->wordWrap()) {
        // Wrapping adapts the text to the width, so too little room shows up as missing height.
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height())
            cuts->append({label->text(), nameOf(label), needed, label->height(),
                          QStringLiteral("height")});
        return;
    }
    QString text = label->text();
    int neededWidth = 0;
    int neededHeight = 0;
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        // A text document has a margin of its own by default, which would be added to the needed
        // size.
        document.setDocumentMargin(0);
        document.setHtml(text);
        text = document.toPlainText();
        neededWidth = int(std::ceil(document.idealWidth()));
        neededHeight = int(std::ceil(document.size().height()));
    } else {
        // QLabel treats '&' as a mnemonic mark only when it has a buddy; otherwise the character
        // is painted and must be measured.
        if (label->buddy())
            text = TextFit::withoutMnemonics(text);
        neededWidth = widestLine(label->fontMetrics(), text);
        // One line more than there are line breaks: two breaks need three line heights.
        neededHeight = label->fontMetrics().height() * (text.count(QLatin1Char('\n')) + 1);
    }
    const int room = inside.width() - hiddenWidth(label);
    // Width is tested first, so one label yields at most one cut even when both dimensions are too
    // small.
    if (neededWidth > room)
        cuts->append({text, nameOf(label), neededWidth, room, QStringLiteral("width")});
    else if (neededHeight > inside.height())
        cuts->append({text, nameOf(label), neededHeight, inside.height(),
                      QStringLiteral("height")});
}

} // namespace

QList<TextFit::Cut> TextFit::cutTexts(QWidget *window)
{
    QList<Cut> cuts;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        // isVisible() is also false for a widget whose ancestor is hidden, so pages not on display
        // are left out.
        if (button->isVisible() && !button->text().isEmpty())
            checkButton(button, &cuts);
    }
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->isVisible() && !label->text().trimmed().isEmpty())
            checkLabel(label, &cuts);
    }
    // A tool bar too short for its buttons hides the last ones behind its extension arrow.
    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        // Looked up by the object name Qt gives its extension button; it is visible only while
        // some actions do not fit.
        auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        if (bar->isVisible() && more && more->isVisible())
            cuts.append({bar->objectName(), nameOf(bar), bar->sizeHint().width(), bar->width(),
                         QStringLiteral("width")});
    }
    return cuts;
}

QString TextFit::describe(const QList<Cut> &cuts)
{
    QStringList lines;
    // Long texts are shortened to 60 characters and their line breaks become spaces, which keeps
    // each cut on one line.
    for (const Cut &cut : cuts)
        lines << QStringLiteral("%1 %2: needs %3 px of %4, has %5")
                     .arg(cut.widget, cut.text.left(60).replace(QLatin1Char('\n'), ' '))
                     .arg(cut.needed)
                     .arg(cut.dimension)
                     .arg(cut.room);
    return lines.join(QLatin1Char('\n'));
}

// Walks the text once. "Save && E&xit" becomes "Save & Exit": the first of a pair is skipped and
// the second kept, and a lone mark is dropped, also at the very end.
QString TextFit::withoutMnemonics(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            shown += text.at(i);
        else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
            shown += text.at(++i);
    }
    return shown;
}
