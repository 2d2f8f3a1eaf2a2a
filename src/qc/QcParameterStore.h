#pragma once

#include "qc/QcTargets.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

// Writes the targets and SDs of a lot's tests into every stored result of that lot on the
// chosen panel kind: every device, every run. All tests of one save are one transaction, so
// a save that fails leaves the file as it was.
class QcParameterStore final
{
public:
    struct Change {
        QString testName;
        QcTargets targets;
    };

    explicit QcParameterStore(QSqlDatabase db = QSqlDatabase::database());

    // False, with the reason in error(), when nothing was written.
    bool save(const QList<int> &panelIds, const QString &lot, const QVector<Change> &changes);
    QString error() const { return m_error; }
    // Result rows the last successful save wrote.
    int rowsWritten() const { return m_rows; }

private:
    bool fail(const QString &error);

    QSqlDatabase m_db;
    QString m_error;
    int m_rows = 0;
};
