#pragma once

#include "database/DefaultData.h"

#include <QString>
#include <QVector>

class StepStatements;

// How the schema steps write the rows of the default data, each row into the table that
// holds its kind. Keyed rows that exist already are left as they are.
class DefaultRows final
{
public:
    DefaultRows() = delete;

    static void insertLinearity(StepStatements &s, const DefaultData::Linearity &row);
    static void insertTestPara(StepStatements &s, const DefaultData::TestPara &row);
    // Entries of a dictionary (entry and its shortcut).
    static void insertEntries(StepStatements &s, const QString &table,
                              const QVector<DefaultData::Entry> &rows);
};
