/*
 * Checks where CloudErrorLog::write puts an error line and when it refuses to write. Each test
 * gets two new folders, one to work in and one outside, and a fixed clock that settles the day's
 * file name and the time in the line. One test writes normally and looks at content and
 * permissions; the other first puts a link, a file or a pipe in the way, then expects a warning
 * and no change elsewhere.
 */
#include "cloud/CloudErrorLog.h"
#include "foundation/Clock.h"

#include "TestWorkDir.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

// The error log in the data folder, "./Log/yyyyMMdd.log", written only where it is what it
// seems: a folder and a regular file of the program's, never through a link.
class tst_CloudErrorLog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lineIsAppendedForTheOwnerOnly();
    void nothingIsFollowedOrWrittenElsewhere_data();
    void nothingIsFollowedOrWrittenElsewhere();

private:
    std::unique_ptr<TestWorkDir> m_dir;
    std::unique_ptr<TestWorkDir> m_elsewhere;
};

namespace {
const char kLine[] = "ERROR - the server answered nothing";
const QString kDayFile = QStringLiteral("Log/20240501.log");

// Uses lstat, so a link is looked at itself and not its target. The mask keeps the nine permission
// bits, and -1 stands for a path that can't be examined.
int modeOf(const QString &path)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

void tst_CloudErrorLog::init()
{
    m_elsewhere = std::make_unique<TestWorkDir>();
    // The tests name "Log" by a relative path, so the folder of m_dir has to be the current one
    // while they run. It is made last and released first.
    m_dir = std::make_unique<TestWorkDir>();
    Clock::setFixedNow(QDateTime(QDate(2024, 5, 1), QTime(8, 30)));
}

void tst_CloudErrorLog::cleanup()
{
    Clock::setFixedNow(QDateTime());
    m_dir.reset();
    m_elsewhere.reset();
}

void tst_CloudErrorLog::lineIsAppendedForTheOwnerOnly()
{
    CloudErrorLog::write(QString::fromLatin1(kLine));
    CloudErrorLog::write(QStringLiteral("not an error: not written"));
    CloudErrorLog::write(QString::fromLatin1(kLine));
    // The text is written whole after the prefix, its own "ERROR" included. Two equal lines prove
    // that the second write appended and that the text between them, which doesn't begin with
    // "ERROR", left no trace.
    const QByteArray line = QByteArray("[ERR]\t#2024-05-01 08:30:00\t-") + kLine + '\n';
    QCOMPARE(contentOf(kDayFile), line + line);
    QCOMPARE(modeOf(QStringLiteral("Log")), 0700);
    QCOMPARE(modeOf(kDayFile), 0600);
}

void tst_CloudErrorLog::nothingIsFollowedOrWrittenElsewhere_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("why");
    // This reason is also the beginning of the one in the next row, so it matches the longer
    // message as well.
    QTest::newRow("./Log a link to another folder") << "folder link" << "./Log is a symbolic link";
    QTest::newRow("./Log a file") << "folder file" << "./Log is a symbolic link or no folder";
    QTest::newRow("the day's file a link to another file")
        << "file link" << "20240501.log is a symbolic link";
    QTest::newRow("the day's file a dangling link")
        << "dangling link" << "20240501.log is a symbolic link";
    QTest::newRow("the day's file a named pipe") << "pipe" << "20240501.log is no regular file";
}

void tst_CloudErrorLog::nothingIsFollowedOrWrittenElsewhere()
{
    QFETCH(QString, what);
    QFETCH(QString, why);
    const QString victim = m_elsewhere->filePath(QStringLiteral("victim.log"));
    int reader = -1;
    if (what == QLatin1String("folder link")) {
        QVERIFY(QFile::link(m_elsewhere->path(), QStringLiteral("Log")));
    } else if (what == QLatin1String("folder file")) {
        QVERIFY(!m_dir->writeFile(QStringLiteral("Log"), "kept").isEmpty());
    } else {
        QVERIFY(QDir().mkdir(QStringLiteral("Log")));
        if (what == QLatin1String("file link")) {
            QVERIFY(!m_elsewhere->writeFile(QStringLiteral("victim.log"), "kept").isEmpty());
            QVERIFY(QFile::link(victim, kDayFile));
        } else if (what == QLatin1String("dangling link")) {
            // The target doesn't exist. A writer that followed the link would create victim.log in
            // the other folder, where the listing below would find it.
            QVERIFY(QFile::link(victim, kDayFile));
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(kDayFile).constData(), 0600), 0);
            // Someone reads the pipe, so a writer that opens it is not held up.
            reader = ::open(QFile::encodeName(kDayFile).constData(), O_RDONLY | O_NONBLOCK);
            QVERIFY(reader >= 0);
        }
    }
    const QString warning = QStringLiteral("error log not written: .*%1.* - \"%2\"");
    // The expected message must be announced before the write. Qt Test fails the row if it never
    // comes, so this also proves that the refusal is reported together with the lost line.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(warning.arg(QRegularExpression::escape(why),
                                                        QString::fromLatin1(kLine))));
    CloudErrorLog::write(QString::fromLatin1(kLine));

    // Nothing reached any file outside, nor the pipe.
    const auto everything = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System;
    // QDir::System makes the listing include broken links and special files, which QDir otherwise
    // passes over.
    const QStringList outside = QDir(m_elsewhere->path()).entryList(everything);
    QCOMPARE(outside, what == QLatin1String("file link") ? QStringList{"victim.log"}
                                                         : QStringList());
    if (what == QLatin1String("file link"))
        QCOMPARE(contentOf(victim), QByteArray("kept"));
    if (what == QLatin1String("folder file"))
        QCOMPARE(contentOf(QStringLiteral("Log")), QByteArray("kept"));
    if (reader >= 0) {
        char buffer[64];
        // With no writer left, 0 means an empty pipe. Anything written would still be waiting,
        // because this end was open all the time, and the result would be the number of bytes.
        QCOMPARE(::read(reader, buffer, sizeof buffer), ssize_t(0));
        ::close(reader);
    }
}

QTEST_GUILESS_MAIN(tst_CloudErrorLog)
#include "tst_clouderrorlog.moc"
