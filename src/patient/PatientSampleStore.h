#pragma once

#include "database/SampleKey.h"
#include "patient/MergeTestRecord.h"

#include <QList>
#include <QString>

class QSqlTableModel;

// The patient page's own reads and writes of samples that must not go through the shared
// models' filters (other users rely on those): existence of a key, upload marks, the tests
// of a sample and the data the test editor needs. Every value is bound.
class PatientSampleStore final
{
public:
    PatientSampleStore() = delete;

    enum class UploadRoad { Wire, Wireless };

    struct SampleInfo
    {
        bool found = false;
        double age = 0;
        QString sex;
        QString unitType;
    };

    static bool exists(qint64 chkDatetime, const QString &machineId);
    // Machine numbers of the stored samples with this check time.
    static QStringList machinesWithCheckTime(qint64 chkDatetime);
    // Marks one sample as acknowledged ("2") on that road; false when no row matched.
    static bool markUploaded(UploadRoad road, qint64 chkDatetime, const QString &machineId);
    static SampleInfo sampleInfo(const SampleKey &key);

    // The sample's tests in Test_ID order (the merge's input).
    static QList<MergeTestRecord> tests(const QString &patientUid);
    static bool removeTests(const QString &patientUid);

    // The row of the sample in a model over Table_PatientInfo (all rows fetched), or -1.
    static int rowOf(QSqlTableModel *model, const SampleKey &key);
    static SampleKey keyOf(QSqlTableModel *model, int row);
};
