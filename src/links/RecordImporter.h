#pragma once

#include "database/StoreResult.h"
#include "foundation/LogCategories.h"
#include "links/OruResultMessage.h"

#include <QDebug>
#include <QString>

// The steps every importer of analyzer records takes, in this order: read the record by its
// field rules into the value it holds (a sample, a QC run), say where the record was cut
// short, check what the kind of record asks of the value, hand it to the store, and say when
// the database refused it. A record that cannot be read is left out with a warning and never
// reaches the store, so nothing stored before is changed. The kinds differ only in the steps
// they fill in.
template <typename Value>
class RecordImporter
{
public:
    virtual ~RecordImporter() = default;

    // The store's answer, or Malformed / Ignored for a record it never saw.
    StoreResult import(const QString &text) const { return import(OruResultMessage(text)); }
    StoreResult import(const OruResultMessage &message) const
    {
        Value value;
        QString error;
        if (!read(message, &value, &error)) {
            qCWarning(lcLinks).noquote() << recordKind() << "from" << m_source << "skipped:"
                                         << error;
            return StoreResult::unchanged(message.isUsable() ? ImportOutcome::Malformed
                                                             : ImportOutcome::Ignored);
        }
        const QString cut = message.partsCutShort();
        if (!cut.isEmpty()) {
            qCWarning(lcLinks).noquote() << recordOf(value) << "from" << m_source
                                         << "cut short:" << cut;
        }
        if (!check(message, value))
            return StoreResult::unchanged(ImportOutcome::Ignored);
        const StoreResult result = store(value);
        if (result.isRefused()) {
            qCWarning(lcLinks).noquote() << resultOf(value) << "from" << m_source
                                         << "not stored: the database refused it";
        }
        return result;
    }

protected:
    // `source` names the road and analyzer in the log ("the LAN analyzer A1B2C3").
    explicit RecordImporter(const QString &source)
        : m_source(source.isEmpty() ? QStringLiteral("an analyzer") : source)
    {
    }

    const QString &source() const { return m_source; }

    // The field rules: false, with the reason, for a record that cannot be read.
    virtual bool read(const OruResultMessage &message, Value *value, QString *error) const = 0;
    // Whether the value read is to be stored; a kind that refuses one says why in the log.
    virtual bool check(const OruResultMessage &, const Value &) const { return true; }
    virtual StoreResult store(const Value &value) const = 0;

    // How the log names the record that could not be read ("Patient result record"), the
    // record read ("Patient result record of 000123 at 1718331630") and what was stored of it
    // ("Patient result of 000123 at 1718331630").
    virtual QString recordKind() const = 0;
    virtual QString recordOf(const Value &value) const = 0;
    virtual QString resultOf(const Value &value) const = 0;

private:
    QString m_source;
};
