/*
 * Writes a list of QC runs as two comma-separated texts and reads them back. store() builds both
 * texts from one vector and puts them into the global variables; stored() takes them from there
 * and lets read() parse each text and join the results by index. The order of entries is the sole
 * link between a time and its machine, so both texts must be written together.
 */
#include "report/QcPrintList.h"

#include "foundation/GlobalVariable.h"
#include "database/SqlText.h"

#include <QStringList>

#include <cmath>

// The comma after the last entry does no harm on reading, because readTimes skips empty parts. No
// runs give an empty text.
QString QcPrintList::checkTimes(const QVector<Run> &runs)
{
    QString text;
    for (const Run &run : runs)
        text += QString::number(run.chkDatetime) + QLatin1Char(',');
    return text;
}

QString QcPrintList::machineIds(const QVector<Run> &runs)
{
    QString text;
    for (const Run &run : runs)
        text += SqlText::literal(run.machineId) + QLatin1Char(',');
    return text;
}

bool QcPrintList::readTimes(const QString &text, QVector<qint64> *times)
{
    bool clean = true;
    const QStringList entries = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        bool ok = false;
        // Plain integers are tried first so that they never pass through a double.
        qint64 time = entry.trimmed().toLongLong(&ok);
        if (!ok) {
            // A list written from a double's text ("1.7e+09") still names whole seconds.
            const double value = entry.trimmed().toDouble(&ok);
            // The upper bound lies below 2^53, where a double still holds whole numbers exactly,
            // and it keeps llround within range. "1.7e+09" fails as an integer, passes here and
            // becomes 1700000000.
            ok = ok && std::isfinite(value) && value >= 0 && value < 9.0e15;
            time = ok ? std::llround(value) : -1;
        }
        // A negative number such as "-5" parses but is refused here. One bad entry makes the
        // result false without stopping the loop.
        if (ok && time >= 0)
            times->append(time);
        else
            clean = false;
    }
    return clean;
}

// Scans quoted literals one character at a time, since a comma inside quotes belongs to the value
// and a plain split would cut it. The text 'A''1','B' yields A'1 and B. On a stray character or an
// unclosed literal it stops, and the machines found before that point remain in the list.
bool QcPrintList::readMachines(const QString &text, QStringList *machines)
{
    int at = 0;
    const int size = text.size();
    while (at < size) {
        if (text.at(at) == QLatin1Char(',') || text.at(at).isSpace()) {
            ++at;
            continue;
        }
        if (text.at(at) != QLatin1Char('\''))
            return false;
        QString value;
        ++at;
        bool closed = false;
        while (at < size) {
            const QChar c = text.at(at++);
            if (c != QLatin1Char('\'')) {
                value += c;
            } else if (at < size && text.at(at) == QLatin1Char('\'')) {
                value += c; // a doubled quote is one quote of the value
                ++at;
            } else {
                closed = true;
                break;
            }
        }
        if (!closed)
            return false;
        // An empty literal '' is appended as an empty id, so it still takes up its position in the
        // list.
        machines->append(value);
    }
    return true;
}

QVector<QcPrintList::Run> QcPrintList::read(const QString &checkTimes,
                                            const QString &machineIds, QString *error)
{
    QVector<qint64> times;
    QStringList machines;
    QStringList problems;
    if (!readTimes(checkTimes, &times))
        problems << QStringLiteral("unreadable check time in \"%1\"").arg(checkTimes);
    if (!readMachines(machineIds, &machines))
        problems << QStringLiteral("unreadable machine list \"%1\"").arg(machineIds);
    if (times.size() != machines.size()) {
        problems << QStringLiteral("%1 check times but %2 machines")
                        .arg(times.size())
                        .arg(machines.size());
    }
    QVector<Run> runs;
    const int pairs = qMin(times.size(), machines.size());
    for (int i = 0; i < pairs; ++i)
        runs.append({times.at(i), machines.at(i)});
    // The text is set on success too, where it is empty, so a caller can test it without clearing
    // it first.
    if (error)
        *error = problems.join(QStringLiteral("; "));
    return runs;
}

void QcPrintList::store(const QVector<Run> &runs)
{
    GlobalVariable::gs_qcchkdatetimes = checkTimes(runs);
    GlobalVariable::gs_qcmachineids = machineIds(runs);
}

QVector<QcPrintList::Run> QcPrintList::stored(QString *error)
{
    return read(GlobalVariable::gs_qcchkdatetimes, GlobalVariable::gs_qcmachineids, error);
}
