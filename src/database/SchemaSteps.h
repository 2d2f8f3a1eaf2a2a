#pragma once

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// Brings a database file to the current schema: the tables an installed file arrives with
// (for a new file), then the eighteen steps in their fixed order, then the keys and indexes
// the pages rely on. Each step decides by itself whether it has work to do and runs in its
// own transaction; its statements are written so that running them again changes nothing. A
// statement that fails for any other reason rolls its step back and stops the run, so a file
// never records a version whose tables or columns are missing.
class SchemaSteps final
{
    Q_DECLARE_TR_FUNCTIONS(SchemaSteps)
public:
    static const int kCurrentVersion = 9;

    explicit SchemaSteps(const QSqlDatabase &db);

    // Runs everything; false after the first failing step (error() says which and why).
    bool run();
    // Tests build files of earlier installations: the shipped tables and the first `count`
    // of the eighteen steps.
    bool runFirstSteps(int count);

    QString error() const { return m_error; }
    // The engine's error of the statement that failed (none when a table was missing or not as
    // this program makes it): what tells a full disk or a refused read from a fault of the file.
    QSqlError sqlError() const { return m_sqlError; }

    // The eighteen steps, in order. Each returns false when it failed and was rolled back.
    bool createTestTables();
    bool createEnglishDictionaries();
    bool createItemTable();
    bool reloadTestTables();
    bool createVersionsTable();
    bool ensureOtherSex();
    bool addLogoPath();
    bool createQcResultTable();
    bool addResultMark();
    bool adjustLinearity();
    bool upgradeToVersion2();
    bool upgradeToVersion3();
    bool upgradeToVersion4();
    bool upgradeToVersion5();
    bool upgradeToVersion6();
    bool upgradeToVersion7();
    bool upgradeToVersion8();
    bool upgradeToVersion9();

    // Creates the tables an installed file arrives with, where a table is missing.
    bool createShippedTables();
    // The QC key with the machine number, the sample key, the selection indexes.
    bool ensureKeysAndIndexes();
    // Every table of the current schema with its columns in order; false names the first gap.
    bool verify();

    // The number in Table_Versions (0 when the table or its row is missing).
    int storedVersion() const;
    bool tableExists(const QString &table) const;
    bool columnExists(const QString &table, const QString &column) const;
    QStringList columns(const QString &table) const;
    // The columns of the table's primary key in key order (empty without one).
    QStringList primaryKey(const QString &table) const;

    // Table name -> column names in order, for every table of the current schema.
    static QVector<QPair<QString, QStringList>> expectedSchema();
    // Warnings of the last run that did not stop it (for the log).
    QStringList warnings() const { return m_warnings; }

    class Statements;

private:
    bool step(const QString &name, const std::function<void(Statements &)> &body);
    bool versionStep(int version, const std::function<void(Statements &)> &body);
    bool languageTables(const QString &suffix);
    // Gives a table a new primary key, keeping its columns, rows, indexes and triggers.
    void rekeyTable(Statements &s, const QString &table, const QStringList &key);
    int rowCount(const QString &table) const;
    // The column definitions and quoted names of a table as it is stored.
    bool columnDefinitions(Statements &s, const QString &table, QStringList &definitions,
                           QStringList &names);
    // Moves the later copies of a sample stored twice aside, with a warning.
    void setAsideLaterCopies(Statements &s);

    QSqlDatabase m_db;
    QString m_error;
    QSqlError m_sqlError;
    mutable QSqlError m_lookError; // the last look for a table that the engine refused
    QStringList m_warnings;
};
