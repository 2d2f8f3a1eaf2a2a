#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

// Small reads and writes of the test database on the default connection, for tests that set
// rows up behind the models and read back what was stored.
namespace StoredRows {

// Runs one statement with its values bound in order; a failure is logged with the engine's
// words.
bool exec(const QString &sql, const QVariantList &values = {});
// The first column of the first row as text, "none" when there is no row.
QString value(const QString &sql);
// The first column of the first row, with `values` bound in order; invalid when there is no
// row.
QVariant read(const QString &sql, const QVariantList &values = {});

} // namespace StoredRows
