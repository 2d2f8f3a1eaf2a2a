#pragma once

#include "app/DeviceBar.h"
#include "app/MainWindow.h"
#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/PatientListModel.h"
#include "patient/ui/PatientInfoWidget.h"

#include "LinkTestSupport.h"
#include "PtyPair.h"
#include "RecordText.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QByteArray>
#include <QDateTime>
#include <QLabel>
#include <QSqlQuery>
#include <QStringList>
#include <QTableView>
#include <QTextCodec>
#include <QTest>
#include <QTimeZone>
#include <QToolBar>
#include <QToolButton>
#include <QVariant>

#include <initializer_list>

// What a person sees of the main window: the device labels in the device bar and
// the patient list of the page; and what the database holds.
namespace MainWindowInspection {

inline QStringList deviceBar(MainWindow *window)
{
    QStringList labels;
    if (auto *bar = window->findChild<DeviceBar *>()) {
        for (QLabel *label : bar->labels())
            labels << label->text();
    }
    return labels;
}

// Why the analyzer `id` cannot be read whole in the device bar: its label hidden (behind the
// tool bar's extension), outside the window, narrower or lower than its text, or lying over a
// tool button, another label or the page. Empty when it can be read.
inline QString deviceLabelFault(MainWindow *window, const QString &id)
{
    QLabel *label = nullptr;
    for (QLabel *candidate : window->findChildren<QLabel *>()) {
        if (candidate->text() == id)
            label = candidate;
    }
    if (!label || !label->isVisible() || label->window() != window)
        return id + QStringLiteral(" is not in sight");
    const auto inWindow = [window](QWidget *widget) {
        return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
    };
    const QRect place = inWindow(label);
    const auto where = [&place] {
        return QStringLiteral(" (label at %1,%2 %3x%4)")
            .arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
    };
    if (!window->rect().contains(place))
        return id + QStringLiteral(" is not inside the window") + where();
    const QFontMetrics metrics = label->fontMetrics();
    if (label->contentsRect().width() < metrics.horizontalAdvance(id)
        || label->contentsRect().height() < metrics.height())
        return id + QStringLiteral(" is cut") + where();
    for (QToolButton *button : window->findChildren<QToolButton *>()) {
        if (button->isVisible() && button->window() == window
            && inWindow(button).intersects(place))
            return id + QStringLiteral(" lies over the button ") + button->objectName() + where();
    }
    for (QLabel *other : window->findChildren<QLabel *>()) {
        if (other != label && other->isVisible() && !other->text().isEmpty()
            && other->window() == window && inWindow(other).intersects(place)
            && !other->isAncestorOf(label) && !label->isAncestorOf(other))
            return id + QStringLiteral(" lies over ") + other->text() + where();
    }
    if (inWindow(window->centralWidget()).intersects(place))
        return id + QStringLiteral(" lies over the page") + where();
    return QString();
}

// Rows "<n> analyzers, <language>" of the columns "language" and "analyzers", for each count in
// Chinese and English.
inline void addLabScreenRows(std::initializer_list<int> counts)
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("analyzers");
    for (const char *language : {"zh", "en"}) {
        for (int analyzers : counts)
            QTest::addRow("%d analyzers, %s", analyzers, language) << language << analyzers;
    }
}

// Shows the window as big as a maximised one is on a lab PC's 1366x768 screen with a task bar.
inline bool showOnLabScreen(MainWindow *window)
{
    window->setWindowState(Qt::WindowNoState);
    window->resize(1366, 728);
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

// Greets the analyzer on `pty` through to its label in the device bar.
inline bool identify(MainWindow *window, PtyPair &pty, const QByteArray &machine)
{
    if (pty.read(3000, 11) != "MSG_CONNECT")
        return false;
    pty.write(helloAnswer(machine));
    return QTest::qWaitFor(
        [&] { return deviceBar(window).contains(QString::fromLatin1(machine)); }, 3000);
}

inline QTableView *patientList(MainWindow *window)
{
    // The view that shows the patient list model, through the page's display model.
    QAbstractItemModel *patients = AccessInterface::instance()->patientListModel();
    for (QTableView *view : window->patientInfoWidget()->findChildren<QTableView *>()) {
        auto *shown = qobject_cast<QAbstractProxyModel *>(view->model());
        if (view->model() == patients || (shown && shown->sourceModel() == patients))
            return view;
    }
    return nullptr;
}

// The texts of every row of the page's patient list, its cells joined by '|'.
inline QStringList patientListRows(MainWindow *window)
{
    QStringList rows;
    QTableView *view = patientList(window);
    if (!view)
        return rows;
    QAbstractItemModel *model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Patient names stored for the analyzer, oldest check time first.
inline QStringList storedNames(const QString &machine)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT Patient_Name FROM Table_PatientInfo WHERE "
                                 "Machine_ID = ? ORDER BY Sample_ChkDatetime"));
    query.addBindValue(machine);
    QStringList names;
    if (query.exec()) {
        while (query.next())
            names << query.value(0).toString();
    }
    return names;
}

inline QString uploadMark(const char *column, const QString &machine, qint64 checkTime)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT %1 FROM Table_PatientInfo WHERE Machine_ID = ? AND "
                                 "Sample_ChkDatetime = ?")
                      .arg(QLatin1String(column)));
    query.addBindValue(machine);
    query.addBindValue(checkTime);
    return query.exec() && query.next() ? query.value(0).toString() : QStringLiteral("none");
}

// A patient record of the analyzer `machine`, checked at `checkTime` (Unix seconds), as the
// analyzer writes it.
inline QString patientRecord(const QString &machine, qint64 checkTime, const QString &name)
{
    const QString when = QDateTime::fromSecsSinceEpoch(checkTime, QTimeZone("Asia/Shanghai"))
                             .toString(QStringLiteral("yyyyMMddHHmmss"));
    RecordText record;
    record.set(12, QStringLiteral("KV0000000000") + machine)
        .set(25, name)
        .set(58, when)
        .addResult(1, QStringLiteral("ALT"), QStringLiteral("20"), QStringLiteral("U/L"),
                   QStringLiteral("0-40"));
    return record.text();
}

inline QByteArray gb2312(const QString &text)
{
    return QTextCodec::codecForName("GB2312")->fromUnicode(text);
}

} // namespace MainWindowInspection
