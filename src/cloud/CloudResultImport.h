#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

// Stores the result documents the MongoDB reader finds: a patient sample with its tests, or
// one QC result. It lives in the GUI thread (the reader's signal reaches it queued) and hands a
// newly stored sample to the LIS through the record sink.
class CloudResultImport final : public QObject
{
    Q_OBJECT
public:
    static CloudResultImport *instance();

    bool insertChkResult(const QJsonObject &document);
    bool insertQCResult(const QJsonObject &document);

public slots:
    void storeDocument(QString cmd, QJsonObject document);

private:
    CloudResultImport() = default;
};
