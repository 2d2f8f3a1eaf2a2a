#pragma once

#include "database/SampleKey.h"
#include "database/SampleStore.h"

#include <QString>
#include <QVariantMap>
#include <QVector>

class QSqlTableModel;

// What the patient page does to samples, without a widget: saving the edit area, merging and
// deleting the ticked samples, adding a test for the operator to name, aligning added tests
// with the item dictionary, and marking what an analyzer or the cloud acknowledged. Every
// write goes through the sample store, one transaction each; the page shows the store's
// answer and reads its lists again.
class PatientSampleController final
{
public:
    PatientSampleController() = default;

    // The edit area's values by column; the sample goes to the analyzer and the cloud again.
    StoreResult save(const SampleKey &key, const QVariantMap &fields) const;

    // The ticked samples, as they are stored, become one new sample (ResultMerger's rules);
    // its key is the result's. Ignored when there was nothing to merge.
    StoreResult merge(const QVector<SampleKey> &ticked) const;

    // Each sample with its tests; the result names the removed ones and the last refusal.
    StoreResult remove(const QVector<SampleKey> &ticked) const;

    // A new, unnamed test after the sample's last one; its number, or -1 when the sample has
    // no tests to follow or the database refused it.
    int addTest(const SampleKey &key) const;
    // Takes back a test added here that the operator left without a name.
    StoreResult removeUnnamedTest(const SampleKey &key, int testId) const;
    // Before a sample's tests are shown: those the item dictionary defines take its name,
    // range and unit. A refusal is logged, and the tests show as they are stored.
    StoreResult alignTests(const SampleKey &key) const;

    // An acknowledgement: `timeText` is the check time in decimal; without `machineId` only a
    // check time that no other analyzer's sample shares names one sample.
    bool acknowledge(SampleStore::UploadRoad road, const QString &timeText,
                     const QString &machineId) const;

    // A dictionary entry the operator typed that the dictionary lacks; false when it was
    // there already or the database refused it.
    static bool addDictionaryEntry(QSqlTableModel *dictionary, const QString &entry);
};
