#include "app/SingleInstanceGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QUuid>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

// Run as a child copy: tries to become the instance, reports on stdout and, when it won,
// holds the name until its stdin closes.
static int runAsChild()
{
    SingleInstanceGuard guard(qEnvironmentVariable("GUARD_CHILD_NAME"));
    const bool runs = guard.acquire();
    std::printf(runs ? "run\n" : "refused\n");
    std::fflush(stdout);
    if (runs) {
        char buffer[16];
        while (::read(0, buffer, sizeof buffer) > 0) {
        }
    }
    return 0;
}

class tst_SingleInstance : public QObject
{
    Q_OBJECT
private slots:
    void firstCopyRunsAndListens();
    void liveServerRefusesTheSecondCopy();
    void secondGuardInSameProcessIsRefused();
    void staleSocketFileIsRemovedAndTheCopyRuns();
    void copiesStartedTogetherNeverBothRun();

private:
    static QString uniqueName()
    {
        return QStringLiteral("VexalineTest-") + QUuid::createUuid().toString(QUuid::Id128);
    }
};

void tst_SingleInstance::firstCopyRunsAndListens()
{
    const QString name = uniqueName();
    SingleInstanceGuard guard(name);
    QVERIFY(guard.acquire());
    QVERIFY(guard.isListening());
}

void tst_SingleInstance::liveServerRefusesTheSecondCopy()
{
    const QString name = uniqueName();
    QLocalServer running;
    QVERIFY(running.listen(name));
    SingleInstanceGuard guard(name, 500);
    QVERIFY(!guard.acquire());
    QVERIFY(!guard.isListening());
    // The running copy is left as it was.
    QVERIFY(running.isListening());
    QVERIFY(QFileInfo::exists(running.fullServerName()));
}

void tst_SingleInstance::secondGuardInSameProcessIsRefused()
{
    const QString name = uniqueName();
    SingleInstanceGuard first(name);
    QVERIFY(first.acquire());
    SingleInstanceGuard second(name);
    QVERIFY(!second.acquire());
    QVERIFY(first.isListening());
}

void tst_SingleInstance::staleSocketFileIsRemovedAndTheCopyRuns()
{
    const QString name = uniqueName();
    const QString path = QDir(QDir::tempPath()).filePath(name);
    // What a crashed copy leaves: a bound socket file with nobody listening behind it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    QVERIFY(size_t(encoded.size()) < sizeof address.sun_path);
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
    QVERIFY(QFileInfo::exists(path));

    SingleInstanceGuard guard(name, 200);
    QVERIFY(guard.acquire());
    QVERIFY(guard.isListening());
    SingleInstanceGuard later(name, 500);
    QVERIFY(!later.acquire());
}

void tst_SingleInstance::copiesStartedTogetherNeverBothRun()
{
    const QString name = uniqueName();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("GUARD_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("GUARD_CHILD_NAME"), name);
    std::vector<std::unique_ptr<QProcess>> copies;
    for (int i = 0; i < 4; ++i) {
        copies.push_back(std::make_unique<QProcess>());
        copies.back()->setProcessEnvironment(env);
        copies.back()->start(QCoreApplication::applicationFilePath(), QStringList());
    }
    int running = 0;
    int refused = 0;
    for (auto &copy : copies) {
        QVERIFY(copy->waitForStarted(5000));
        while (!copy->canReadLine())
            QVERIFY(copy->waitForReadyRead(15000));
        const QByteArray line = copy->readLine().trimmed();
        if (line == "run")
            ++running;
        else if (line == "refused")
            ++refused;
    }
    for (auto &copy : copies) {
        copy->closeWriteChannel();
        QVERIFY(copy->waitForFinished(5000));
    }
    QCOMPARE(running, 1);
    QCOMPARE(refused, 3);
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("GUARD_CHILD")) {
        QCoreApplication app(argc, argv);
        return runAsChild();
    }
    QCoreApplication app(argc, argv);
    tst_SingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
