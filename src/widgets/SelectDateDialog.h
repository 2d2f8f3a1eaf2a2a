#pragma once

#include <QDialog>
#include <QPoint>

class QLabel;
class QLineEdit;
class QPushButton;

// The popup that changes a date, or a date and a time, shown as the text of a push button
// ("yyyy/MM/dd" or "yyyy/MM/dd HH:mm"). It opens under the button, lets the operator step or
// type each part, and on confirmation writes the value back into the button and emits
// getNewDate(). What the date is for is the caller's business: it reads the button text.
class SelectDateDialog : public QDialog
{
    Q_OBJECT
public:
    SelectDateDialog(const QPoint &position, QPushButton *button, bool withTime,
                     QWidget *parent = nullptr);

    // Length of a month; February counts 29 days in leap years. An unreadable month gives 31
    // so that a day is never cut before the month is known.
    static int monthLength(int year, int month);

    QLineEdit *yearField() const { return m_year; }
    QLineEdit *monthField() const { return m_month; }
    QLineEdit *dayField() const { return m_day; }
    QLineEdit *hourField() const { return m_hour; }
    QLineEdit *minuteField() const { return m_minute; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *arrowButton(int index) const;

signals:
    void getNewDate();

private slots:
    void stepField();
    void boundField();
    void confirm();

private:
    void buildContent();
    QWidget *buildColumn(int upIndex, QLineEdit *field);
    void readStartValue();
    void adjustDayToMonth();
    void setDayRange();
    bool normalizeForConfirm();

    int fieldValue(const QLineEdit *field) const;
    static void writeValue(QLineEdit *field, int value, int digits);

    QLineEdit *m_year = nullptr;
    QLineEdit *m_month = nullptr;
    QLineEdit *m_day = nullptr;
    QLabel *m_yearLabel = nullptr;
    QLabel *m_monthLabel = nullptr;
    QLabel *m_dayLabel = nullptr;
    QLabel *m_hourLabel = nullptr;
    QLabel *m_minuteLabel = nullptr;
    QLineEdit *m_hour = nullptr;
    QLineEdit *m_minute = nullptr;
    QLabel *m_hint = nullptr;
    QPushButton *m_button = nullptr; // the caller's; not owned
    QList<QPushButton *> m_arrows;
    QPushButton *m_confirm = nullptr;
    QPoint m_position;
    bool m_withTime = false;
};
