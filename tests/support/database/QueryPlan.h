#pragma once

#include <QString>

// How the engine runs a selection on the default connection, for the tests that hold the
// pages' selections to their indexes.
namespace QueryPlan {

// The lines of EXPLAIN QUERY PLAN, one per line; "error: ..." when it could not be asked.
// Its values ("?") are asked as NULL.
QString of(const QString &select);
// Why `plan` costs more in a larger file: a table scanned, a sort after the look-up, a look-up
// repeated for every row that reads the table's rows. Empty when it reads indexes only.
QString fault(const QString &plan);

} // namespace QueryPlan
