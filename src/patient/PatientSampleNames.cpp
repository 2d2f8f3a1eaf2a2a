#include "patient/PatientSampleNames.h"

#include "database/PatientRecord.h"
#include "database/StoredSample.h"
#include "patient/ShanghaiTime.h"

#include <QStringList>

namespace {
// A name longer than this would widen the box past a lab's screen.
constexpr int kNameCharacters = 30;
const QString kEllipsis = QStringLiteral("\u2026");
} // namespace

QString PatientSampleNames::line(const SampleKey &key)
{
    PatientRecord patient;
    const bool stored = StoredSample::patient(key, &patient);
    QStringList parts{key.machineId};
    QString name = stored ? patient.name.simplified() : QString();
    if (name.size() > kNameCharacters)
        name = name.left(kNameCharacters - 1) + kEllipsis;
    if (!name.isEmpty())
        parts << name;
    // To the second: a merged sample stands a second after its newest source, with the same
    // analyzer and name, and the two must not read alike.
    parts << ShanghaiTime::text(key.chkDatetime, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return parts.join(QStringLiteral("  "));
}

QString PatientSampleNames::text(const QVector<SampleKey> &keys)
{
    QStringList lines;
    for (int i = 0; i < keys.size() && i < kNamed; ++i)
        lines << line(keys.at(i));
    if (keys.size() > kNamed)
        lines << kEllipsis;
    return lines.join(QLatin1Char('\n'));
}
