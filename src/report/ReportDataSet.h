#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

// The rows a query component of a report fetched, read by field name. Where a query returns
// two fields of one name, the first one answers.
class ReportDataSet final
{
public:
    ReportDataSet() = default;
    ReportDataSet(const QStringList &fields, const QVector<QVector<QVariant>> &rows)
        : m_fields(fields), m_rows(rows)
    {
    }

    int rowCount() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const QStringList &fields() const { return m_fields; }
    QVariant value(int row, const QString &field) const
    {
        const int column = m_fields.indexOf(field);
        if (row < 0 || row >= m_rows.size() || column < 0)
            return QVariant();
        return m_rows.at(row).value(column);
    }
    QString text(int row, const QString &field) const { return value(row, field).toString(); }
    // The row's values by field name.
    QVariantMap fieldsOf(int row) const
    {
        QVariantMap fields;
        if (row < 0 || row >= m_rows.size())
            return fields;
        // Backwards, so that of two fields of one name the first answers, as in value().
        for (int column = m_fields.size() - 1; column >= 0; --column)
            fields.insert(m_fields.at(column), m_rows.at(row).value(column));
        return fields;
    }

private:
    QStringList m_fields;
    QVector<QVector<QVariant>> m_rows;
};
