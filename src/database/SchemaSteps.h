#pragma once

#include "database/StoredSchema.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <functional>

class StepStatements;

// Brings a database file to the current schema, and is the one place that knows the order:
// the tables an installed file arrives with (`ShippedTables`, for a new file), the eighteen
// steps (the ten of the files before the version number, `EarlySchemaSteps`, then one a
// version, `VersionSteps`), the keys and indexes the pages rely on (`KeysAndIndexes`), and
// last a check of every table against `CurrentSchema`. Each step decides by itself, from
// what the file holds (`StoredSchema`), whether it has work to do, and runs in its own
// transaction (step()); its statements (`StepStatements`) are written so that running them
// again changes nothing. A statement that fails for any other reason rolls its step back and
// stops the run, so a file never records a version whose tables or columns are missing.
class SchemaSteps final
{
    Q_DECLARE_TR_FUNCTIONS(SchemaSteps)
public:
    static const int kCurrentVersion = 9;
    // One step: false when it failed and was rolled back.
    using Step = std::function<bool(SchemaSteps &)>;

    explicit SchemaSteps(const QSqlDatabase &db);

    // Runs everything; false after the first failing step (error() says which and why).
    bool run();
    // Tests build files of earlier installations: the shipped tables and the first `count`
    // of the eighteen steps.
    bool runFirstSteps(int count);
    // Every table of the current schema with its columns in order; false names the first gap.
    bool verify();

    QString error() const { return m_error; }
    // The engine's error of the statement that failed (none when a table was missing or not as
    // this program makes it): what tells a full disk or a refused read from a fault of the file.
    QSqlError sqlError() const { return m_sqlError; }
    // Warnings of the last run that did not stop it (for the log).
    QStringList warnings() const { return m_warnings; }

    // The number in Table_Versions (0 when the table or its row is missing).
    int storedVersion() const { return m_schema.storedVersion(); }
    bool tableExists(const QString &table) const { return m_schema.tableExists(table); }
    bool columnExists(const QString &table, const QString &column) const
    {
        return m_schema.columnExists(table, column);
    }

    // For the steps: what the file holds now.
    const StoredSchema &schema() const { return m_schema; }
    QSqlDatabase database() const { return m_db; }
    // Runs `body` as the step `name` in a transaction of its own; false when it failed and
    // was rolled back.
    bool step(const QString &name, const std::function<void(StepStatements &)> &body);
    // A numbered step: runs only on a file below `version`, and records the number.
    bool versionStep(int version, const std::function<void(StepStatements &)> &body);
    // A step that failed before it began, on a look the engine refused.
    bool refuse(const QString &name, const QSqlError &error);
    void warn(const QString &warning) { m_warnings << warning; }

private:
    QSqlDatabase m_db;
    StoredSchema m_schema;
    QString m_error;
    QSqlError m_sqlError;
    QStringList m_warnings;
};
