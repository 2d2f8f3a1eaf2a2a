/*
 * Builds a popup of number fields with step arrows, fills it from a button's text and writes the
 * chosen value back there. Arrow clicks reach stepField() and finished typing reaches
 * boundField(); both keep the day within the month's length. confirm() passes the fields through
 * normalizeForConfirm() before composing the text, so values left half-edited are also brought
 * into range. The fields themselves hold the current state, and the hour and minute fields exist
 * only when a time was asked for.
 */
#include "widgets/SelectDateDialog.h"

#include "foundation/Clock.h"
#include "widgets/PopupPlacement.h"

#include <QDate>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace {

// The values serve as object names of the arrows and as positions in m_arrows. Up arrows are even
// and each down arrow follows its up arrow; buildColumn() relies on both.
enum ArrowIndex {
    YearUp = 0, YearDown, MonthUp, MonthDown, DayUp, DayDown,
    HourUp, HourDown, MinuteUp, MinuteDown, ArrowCount
};

const int kFirstYear = 1970;
const int kLastYear = 9999;
const int kHeightWithTime = 270;
const int kHeightDateOnly = 170;
const int kWidthBeyondLabels = 235;
const int kFieldWidth = 60;
// Used when the arrow pictures are missing from the bundle, so the arrows stay clickable.
const QSize kFallbackArrowSize(30, 18);

// Steps around the ends: month 13 becomes 1 and month 0 becomes 12. It is meant for single steps,
// as a value further outside also lands on the opposite end.
int wrap(int value, int low, int high)
{
    if (value > high)
        return low;
    if (value < low)
        return high;
    return value;
}

} // namespace

SelectDateDialog::SelectDateDialog(const QPoint &position, QPushButton *button, bool withTime,
                                   QWidget *parent)
    : QDialog(parent)
    , m_button(button)
    , m_position(position)
    , m_withTime(withTime)
{
    move(m_position);
    // The fields must exist before the start value is written into them.
    buildContent();
    readStartValue();
    setStyleSheet(QStringLiteral("background-color:rgb(255,255,230)"));
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);

    // Never narrower than the unit labels need, even under a narrow button.
    m_yearLabel->ensurePolished();
    const QFontMetrics metrics(m_yearLabel->font());
    const int minimum = metrics.horizontalAdvance(m_yearLabel->text() + m_monthLabel->text()
                                                  + m_dayLabel->text())
        + kWidthBeyondLabels;
    const int buttonWidth = m_button ? m_button->width() : 0;
    setMinimumWidth(minimum);
    setFixedSize(qMax(buttonWidth, minimum), m_withTime ? kHeightWithTime : kHeightDateOnly);
    // Under the button, unless that would hide the confirm button below the screen's edge.
    move(PopupPlacement::onScreen(m_position, size(), m_button ? m_button->height() : 0,
                                  m_button));
}

int SelectDateDialog::monthLength(int year, int month)
{
    if (month < 1 || month > 12)
        return 31;
    if (month == 2)
        return QDate::isLeapYear(year) && year > 0 ? 29 : 28;
    // February is handled above, so the year used here has no influence.
    return QDate(2001, month, 1).daysInMonth();
}

// Without a time only the first six arrows exist, so the hour and minute indices give nullptr.
QPushButton *SelectDateDialog::arrowButton(int index) const
{
    return index >= 0 && index < m_arrows.size() ? m_arrows.at(index) : nullptr;
}

QWidget *SelectDateDialog::buildColumn(int upIndex, QLineEdit *field)
{
    QSize arrowSize = QPixmap(QStringLiteral(":/images/addBtn.png")).size();
    if (arrowSize.isEmpty())
        arrowSize = kFallbackArrowSize;

    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (int index = upIndex; index <= upIndex + 1; ++index) {
        auto *arrow = new QPushButton(column);
        // stepField() reads this name back to learn which arrow was clicked.
        arrow->setObjectName(QString::number(index));
        arrow->setFixedSize(arrowSize);
        arrow->setStyleSheet(index % 2 == 0
                                 ? QStringLiteral("border-image:url(:/images/addBtn.png);")
                                 : QStringLiteral("border-image:url(:/images/cutBtn.png);"));
        // Holding an arrow repeats clicked() after one second, then ten times a second.
        arrow->setAutoRepeat(true);
        arrow->setAutoRepeatDelay(1000);
        arrow->setAutoRepeatInterval(100);
        connect(arrow, &QPushButton::clicked, this, &SelectDateDialog::stepField);
        // Columns have to be built in the order of ArrowIndex, or arrowButton() would return the
        // wrong arrow.
        m_arrows.append(arrow);

        auto *row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(arrow);
        row->addStretch();
        if (index == upIndex) {
            layout->addLayout(row);
            layout->addWidget(field);
        } else {
            layout->addLayout(row);
        }
    }
    return column;
}

void SelectDateDialog::buildContent()
{
    auto makeField = [this](int top) {
        auto *field = new QLineEdit(this);
        field->setFixedWidth(kFieldWidth);
        field->setAlignment(Qt::AlignCenter);
        field->setStyleSheet(QStringLiteral("background-color:#ffffff;font-size:20px"));
        // The lower limit is 0 even for month and day, so a leading zero as in "05" can be typed;
        // boundField() raises a finished 0 to 1.
        field->setValidator(new QIntValidator(0, top, field));
        // QLineEdit emits this only for input the validator accepts, so an emptied field does not
        // reach boundField(); normalizeForConfirm() deals with it.
        connect(field, &QLineEdit::editingFinished, this, &SelectDateDialog::boundField);
        return field;
    };
    auto makeLabel = [this](const QString &text) {
        auto *label = new QLabel(text, this);
        label->setStyleSheet(QStringLiteral("font-size:18px"));
        return label;
    };

    m_year = makeField(kLastYear);
    m_month = makeField(12);
    m_day = makeField(31);
    m_yearLabel = makeLabel(tr("年"));
    m_monthLabel = makeLabel(tr("月"));
    m_dayLabel = makeLabel(tr("日"));

    auto *dateRow = new QHBoxLayout;
    dateRow->addStretch(0);
    dateRow->addWidget(buildColumn(YearUp, m_year), 2);
    dateRow->addWidget(m_yearLabel, 1);
    dateRow->addWidget(buildColumn(MonthUp, m_month), 2);
    dateRow->addWidget(m_monthLabel, 1);
    dateRow->addWidget(buildColumn(DayUp, m_day), 2);
    dateRow->addWidget(m_dayLabel, 1);
    dateRow->addStretch(0);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(dateRow);

    if (m_withTime) {
        m_hour = makeField(23);
        m_minute = makeField(59);
        m_hourLabel = makeLabel(tr("时"));
        m_minuteLabel = makeLabel(tr("分"));
        auto *timeRow = new QHBoxLayout;
        timeRow->addStretch(1);
        timeRow->addWidget(buildColumn(HourUp, m_hour), 2);
        timeRow->addWidget(m_hourLabel, 1);
        timeRow->addWidget(buildColumn(MinuteUp, m_minute), 2);
        timeRow->addWidget(m_minuteLabel, 1);
        timeRow->addStretch(1);
        layout->addLayout(timeRow);
    }
    layout->addStretch();

    m_hint = new QLabel(tr("长按箭头可快速选择"), this);
    m_hint->setWordWrap(true);
    m_hint->setStyleSheet(QStringLiteral("font-size:11px;"));
    m_confirm = new QPushButton(tr("确 认"), this);
    m_confirm->setStyleSheet(QStringLiteral(
        "min-width:80px;min-height:30px;border:0px;background-color:rgb(25,84,131);"
        "color:#FFFFFF;"));
    connect(m_confirm, &QPushButton::clicked, this, &SelectDateDialog::confirm);
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(16);
    bottom->addWidget(m_hint, 2);
    bottom->addWidget(m_confirm, 1);
    layout->addLayout(bottom);
}

void SelectDateDialog::readStartValue()
{
    // A text that is no date (empty, cut short, the 31st of April) starts at today rather
    // than at fields the operator would have to repair first.
    const QString text = m_button ? m_button->text() : QString();
    // One reading serves both date and time, so the two cannot fall on different sides of
    // midnight.
    const QDateTime now = Clock::now();
    // For "2024/05/17 08:30" the first ten characters give the date and the last five the time.
    QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy/MM/dd"));
    if (!date.isValid())
        date = now.date();
    writeValue(m_year, date.year(), 4);
    writeValue(m_month, date.month(), 2);
    writeValue(m_day, date.day(), 2);
    // Needs the year and month fields already written, since it takes the month's length from
    // them.
    setDayRange();
    if (m_withTime) {
        QTime time = QTime::fromString(text.right(5), QStringLiteral("HH:mm"));
        // The full form has 16 characters; a shorter text has no complete time part. Date and time
        // are judged separately, so "2024/04/31 08:30" starts at today's date but keeps 08:30.
        if (!time.isValid() || text.size() < 16)
            time = now.time();
        writeValue(m_hour, time.hour(), 2);
        writeValue(m_minute, time.minute(), 2);
    }
}

// An empty field reads as 0.
int SelectDateDialog::fieldValue(const QLineEdit *field) const
{
    return field->text().toInt();
}

void SelectDateDialog::writeValue(QLineEdit *field, int value, int digits)
{
    // Pads with zeros to the fixed width, so 7 becomes "07". readStartValue() depends on these
    // widths when it cuts the button's text apart.
    field->setText(QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0')));
}

void SelectDateDialog::setDayRange()
{
    // QLineEdit hands its validator out as const, hence the cast. The range only restricts typing;
    // a day already in the field is corrected by the callers.
    auto *validator = qobject_cast<QIntValidator *>(const_cast<QValidator *>(m_day->validator()));
    if (validator)
        validator->setRange(0, monthLength(fieldValue(m_year), fieldValue(m_month)));
}

void SelectDateDialog::adjustDayToMonth()
{
    setDayRange();
    const int length = monthLength(fieldValue(m_year), fieldValue(m_month));
    // Only shortens: going from 31 January to February gives 28 or 29, and going on to March does
    // not bring the 31 back.
    if (fieldValue(m_day) > length)
        writeValue(m_day, length, 2);
}

void SelectDateDialog::stepField()
{
    const int index = sender() ? sender()->objectName().toInt() : -1;
    switch (index) {
    case YearUp:
    case YearDown:
        // The year stops at its limits instead of wrapping round. An empty field counts as 0, so a
        // step from it lands on the first year.
        writeValue(m_year, qBound(kFirstYear, fieldValue(m_year) + (index == YearUp ? 1 : -1),
                                  kLastYear), 4);
        adjustDayToMonth(); // 29 February of a leap year
        break;
    case MonthUp:
    case MonthDown:
        writeValue(m_month, wrap(fieldValue(m_month) + (index == MonthUp ? 1 : -1), 1, 12), 2);
        adjustDayToMonth();
        break;
    case DayUp:
    case DayDown: {
        // The length is taken from the current year and month, so stepping up from 30 April gives
        // day 1; the month does not change with it.
        const int length = monthLength(fieldValue(m_year), fieldValue(m_month));
        writeValue(m_day, wrap(fieldValue(m_day) + (index == DayUp ? 1 : -1), 1, length), 2);
        break;
    }
    case HourUp:
    case HourDown:
        // Hour and minute wrap independently: a step up from minute 59 gives 00 and leaves the
        // hour alone.
        if (m_hour)
            writeValue(m_hour, wrap(fieldValue(m_hour) + (index == HourUp ? 1 : -1), 0, 23), 2);
        break;
    case MinuteUp:
    case MinuteDown:
        if (m_minute)
            writeValue(m_minute,
                       wrap(fieldValue(m_minute) + (index == MinuteUp ? 1 : -1), 0, 59), 2);
        break;
    default:
        break;
    }
}

void SelectDateDialog::boundField()
{
    QObject *field = sender();
    if (field == m_year) {
        // Only the lower limit needs care, as the validator already caps the year. A year typed as
        // "24" becomes 1970. Rewriting a field by setText() does not emit editingFinished(), so
        // this slot is not entered again.
        if (fieldValue(m_year) < kFirstYear)
            writeValue(m_year, kFirstYear, 4);
        adjustDayToMonth();
    } else if (field == m_month) {
        writeValue(m_month, qMax(1, fieldValue(m_month)), 2);
        adjustDayToMonth();
    } else if (field == m_day) {
        const int length = monthLength(fieldValue(m_year), fieldValue(m_month));
        writeValue(m_day, qBound(1, fieldValue(m_day), length), 2);
    } else if (field && (field == m_hour || field == m_minute)) {
        auto *edit = static_cast<QLineEdit *>(field);
        // The validator has already bounded the value; rewriting only restores the two digits, "7"
        // becoming "07".
        writeValue(edit, fieldValue(edit), 2);
    }
}

bool SelectDateDialog::normalizeForConfirm()
{
    // A field left empty cannot be guessed: stay open with the cursor in it. Anything else
    // out of range is brought to the nearest valid value, so no impossible date leaves.
    QList<QLineEdit *> fields = {m_year, m_month, m_day};
    if (m_withTime)
        fields << m_hour << m_minute;
    // All fields are checked before any is written, so a refused confirmation leaves the others as
    // typed.
    for (QLineEdit *field : fields) {
        if (field->text().trimmed().isEmpty()) {
            field->setFocus();
            return false;
        }
    }
    const int year = qBound(kFirstYear, fieldValue(m_year), kLastYear);
    const int month = qBound(1, fieldValue(m_month), 12);
    writeValue(m_year, year, 4);
    writeValue(m_month, month, 2);
    // Uses the bounded year and month, so 31 in February 2023 becomes 28.
    writeValue(m_day, qBound(1, fieldValue(m_day), monthLength(year, month)), 2);
    if (m_withTime) {
        writeValue(m_hour, qBound(0, fieldValue(m_hour), 23), 2);
        writeValue(m_minute, qBound(0, fieldValue(m_minute), 59), 2);
    }
    return true;
}

void SelectDateDialog::confirm()
{
    if (!normalizeForConfirm())
        return;
    QString text = QStringLiteral("%1/%2/%3").arg(m_year->text(), m_month->text(), m_day->text());
    if (m_withTime)
        text += QStringLiteral(" %1:%2").arg(m_hour->text(), m_minute->text());
    // The button gets its text before the signal, because receivers read the new date from it.
    if (m_button)
        m_button->setText(text);
    emit getNewDate();
    close();
}
