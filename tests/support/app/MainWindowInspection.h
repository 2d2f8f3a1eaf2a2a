#pragma once

#include "app/MainWindow.h"
#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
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
#include <QVariant>

// What a person sees of the main window: the device labels at the end of its tool bar and
// the patient list of the page; and what the database holds.
namespace MainWindowInspection {

inline QStringList deviceBar(MainWindow *window)
{
    QStringList labels;
    auto *bar = window->findChild<QToolBar *>(QStringLiteral("mainToolBar"));
    for (QAction *action : bar->actions()) {
        if (auto *label = qobject_cast<QLabel *>(bar->widgetForAction(action)))
            labels << label->text();
    }
    return labels;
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
    // The view that shows the shared sample model, through the page's display model.
    QAbstractItemModel *patients = AccessInterface::instance()->patientInfoModel();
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
