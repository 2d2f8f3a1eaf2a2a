#pragma once

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>

// The schema objects a database file holds (tables, indexes, triggers, views) against those
// this program makes, as it makes them: a file that is to become the database must hold no
// other. A trigger or a view of another's, a table or an index the program never makes, or a
// table of the program's made otherwise (a check, a default, a collation, a conflict clause, a
// type or a column the program's never has) could change what is stored from then on, or
// refuse it: a restore is refused instead, with the reason in the operator's words.
//
// What the program makes is read from a file it makes for the purpose, in memory, by its own
// schema steps, so this follows the steps as they change.
class SchemaObjects final
{
    Q_DECLARE_TR_FUNCTIONS(SchemaObjects)
public:
    SchemaObjects() = delete;

    enum class Stage {
        // As the file came, of this version or an earlier one: no trigger, view or table of
        // another's; what the schema steps bring up to date (columns to come, keys, indexes)
        // is judged after them.
        AsFound,
        // After the schema steps: exactly the program's objects, as the program makes them.
        UpToDate,
    };
    enum class Kind { None, Trigger, View, Table, Index, Definition };

    struct Finding {
        Kind kind = Kind::None;
        QString detail; // the object and what is wrong with it, in the file format's terms
        bool isForeign() const { return kind != Kind::None; }
    };

    // The first object of `db` the program does not make; none when every object is its own.
    // A catalogue that cannot be read is no finding here: the caller's reading tells of it.
    static Finding look(const QSqlDatabase &db, Stage stage);
    // The operator's words for a file that holds it.
    static QString text(const Finding &finding);
};
