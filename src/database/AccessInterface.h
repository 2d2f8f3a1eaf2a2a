#pragma once

#include "database/QcChartInfo.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

class QSqlTableModel;
class PatientInfoSqlTableModel;
class PatientListModel;
class PatientTestSqlTableModel;
class QcTestSqlTableModel;
class TestParaModel;
class TestRRModel;

// The one data-access object of the process. It opens the database file, brings its schema
// up to date, owns every table model the pages, importers and links share, keeps the name,
// factor and linearity maps, and formats results the same way for every caller.
//
// When the file cannot be opened or brought up to date, isOpen() is false, openError() says
// why, and no model exists: the start-up reports it and ends the program.
class AccessInterface final : public QObject
{
    Q_OBJECT
public:
    static AccessInterface *instance();

    // Tests and the restore: forgets the process-wide object (closing its connection), so
    // that the next instance() opens the file in the then current working folder.
    static void destroyInstance();
    // The SQL driver to open the file with ("QSQLITE"); tests name a missing one.
    static void setDriverName(const QString &driver);

    static QString databaseFileName(); // "./JQV_Brenvik_M.mdb"
    // What every connection that writes a database file sets first (durability, keys, the
    // write-ahead log); false with the engine's words in `error` (and its error in `cause`).
    static bool setUpConnection(QSqlDatabase &db, QString *error, QSqlError *cause = nullptr);

    bool isOpen() const;
    // Why the file could not be used, in the operator's words.
    QString openError() const { return m_openError; }
    // The same in the engine's words (with the statement it refused), for the log.
    QString openDetail() const { return m_openDetail; }
    // What the start-up changed in the file that the lab must hear of (rows moved aside).
    QStringList startupWarnings() const { return m_startupWarnings; }
    int schemaVersion() const;
    int sampleCount() const;

    QSqlTableModel *loginModel() const { return m_loginModel; }
    PatientInfoSqlTableModel *patientInfoModel() const { return m_patientInfoModel; }
    // The patient page's list, read in windows by key; the page, the patient search and the
    // sync dialog set its filter.
    PatientListModel *patientListModel() const { return m_patientListModel; }
    PatientTestSqlTableModel *patientTestModel() const { return m_patientTestModel; }
    QSqlTableModel *hospitalModel() const { return m_hospitalModel; }
    QSqlTableModel *officeModel() const { return m_officeModel; }
    QSqlTableModel *sampleTypeModel() const { return m_sampleTypeModel; }
    QSqlTableModel *patientTypeModel() const { return m_patientTypeModel; }
    QSqlTableModel *patientSexModel() const { return m_patientSexModel; }
    QSqlTableModel *ageUnitModel() const { return m_ageUnitModel; }
    QSqlTableModel *diagnosisModel() const { return m_diagnosisModel; }
    QSqlTableModel *remarkModel() const { return m_remarkModel; }
    QSqlTableModel *submitterModel() const { return m_submitterModel; }
    QSqlTableModel *operatorModel() const { return m_operatorModel; }
    QSqlTableModel *reviewerModel() const { return m_reviewerModel; }
    QSqlTableModel *itemModel() const { return m_itemModel; }
    QcTestSqlTableModel *qcResultModel() const { return m_qcResultModel; }
    QSqlTableModel *testUnitModel() const { return m_testUnitModel; }
    QSqlTableModel *targetSDModel() const { return m_targetSDModel; }
    TestParaModel *testParaModel() const { return m_testParaModel; }
    TestRRModel *testRRModel() const { return m_testRRModel; }

    QMap<QString, QString> &testNameMap() { return m_testNameMap; }
    QMap<int, QString> &panelKitNameMap() { return m_panelKitNameMap; }
    QMap<QString, double> &factorMap() { return m_factorMap; }
    int &unitIsCommon() { return m_unitIsCommon; }

    using LimitPair = QPair<double, double>; // SI value first, conventional second
    const QMap<QString, LimitPair> &linearityHighMap() const { return m_linearityHighMap; }
    const QMap<QString, LimitPair> &linearityLowMap() const { return m_linearityLowMap; }
    const QMap<QString, LimitPair> &thresholdMap() const { return m_thresholdMap; }

    // The language code of the settings in upper case and the table of a per-language kind
    // ("Table_Office_" + code, with "_ZH" removed for offices and wards).
    static QString languageCode();
    static QString languageTable(const QString &prefix, const QString &code);

    void retranslate();
    void closeDB();
    // Copies everything the write-ahead log holds into the file itself, so that a copy of
    // the file alone (a backup) holds every stored result. False when that failed.
    bool checkpoint();

    void setQcChartInfo(QcChartInfo info) { m_qcChartInfo = info; }
    QcChartInfo qcChartInfo() const { return m_qcChartInfo; }

    // Unit conversion between SI and the conventional ("Common") system, by test name.
    double siToCommon(const QString &test, double value) const;
    double commonToSi(const QString &test, double value) const;
    static QString unitSystemOf(const QString &test, const QString &unit);
    void loadNameMaps();

    // Result texts: the test's decimals; linearity marks and the LDL-C rule; interference.
    static QString formatResult(const QString &test, double value, const QString &unitSystem);
    QString formatResultMark(const QString &test, double value, const QString &unitSystem,
                             bool ldlRule, double lowLimit, double highLimit);
    static QString errcodeText(const int &code, const int &grade);

    // The TG remembered for the LDL-C rule belongs to one sample: every importer calls this
    // before it formats the first test of a sample.
    void beginSample() { m_lastTgResult = 0; }
    double lastTgResult() const { return m_lastTgResult; }

private:
    AccessInterface();
    ~AccessInterface() override;

    bool openDatabase();
    void createModels();
    void loadLinearityMaps();
    void fail(const QString &error);
    // Refuses the file for `cause`, `detail` in the engine's words; a fault the engine
    // reported is looked at again on a fresh connection before it is called damage.
    void refuse(const QSqlError &cause, const QString &detail);

    static AccessInterface *s_instance;
    static QString s_driverName;

    QSqlDatabase m_db;
    QString m_openError;
    QString m_openDetail;
    QStringList m_startupWarnings;

    QSqlTableModel *m_loginModel = nullptr;
    PatientInfoSqlTableModel *m_patientInfoModel = nullptr;
    PatientListModel *m_patientListModel = nullptr;
    PatientTestSqlTableModel *m_patientTestModel = nullptr;
    QcTestSqlTableModel *m_qcResultModel = nullptr;
    QSqlTableModel *m_hospitalModel = nullptr;
    QSqlTableModel *m_officeModel = nullptr;
    QSqlTableModel *m_sampleTypeModel = nullptr;
    QSqlTableModel *m_patientTypeModel = nullptr;
    QSqlTableModel *m_patientSexModel = nullptr;
    QSqlTableModel *m_ageUnitModel = nullptr;
    QSqlTableModel *m_diagnosisModel = nullptr;
    QSqlTableModel *m_remarkModel = nullptr;
    QSqlTableModel *m_submitterModel = nullptr;
    QSqlTableModel *m_operatorModel = nullptr;
    QSqlTableModel *m_reviewerModel = nullptr;
    QSqlTableModel *m_targetSDModel = nullptr;
    QSqlTableModel *m_testUnitModel = nullptr;
    QSqlTableModel *m_linearityModel = nullptr;
    TestParaModel *m_testParaModel = nullptr;
    TestRRModel *m_testRRModel = nullptr;
    QSqlTableModel *m_itemModel = nullptr;

    QMap<QString, QString> m_testNameMap;
    QMap<int, QString> m_panelKitNameMap;
    int m_unitIsCommon = 0;
    QMap<QString, double> m_factorMap;
    QMap<QString, LimitPair> m_linearityHighMap;
    QMap<QString, LimitPair> m_linearityLowMap;
    QMap<QString, LimitPair> m_thresholdMap;
    double m_lastTgResult = 0;
    QcChartInfo m_qcChartInfo;
};
