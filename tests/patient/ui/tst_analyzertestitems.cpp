#include "database/AccessInterface.h"
#include "database/PatientListModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/SampleStore.h"
#include "foundation/AppSetting.h"
#include "foundation/GlobalVariable.h"
#include "links/LisSampleMessage.h"
#include "patient/ui/PatientInfoWidget.h"
#include "patient/ui/PatientTestDisplayModel.h"
#include "report/PatientReportDriver.h"
#include "report/ReportObject.h"

#include "PdfProbe.h"
#include "ReportFixture.h"
#include "report/ui/ReportPreviewPresenter.h"
#include "TestArtefacts.h"
#include "TestWorkDir.h"

#include <QSqlQuery>
#include <QTableView>
#include <QTextCodec>
#include <QtTest>

// An item the lab names in the dictionary against the tests an analyzer measured: the sample
// stored as the import road stores it, shown on the patient page (which aligns added tests
// with their items), printed and sent to the LIS. The analyzer's GLU keeps the name, range and
// unit it reported in the database, on screen, on paper and on the line, whatever the item is
// called; an added test follows its item.
class tst_AnalyzerTestItems : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void itemAgainstTheTestsOfASample_data();
    void itemAgainstTheTestsOfASample();

private:
    // Every test row as the page's list shows it: name, Chinese name, range and unit.
    static QStringList shownTests(const PatientInfoWidget &page);
    static QString storedTest(const SampleKey &key, int id);
    QString printed(int row);
    static QStringList lisResults(const SampleKey &key);

    std::unique_ptr<TestWorkDir> m_dir;
};

namespace {
const QString kGlu = QStringLiteral("GLU 3.9 6.1 mmol/L");
const QString kGluOnTheLine = QStringLiteral("GLU|7.20|mmol/L|3.9-6.1|H");
} // namespace

void tst_AnalyzerTestItems::initTestCase()
{
    m_dir = std::make_unique<TestWorkDir>();
    ReportFixture::useChineseSettings(QStringLiteral("A4"));
    // Reports are shown and printed as in the program.
    ReportPreviewPresenter::install();
    QVERIFY(ReportFixture::open());
    ReportFixture::setHospital("ZH", " ", QString());
    GlobalVariable::gs_testnames = GlobalVariable::builtInTestNames();
}

void tst_AnalyzerTestItems::cleanupTestCase()
{
    ReportFixture::close();
    m_dir.reset();
}

void tst_AnalyzerTestItems::init()
{
    QSqlQuery clear;
    for (const char *table : {"Table_PatientTest", "Table_PatientInfo", "Table_Item"})
        QVERIFY(clear.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
    AccessInterface::instance()->loadNameMaps();
}

QStringList tst_AnalyzerTestItems::shownTests(const PatientInfoWidget &page)
{
    QStringList rows;
    for (const QTableView *view : page.findChildren<QTableView *>()) {
        const auto *shown = dynamic_cast<const PatientTestDisplayModel *>(view->model());
        if (!shown)
            continue;
        for (int row = 0; row < shown->rowCount(); ++row) {
            QStringList cells;
            for (int column : {2, 3, 5, 6})
                cells << shown->index(row, column).data().toString();
            rows << cells.join(QLatin1Char('|'));
        }
    }
    return rows;
}

QString tst_AnalyzerTestItems::storedTest(const SampleKey &key, int id)
{
    QSqlQuery q;
    q.prepare("SELECT Test_Name || ' ' || Test_RRLLimit || ' ' || Test_RRULimit || ' ' || "
              "Test_Unit FROM Table_PatientTest WHERE Patient_UID = ? AND Test_ID = ?");
    q.addBindValue(key.patientUid());
    q.addBindValue(id);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

QString tst_AnalyzerTestItems::printed(int row)
{
    PatientListModel *patients = AccessInterface::instance()->patientListModel();
    PatientTestSqlTableModel *tests = AccessInterface::instance()->patientTestModel();
    PatientReportDriver driver(tests);
    const auto groups = driver.splitPrintGroups({patients->sampleKey(row)}, SampleKey());
    ReportObject report;
    if (!driver.setupPatientReport(report, groups.oneColumn, false, SampleKey())
        || !report.prepare(true))
        return QStringLiteral("ERROR ") + report.errorString();
    const QString pdf = m_dir->filePath("report.pdf");
    if (!report.exportPdf(pdf))
        return QStringLiteral("ERROR ") + report.errorString();
    TestArtefacts::keep(pdf, QStringLiteral("analyzertestitems-%1.pdf")
                                 .arg(QString::fromLatin1(QTest::currentDataTag())));
    return PdfProbe(pdf).pageText(0);
}

QStringList tst_AnalyzerTestItems::lisResults(const SampleKey &key)
{
    const QString message =
        QTextCodec::codecForName("GB2312")->toUnicode(LisSampleMessage::ofStoredSample(key));
    QStringList results;
    for (const QString &segment : message.split(QLatin1Char('\r'))) {
        const QStringList f = segment.split(QLatin1Char('|'));
        if (f.value(0) == QLatin1String("OBX"))
            results << QStringList{f.value(4), f.value(5), f.value(6), f.value(7), f.value(8)}
                           .join(QLatin1Char('|'));
    }
    return results;
}

void tst_AnalyzerTestItems::itemAgainstTheTestsOfASample_data()
{
    QTest::addColumn<QString>("item");       // Name_EN Name_ZH LLimit ULimit Unit
    // GLU's Chinese name: an item of exactly its name may give it another (the name map takes
    // every item row), nothing else of the item reaches it.
    QTest::addColumn<QString>("gluChinese");
    QTest::addColumn<QString>("added");      // an added test: name low high unit; "" none
    QTest::addColumn<QString>("stored");     // the added test after the page has shown it
    QTest::addColumn<QString>("shown");      // and in the page's list
    QTest::addColumn<QString>("printedAs");  // its name on paper
    QTest::newRow("item glu") << "glu 自定糖 11 22 mg/dL" << "葡萄糖" << "" << "" << "" << "";
    QTest::newRow("item GLU") << "GLU 血糖 11 22 mg/dL" << "血糖" << "" << "" << "" << "";
    QTest::newRow("item Glu") << "Glu 自定糖 11 22 mg/dL" << "葡萄糖" << "" << "" << "" << "";
    QTest::newRow("a true added item")
        << "HbA1c 糖化 4 6 %" << "葡萄糖" << "HbA1c 0 0 x" << "HbA1c 4.0 6.0 %" << "HbA1c|糖化|4 -- 6|%"
        << "*HbA1c";
    QTest::newRow("an added item stored in another letter case")
        << "HbA1c 糖化 4 6 %" << "葡萄糖" << "hba1c 1 2 mmol/mol" << "HbA1c 4.0 6.0 %"
        << "HbA1c|糖化|4 -- 6|%" << "*HbA1c";
}

void tst_AnalyzerTestItems::itemAgainstTheTestsOfASample()
{
    QFETCH(QString, item);
    QFETCH(QString, gluChinese);
    QFETCH(QString, added);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, printedAs);

    // The analyzer's result, stored as every road stores it.
    PatientSample sample;
    sample.name = QStringLiteral("Li Lei");
    sample.chkDatetime = 1718330400;
    sample.machineId = QStringLiteral("000123");
    sample.panelId = 1;
    SampleTest glu;
    glu.Test_ID = 1;
    glu.Test_Name = QStringLiteral("GLU");
    glu.Test_Result = 7.2;
    glu.Test_RRLLimit = 3.9;
    glu.Test_RRULimit = 6.1;
    glu.Test_Unit = QStringLiteral("mmol/L");
    sample.tests = {glu};
    const SampleKey key = sample.key();
    QCOMPARE(SampleStore::instance()->store(sample, "SerialCom").outcome(),
             ImportOutcome::Stored);
    if (!added.isEmpty()) {
        const QStringList v = added.split(' ');
        QSqlQuery add;
        add.prepare("INSERT INTO Table_PatientTest (Patient_UID, Test_ID, Test_Name, "
                    "Test_Result, Test_RRLLimit, Test_RRULimit, Test_Unit) "
                    "VALUES (?, 2, ?, 6.5, ?, ?, ?)");
        for (const QVariant &value : QVariantList{key.patientUid(), v.at(0), v.at(1), v.at(2),
                                                  v.at(3)})
            add.addBindValue(value);
        QVERIFY(add.exec());
    }

    // The lab's item, saved as the dictionary editor saves it.
    QSqlTableModel *items = AccessInterface::instance()->itemModel();
    items->setFilter(QString());
    QVERIFY(items->select());
    const QStringList values = item.split(' ');
    const int at = items->rowCount();
    QVERIFY(items->insertRow(at));
    for (int column = 0; column < values.size(); ++column)
        QVERIFY(items->setData(items->index(at, column), values.at(column)));
    QVERIFY2(items->submitAll(), qPrintable(items->lastError().text()));
    AccessInterface::instance()->loadNameMaps();

    PatientInfoWidget page{QString()};
    page.retranslate();
    page.showAll();
    PatientListModel *patients = AccessInterface::instance()->patientListModel();
    QCOMPARE(patients->rowCount(), 1);
    page.showCurrentRow(patients->index(0, 0), QModelIndex());

    QCOMPARE(storedTest(key, 1), kGlu);
    QStringList onScreen{QStringLiteral("GLU|%1|3.9 -- 6.1|mmol/L").arg(gluChinese)};
    if (!added.isEmpty()) {
        QCOMPARE(storedTest(key, 2), stored);
        onScreen << shown;
    }
    QCOMPARE(shownTests(page), onScreen);

    const QString paper = printed(0);
    QVERIFY2(!paper.startsWith("ERROR"), qPrintable(paper));
    QString gluLine;
    for (const QString &line : paper.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("GLU"), Qt::CaseInsensitive))
            gluLine = line;
    }
    QVERIFY2(gluLine.contains(gluChinese), qPrintable(paper));
    QVERIFY2(gluLine.contains("3.9-6.1") && gluLine.contains("mmol/L"), qPrintable(gluLine));
    QVERIFY2(!gluLine.contains("*") && !gluLine.contains("11-22")
                 && !gluLine.contains(QString::fromUtf8("自定糖")),
             qPrintable(gluLine));
    QVERIFY2(!paper.contains("mg/dL"), qPrintable(paper));
    if (!added.isEmpty()) {
        QVERIFY2(paper.contains(printedAs) && paper.contains("4-6"), qPrintable(paper));
    }

    const QStringList line = lisResults(key);
    QVERIFY(!line.isEmpty());
    QCOMPARE(line.first(), kGluOnTheLine);
}

QTEST_MAIN(tst_AnalyzerTestItems)
#include "tst_analyzertestitems.moc"
