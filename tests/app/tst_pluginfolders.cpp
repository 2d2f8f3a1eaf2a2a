/*
 * Checks which library paths PluginFolders::trusted returns, and in what order, against real
 * folders on disk. The tree is built once under a temporary root and every data row reads it, so a
 * row must not change it. Rows name folders relative to that root, and the test body makes them
 * absolute before the call.
 */
#include "app/PluginFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Which of Qt's library paths the program keeps: never one in the data folder.
class tst_PluginFolders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void trusted_data();
    void trusted();

private:
    QTemporaryDir m_root;
};

void tst_PluginFolders::initTestCase()
{
    QVERIFY(m_root.isValid());
    // The folders must exist, because canonicalFilePath() gives an empty string for a missing path
    // and the expected lists are built with it.
    for (const char *folder : {"system", "install/plugins", "data/plugins", "elsewhere"})
        QVERIFY(QDir(m_root.path()).mkpath(QLatin1String(folder)));
    // A folder outside that is a link into the data folder.
    QVERIFY(QFile::link(m_root.filePath("data/plugins"), m_root.filePath("into-data")));
}

void tst_PluginFolders::trusted_data()
{
    // Paths relative to the test's root folder; the data folder is "data", the program's own
    // plugins "install/plugins", the system's "system".
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("the data folder's plugins, as Qt was told")
        << QStringList{"system", "install", "./plugins"} << "data"
        << QStringList{"system", "install", "install/plugins"};
    QTest::newRow("the data folder's plugins, named in full")
        << QStringList{"data/plugins", "install"} << "data"
        << QStringList{"system", "install", "install/plugins"};
    QTest::newRow("the data folder itself (the program run from it)")
        << QStringList{"data"} << "data" << QStringList{"system", "install/plugins"};
    // The link's own path lies outside "data", so comparing path text alone would keep it; only
    // its resolved target gives it away.
    QTest::newRow("a link into the data folder")
        << QStringList{"into-data"} << "data" << QStringList{"system", "install/plugins"};
    // The system folder is given second but expected first, and only once.
    QTest::newRow("a folder the user named elsewhere")
        << QStringList{"elsewhere", "system"} << "data"
        << QStringList{"system", "elsewhere", "install/plugins"};
    // The program's own plugins fall inside the data folder here, so they are dropped too.
    QTest::newRow("the installation inside the data folder")
        << QStringList{"install"} << "install" << QStringList{"system"};
    QTest::newRow("the data folder above everything: the system's stays")
        << QStringList{"system", "install"} << "" << QStringList{"system"};
}

void tst_PluginFolders::trusted()
{
    QFETCH(QStringList, paths);
    QFETCH(QString, data);
    QFETCH(QStringList, kept);
    const QDir root(m_root.path());
    QStringList absolute;
    // "./plugins" is passed on unchanged, as a path relative to the working directory, while
    // "install" becomes a path under the root.
    for (const QString &path : qAsConst(paths))
        absolute << (QDir::isRelativePath(path) && !path.startsWith(QLatin1Char('.'))
                         ? root.filePath(path)
                         : path);
    QStringList expected;
    // Canonical form keeps the comparison valid when the temporary root is itself reached through
    // a link.
    for (const QString &path : qAsConst(kept))
        expected << QFileInfo(root.filePath(path)).canonicalFilePath();
    QCOMPARE(PluginFolders::trusted(root.filePath("system"), absolute,
                                    root.filePath("install/plugins"),
                                    data.isEmpty() ? m_root.path() : root.filePath(data)),
             expected);
}

QTEST_GUILESS_MAIN(tst_PluginFolders)
#include "tst_pluginfolders.moc"
