#include "database/AccessInterface.h"

#include "database/DatabaseBackup.h"
#include "database/DatabaseFileCheck.h"
#include "database/DatabaseIntegrityCheck.h"
#include "database/NewDatabaseFile.h"
#include "database/OpenRefusal.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/PatientListModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/QcTestSqlTableModel.h"
#include "database/RestoreLeftovers.h"
#include "database/ResultText.h"
#include "database/SchemaDistrust.h"
#include "database/SchemaSteps.h"
#include "database/SideTask.h"
#include "database/SqliteCodes.h"
#include "database/TableNames.h"
#include "database/TestParaModel.h"
#include "database/TestRRModel.h"
#include "database/UnitConversion.h"
#include "database/WalGatheringVfs.h"
#include "foundation/AppSetting.h"
#include "foundation/LogCategories.h"
#include "foundation/OwnerOnlyFiles.h"

#include <QDebug>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>

namespace {

const int kBusyTimeoutMs = 5000;

// Reads the model's every row. A model reads a table a few hundred rows at a time, and a read
// it has not finished stands open on the connection: the engine then refuses to drop a table
// ("database table is locked", the print run's scratch tables) and to empty the write-ahead
// log (the backup's and the restore's checkpoint), until the model is read again.
void selectWhole(QSqlTableModel *model)
{
    model->select();
    while (model->canFetchMore())
        model->fetchMore();
}

} // namespace

AccessInterface *AccessInterface::s_instance = nullptr;
QString AccessInterface::s_driverName = QStringLiteral("QSQLITE");

AccessInterface *AccessInterface::instance()
{
    if (!s_instance)
        s_instance = new AccessInterface;
    return s_instance;
}

void AccessInterface::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void AccessInterface::setDriverName(const QString &driver)
{
    s_driverName = driver;
}

QString AccessInterface::databaseFileName()
{
    return QStringLiteral("./JQV_Brenvik_M.mdb");
}

AccessInterface::AccessInterface() : QObject(nullptr)
{
    if (!openDatabase())
        return;
    SchemaSteps steps(m_db);
    if (!steps.run()) {
        refuse(steps.sqlError(), steps.error());
        return;
    }
    m_startupWarnings = steps.warnings();
    for (const QString &warning : m_startupWarnings)
        qCWarning(lcDatabase).noquote() << "database:" << warning;
    createModels();
}

AccessInterface::~AccessInterface()
{
    SideTask::waitForAll();
    delete m_patientListModel;
    const QList<QSqlTableModel *> models = {
        m_loginModel,    m_patientInfoModel, m_patientTestModel, m_qcResultModel,
        m_hospitalModel, m_officeModel,      m_sampleTypeModel,  m_patientTypeModel,
        m_patientSexModel, m_ageUnitModel,   m_diagnosisModel,   m_remarkModel,
        m_submitterModel, m_operatorModel,   m_reviewerModel,    m_targetSDModel,
        m_testUnitModel, m_linearityModel,   m_testParaModel,    m_testRRModel,
        m_itemModel};
    for (QSqlTableModel *model : models)
        delete model;
    const QString name = m_db.connectionName();
    m_db.close();
    m_db = QSqlDatabase();
    if (!name.isEmpty())
        QSqlDatabase::removeDatabase(name);
}

void AccessInterface::fail(const QString &error)
{
    m_openError = error;
    if (m_openDetail.isEmpty())
        m_openDetail = error;
    qCWarning(lcDatabase).noquote() << "database:" << databaseFileName() << m_openDetail;
    if (m_db.isOpen())
        m_db.close();
}

void AccessInterface::refuse(const QSqlError &cause, const QString &detail)
{
    const QString file = databaseFileName();
    m_openDetail = detail;
    OpenRefusal::Cause why = OpenRefusal::causeOf(file, cause);
    if (why == OpenRefusal::Cause::Damaged || why == OpenRefusal::Cause::DiskError) {
        if (m_db.isOpen())
            m_db.close();
        // After a read the disk refused, the engine takes the pages it could not get for
        // faults: only a fresh look that finds faults makes the file damaged.
        const DatabaseIntegrityCheck::Outcome look = DatabaseIntegrityCheck::run(file);
        why = look.checked && !look.findings.isEmpty() ? OpenRefusal::Cause::Damaged
                                                       : OpenRefusal::Cause::DiskError;
        qCWarning(lcDatabase).noquote()
            << "database:" << file << "looked at again:"
            << (look.sound() ? QStringLiteral("it reads whole")
                             : (look.findings + look.readErrors).join(QStringLiteral("; ")));
    }
    fail(OpenRefusal::text(file, why));
}

bool AccessInterface::openDatabase()
{
    if (!QSqlDatabase::isDriverAvailable(s_driverName)) {
        m_openError = QObject::tr("数据库驱动 %1 不可用").arg(s_driverName);
        return false;
    }
    const QString file = databaseFileName();
    // A first start cut off left its file under a name of its own, never the database's.
    NewDatabaseFile::tidy(file);
    // A restore interrupted (or a file moved by hand) must not turn into an empty database
    // that runs as if nothing had happened: the lab would lose sight of its results.
    const QStringList leftovers = DatabaseBackup::restoreLeftovers(file);
    if (!QFileInfo::exists(file) && !leftovers.isEmpty()) {
        m_openError = tr("数据库文件不存在, 但旁边有恢复数据时留下的文件: %1。为了不用一个空"
                         "的数据库代替它, 软件不会启动。请把要使用的文件改名为 %2; 若要以空"
                         "数据库开始, 请先把这些文件移到别处。")
                          .arg(leftovers.join(QStringLiteral(", ")),
                               QFileInfo(file).fileName());
        qCCritical(lcDatabase).noquote() << "database:" << file << "is missing; beside it:"
                                         << leftovers.join(QStringLiteral(", "));
        return false;
    }
    // A damaged file is reported before the engine touches it, so it stays as it was.
    const DatabaseFileCheck::Result check = DatabaseFileCheck::inspect(file);
    if (!check.isSound()) {
        qCCritical(lcDatabase).noquote() << "database:" << file << "refused:" << check.detail;
        m_openError = check.text;
        m_openDetail = check.detail;
        return false;
    }
    // Refused before the engine opens it: where the engine cannot write, it opens the file for
    // reading only, and the first schema step would fail on a file that is whole.
    const OpenRefusal::Cause rights = OpenRefusal::writeProblem(file);
    if (rights != OpenRefusal::Cause::None) {
        m_openDetail = QStringLiteral("the file or its folder cannot be written by this user");
        fail(OpenRefusal::text(file, rights));
        return false;
    }
    // Made whole beside its place and then named: the database's name never holds a file
    // that a cut first start left empty or torn.
    if (!QFileInfo::exists(file)) {
        QString detail;
        QSqlError cause;
        if (!NewDatabaseFile::create(file, &detail, &cause)) {
            refuse(cause, QStringLiteral("the new file could not be made: ") + detail);
            return false;
        }
    }
    // The file is whole: what a restore cut off left beside it would only mislead.
    RestoreLeftovers::tidy(file);
    // Patient data: an older file (and its logs) is tightened to its owner before it is used.
    for (const QString &path : QStringList{file, file + "-wal", file + "-shm"})
        OwnerOnlyFiles::tighten(path);
    // A stored sample's log frames go to the file in one write (see WalGatheringVfs).
    WalGatheringVfs::install();
    m_db = QSqlDatabase::addDatabase(s_driverName);
    m_db.setDatabaseName(file);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!m_db.open()) {
        refuse(m_db.lastError(), m_db.lastError().text());
        return false;
    }
    // A new file is created by the engine with the process's default rights; SQLite gives the
    // -wal and -shm files it creates next the rights of the database file.
    OwnerOnlyFiles::tighten(file);
    QString error;
    QSqlError cause;
    if (!setUpConnection(m_db, &error, &cause)) {
        refuse(cause, error);
        return false;
    }
    // What the rights did not show (a file the system lets nobody write): the engine opened it
    // for reading only, and says so to the first write.
    QSqlQuery probe(m_db);
    if (!probe.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        const QSqlError refused = probe.lastError();
        probe.finish();
        refuse(refused, QStringLiteral("the file takes no writing: ") + refused.text());
        return false;
    }
    probe.exec(QStringLiteral("ROLLBACK"));
    return true;
}

bool AccessInterface::setUpConnection(QSqlDatabase &db, QString *error, QSqlError *cause)
{
    QSqlQuery q(db);
    const auto failed = [&](const QSqlError &why, const QString &words) {
        *error = words;
        if (cause)
            *cause = why;
        return false;
    };
    // Before anything of the file's schema runs.
    QString distrust;
    if (!SchemaDistrust::apply(db, &distrust))
        return failed(QSqlError(), distrust);
    // Reading the catalogue is the first thing that notices a file the engine cannot use.
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        return failed(q.lastError(), q.lastError().text());
    const char *const pragmas[] = {"PRAGMA foreign_keys = ON", "PRAGMA synchronous = FULL"};
    for (const char *pragma : pragmas) {
        if (!q.exec(QLatin1String(pragma)))
            return failed(q.lastError(), q.lastError().text());
    }
    q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(kBusyTimeoutMs));
    if (!q.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !q.next()
        || q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        if (q.lastError().isValid())
            return failed(q.lastError(), q.lastError().text());
        // The engine keeps the old mode where it cannot write the file.
        return failed(QSqlError(QString(), QStringLiteral("the journal mode did not change"),
                                QSqlError::StatementError,
                                QString::number(SqliteCodes::ReadOnly)),
                      QStringLiteral("the journal mode did not change to wal"));
    }
    return true;
}

bool AccessInterface::isOpen() const
{
    return m_openError.isEmpty() && m_db.isOpen();
}

int AccessInterface::schemaVersion() const
{
    return isOpen() ? SchemaSteps(m_db).storedVersion() : 0;
}

int AccessInterface::sampleCount() const
{
    if (!isOpen())
        return 0;
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM Table_PatientInfo")) || !q.next())
        return 0;
    return q.value(0).toInt();
}

void AccessInterface::createModels()
{
    auto plain = [] { return new QSqlTableModel(nullptr, QSqlDatabase::database()); };
    m_loginModel = plain();
    m_patientInfoModel = new PatientInfoSqlTableModel;
    m_patientListModel = new PatientListModel;
    m_patientTestModel = new PatientTestSqlTableModel;
    m_qcResultModel = new QcTestSqlTableModel;
    m_hospitalModel = plain();
    m_officeModel = plain();
    m_sampleTypeModel = plain();
    m_patientTypeModel = plain();
    m_patientSexModel = plain();
    m_ageUnitModel = plain();
    m_diagnosisModel = plain();
    m_remarkModel = plain();
    m_submitterModel = plain();
    m_operatorModel = plain();
    m_reviewerModel = plain();
    m_targetSDModel = plain();
    m_testUnitModel = plain();
    m_linearityModel = plain();
    m_testParaModel = new TestParaModel;
    m_testRRModel = new TestRRModel;
    m_itemModel = plain();

    const QList<QPair<QSqlTableModel *, QLatin1String>> fixed = {
        {m_loginModel, LoginTable::table},
        {m_patientInfoModel, PatientInfoTable::table},
        {m_patientTestModel, PatientTestTable::table},
        {m_diagnosisModel, DictionaryTable::diagnosis},
        {m_remarkModel, DictionaryTable::remark},
        {m_submitterModel, DictionaryTable::submitter},
        {m_operatorModel, DictionaryTable::operators},
        {m_reviewerModel, DictionaryTable::reviewer},
        {m_itemModel, ItemTable::table},
        {m_qcResultModel, QcResultTable::table},
        {m_targetSDModel, TargetSdTable::table},
        {m_testUnitModel, TestUnitTable::table},
    };
    // The samples, their tests and the QC results grow with the lab's work and are filtered
    // by whoever shows them: they list nothing until then. The other tables are read whole.
    const QList<QSqlTableModel *> filteredByUse = {m_patientInfoModel, m_patientTestModel,
                                                   m_qcResultModel};
    for (const auto &entry : fixed) {
        entry.first->setTable(entry.second);
        if (filteredByUse.contains(entry.first)) {
            entry.first->setFilter(QStringLiteral("0 = 1"));
            entry.first->select();
        } else {
            selectWhole(entry.first);
        }
        const bool atOnce = entry.first == m_patientTestModel || entry.first == m_qcResultModel
                            || entry.first == m_testUnitModel;
        entry.first->setEditStrategy(atOnce ? QSqlTableModel::OnFieldChange
                                            : QSqlTableModel::OnManualSubmit);
    }

    if (m_testUnitModel->rowCount() > 0
        && m_testUnitModel->data(m_testUnitModel->index(0, 0)).toString()
               == QLatin1String("Common"))
        m_unitIsCommon = 1;

    loadLinearityMaps();

    m_testParaModel->setTable(TestParaTable::table);
    m_testParaModel->setEditStrategy(QSqlTableModel::OnFieldChange);
    m_testParaModel->setSort(TestParaTable::NameColumn, Qt::AscendingOrder);
    selectWhole(m_testParaModel);

    retranslate();
}

void AccessInterface::loadLinearityMaps()
{
    m_linearityModel->setTable(LinearityTable::table);
    selectWhole(m_linearityModel);
    m_linearityModel->setEditStrategy(QSqlTableModel::OnManualSubmit);
    auto number = [this](int row, int column) {
        return m_linearityModel->data(m_linearityModel->index(row, column)).toDouble();
    };
    namespace Range = LinearityTable;
    for (int row = 0; row < m_linearityModel->rowCount(); ++row) {
        const QString test =
            m_linearityModel->data(m_linearityModel->index(row, Range::NameColumn)).toString();
        m_linearityHighMap.insert(
            test, {number(row, Range::HighSiColumn), number(row, Range::HighCommonColumn)});
        m_linearityLowMap.insert(
            test, {number(row, Range::LowSiColumn), number(row, Range::LowCommonColumn)});
        m_thresholdMap.insert(test, {number(row, Range::ThresholdSiColumn),
                                     number(row, Range::ThresholdCommonColumn)});
    }
}

QString AccessInterface::languageCode()
{
    return AppSetting::instance().language().toUpper();
}

QString AccessInterface::languageTable(const QString &prefix, const QString &code)
{
    QString table = prefix + code;
    if (prefix == DictionaryTable::officePrefix || prefix == DictionaryTable::patientTypePrefix)
        table.remove(QStringLiteral("_ZH"));
    return table;
}

void AccessInterface::retranslate()
{
    if (!isOpen() || !m_hospitalModel)
        return;
    const QList<QPair<QSqlTableModel *, QLatin1String>> perLanguage = {
        {m_hospitalModel, HospitalTable::prefix},
        {m_sampleTypeModel, DictionaryTable::sampleTypePrefix},
        {m_patientSexModel, DictionaryTable::patientSexPrefix},
        {m_ageUnitModel, DictionaryTable::ageUnitPrefix},
        {m_testRRModel, TestRangeTable::prefix},
        {m_officeModel, DictionaryTable::officePrefix},
        {m_patientTypeModel, DictionaryTable::patientTypePrefix},
    };
    const QString code = languageCode();
    for (const auto &entry : perLanguage) {
        entry.first->setTable(languageTable(entry.second, code));
        selectWhole(entry.first);
        entry.first->setEditStrategy(QSqlTableModel::OnManualSubmit);
    }
    loadNameMaps();
}

void AccessInterface::closeDB()
{
    SideTask::waitForAll();
    if (m_db.isOpen())
        m_db.close();
}

bool AccessInterface::checkpoint()
{
    if (!isOpen())
        return false;
    QSqlQuery q(m_db);
    // The first value is 1 when another reader kept the log from being emptied.
    return q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) && q.next()
           && q.value(0).toInt() == 0;
}

double AccessInterface::siToCommon(const QString &test, double value) const
{
    return UnitConversion::siToCommon(test, value);
}

double AccessInterface::commonToSi(const QString &test, double value) const
{
    return UnitConversion::commonToSi(test, value);
}

QString AccessInterface::unitSystemOf(const QString &test, const QString &unit)
{
    return UnitConversion::unitSystemOf(test, unit);
}

void AccessInterface::loadNameMaps()
{
    static const char *const builtIn[][2] = {
        {"a-HBDH", "a-羟丁酸脱氢酶"}, {"A/G", "白球比"},
        {"AG", "阴离子间隙"},          {"ALB", "白蛋白"},
        {"ALP", "碱性磷酸酶"},         {"ALT", "丙氨酸氨基转移酶"},
        {"AMY", "淀粉酶"},             {"AST", "天门冬氨酸氨基转移酶"},
        {"CHOL", "胆固醇"},            {"CK", "肌酸激酶"},
        {"CK-MB", "肌酸激酶同工酶"},   {"CRE", "肌酐"},
        {"Ca2+", "钙"},                {"Cl-", "氯"},
        {"DBIL", "直接胆红素"},        {"GGT", "γ-谷氨酰基转移酶"},
        {"GLO", "球蛋白"},             {"GLU", "葡萄糖"},
        {"GSP", "糖化血清蛋白"},       {"HDL-C", "高密度脂蛋白胆固醇"},
        {"Hb", "血红蛋白"},            {"HbA1c", "糖化血红蛋白"},
        {"IBIL", "间接胆红素"},        {"K+", "钾"},
        {"LDH", "乳酸脱氢酶"},         {"LDL-C", "低密度脂蛋白胆固醇"},
        {"Mg2+", "镁"},                {"Na+", "钠"},
        {"P", "无机磷"},               {"CO2", "二氧化碳"},
        {"tCO2", "二氧化碳"},          {"TBIL", "总胆红素"},
        {"TG", "甘油三酯"},            {"TP", "总蛋白"},
        {"UA", "尿酸"},                {"UREA", "尿素"},
        {"HCY", "同型半胱氨酸"},       {"NH3", "血氨"},
        {"CHE", "胆碱酯酶"},           {"TBA", "总胆汁酸"},
    };
    m_testNameMap.clear();
    for (const auto &pair : builtIn)
        m_testNameMap.insert(QString::fromUtf8(pair[0]), QString::fromUtf8(pair[1]));
    if (m_itemModel) {
        m_itemModel->setFilter(QString());
        m_itemModel->select();
        while (m_itemModel->canFetchMore())
            m_itemModel->fetchMore();
        for (int row = 0; row < m_itemModel->rowCount(); ++row) {
            const auto text = [this, row](int column) {
                return m_itemModel->data(m_itemModel->index(row, column)).toString();
            };
            m_testNameMap.insert(text(ItemTable::NameColumn), text(ItemTable::ChineseNameColumn));
        }
    }

    m_factorMap = UnitConversion::factors();

    static const char *const kits[] = {
        QT_TRANSLATE_NOOP("AccessInterface", "肝功肾功生化九项检测冻干试剂盒"),
        QT_TRANSLATE_NOOP("AccessInterface", "肝功生化八项检测冻干试剂盒"),
        QT_TRANSLATE_NOOP("AccessInterface", "肾功生化七项检测冻干试剂盒"),
        QT_TRANSLATE_NOOP("AccessInterface", "电解质七项检测冻干试剂盒"),
        QT_TRANSLATE_NOOP("AccessInterface", "演示专用试剂盒"),
        QT_TRANSLATE_NOOP("AccessInterface", "心肌酶五项检测冻干试剂盒"),
        QT_TRANSLATE_NOOP("AccessInterface", "糖脂生化五项检测冻干试剂盒"),
        QT_TRANSLATE_NOOP("AccessInterface", "综合I生化十一项检测冻干试剂盒"),
        QT_TRANSLATE_NOOP("AccessInterface", "综合II生化八项检测冻干试剂盒"),
        QT_TRANSLATE_NOOP("AccessInterface", "临床急诊检测冻干试剂盒"),
        QT_TRANSLATE_NOOP("AccessInterface", "综合I生化十三项冻干试剂盒"),
        nullptr, // 11 and 12 name no kit
        nullptr,
        QT_TRANSLATE_NOOP("AccessInterface", "糖脂同型半胱氨酸检查"),
        QT_TRANSLATE_NOOP("AccessInterface", "肝功肾功检测冻干试剂盒"),
        QT_TRANSLATE_NOOP("AccessInterface", "肝功检测冻干试剂盒"),
        QT_TRANSLATE_NOOP("AccessInterface", "肾功检测冻干试剂盒"),
        QT_TRANSLATE_NOOP("AccessInterface", "电解质检测冻干试剂盒"),
        QT_TRANSLATE_NOOP("AccessInterface", "心肌酶检测冻干试剂盒"),
        QT_TRANSLATE_NOOP("AccessInterface", "糖脂检测冻干试剂盒"),
        QT_TRANSLATE_NOOP("AccessInterface", "综合I检测冻干试剂盒"),
        QT_TRANSLATE_NOOP("AccessInterface", "综合II检测冻干试剂盒"),
        QT_TRANSLATE_NOOP("AccessInterface", "新临床急诊检测冻干试剂盒"),
        QT_TRANSLATE_NOOP("AccessInterface", "临床急诊Ⅱ检测冻干试剂盒"),
        QT_TRANSLATE_NOOP("AccessInterface", "综合Ⅳ检测冻干试剂盒"),
        QT_TRANSLATE_NOOP("AccessInterface", "综合III检测冻干试剂盒"),
        nullptr, // 26: the electrolyte kit of 17 with a trailing blank
        QT_TRANSLATE_NOOP("AccessInterface", "血氨检测冻干试剂盒"),
        QT_TRANSLATE_NOOP("AccessInterface", "综合V检测冻干试剂盒"),
        QT_TRANSLATE_NOOP("AccessInterface", "CMP检测冻干试剂盒"),
        QT_TRANSLATE_NOOP("AccessInterface", "肝功检测冻干试剂盒"),
    };
    m_panelKitNameMap.clear();
    for (int id = 0; id < int(sizeof kits / sizeof kits[0]); ++id) {
        if (kits[id])
            m_panelKitNameMap.insert(id, tr(kits[id]));
        else if (id == 26)
            m_panelKitNameMap.insert(id, tr(kits[17]) + QLatin1Char(' '));
    }
}

QString AccessInterface::formatResult(const QString &test, double value,
                                      const QString &unitSystem)
{
    return ResultText::formatResult(test, value, unitSystem);
}

QString AccessInterface::formatResultMark(const QString &test, double value,
                                          const QString &unitSystem, bool ldlRule,
                                          double lowLimit, double highLimit)
{
    const ResultText::LinearityMaps maps{m_linearityHighMap, m_linearityLowMap, m_thresholdMap};
    return ResultText::formatResultMark(test, value, unitSystem, ldlRule, lowLimit, highLimit,
                                        maps, m_lastTgResult);
}

QString AccessInterface::errcodeText(const int &code, const int &grade)
{
    return ResultText::errcodeText(code, grade);
}
