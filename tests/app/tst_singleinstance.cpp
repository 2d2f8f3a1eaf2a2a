/*
 * Checks that one copy of the program per user gets the instance name and that the others are
 * refused, whatever a starting copy meets: a live server, a leftover socket file, rivals starting
 * at the same moment or an unusable folder. The tests ask acquire() whether the copy may run,
 * isListening() whether it holds a socket and serverPath() where that socket lies. The program has
 * two roles: with GUARD_CHILD set, main runs runAsChild instead of the tests, which lets a test
 * start real rival processes from its own executable. Names come from uniqueName, so tests do not
 * meet each other's sockets, and FolderEnvironment redirects the folders where their choice is the
 * subject.
 */
#include "app/SingleInstanceGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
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
    // Standard output to a pipe is buffered in full. Without the flush the winner would sit in
    // read with its answer unsent while the parent waits for that line.
    std::fflush(stdout);
    if (runs) {
        char buffer[16];
        // read gives 0 once the parent closes the pipe and -1 on an error; both end the loop.
        // Leaving earlier would release the name, and a copy that starts a little later could then
        // win as well.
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
    void socketInTheSharedTemporaryFolderIsNoneOfOurs();
    void guardLivesInAFolderOfTheUsersOwn_data();
    void guardLivesInAFolderOfTheUsersOwn();
    void withoutAFolderOfItsOwnTheCopyRunsUnguarded();

private:
    static QString uniqueName()
    {
        // Id128 writes the 32 hexadecimal digits without braces or dashes. The name is thus 13 +
        // 32 = 45 characters, fit for a file name and short enough for the limited length of a
        // socket path.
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
    // The running copy listens where every copy of this user looks.
    QLocalServer running;
    // The temporary guard is asked just for its path and has not acquired anything. An absolute
    // path makes QLocalServer listen at exactly that place.
    QVERIFY(running.listen(SingleInstanceGuard(name).serverPath()));
    SingleInstanceGuard guard(name, 500);
    QVERIFY(!guard.acquire());
    QVERIFY(!guard.isListening());
    // The running copy is left as it was.
    QVERIFY(running.isListening());
    // A refused copy must not take the live socket file for a stale one and remove it.
    QVERIFY(QFileInfo::exists(running.fullServerName()));
}

void tst_SingleInstance::secondGuardInSameProcessIsRefused()
{
    const QString name = uniqueName();
    SingleInstanceGuard first(name);
    QVERIFY(first.acquire());
    // The name belongs to the guard object, not to the process, so a second guard in the same
    // process is turned away too.
    SingleInstanceGuard second(name);
    QVERIFY(!second.acquire());
    QVERIFY(first.isListening());
}

void tst_SingleInstance::staleSocketFileIsRemovedAndTheCopyRuns()
{
    const QString name = uniqueName();
    const QString path = SingleInstanceGuard(name).serverPath();
    // An empty path is what a guard without a usable folder gives; there would be no place to
    // leave the stale file.
    QVERIFY(!path.isEmpty());
    // What a crashed copy leaves: a bound socket file with nobody listening behind it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    // Strictly smaller, so that the terminating zero fits as well; it comes from the zeroed
    // structure, since memcpy copies the path without one.
    QVERIFY(size_t(encoded.size()) < sizeof address.sun_path);
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    // bind creates the socket file. listen is not called, and closing the descriptor does not
    // remove the file, so later connections find the file and are refused.
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
    QVERIFY(QFileInfo::exists(path));

    SingleInstanceGuard guard(name, 200);
    QVERIFY(guard.acquire());
    QVERIFY(guard.isListening());
    // The guard that took over from the stale file has to be a full one, able to refuse the next
    // copy.
    SingleInstanceGuard later(name, 500);
    QVERIFY(!later.acquire());
}

void tst_SingleInstance::copiesStartedTogetherNeverBothRun()
{
    const QString name = uniqueName();
    // Built on the parent's environment so that the children resolve the same temporary and
    // runtime folders and really compete for one path.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("GUARD_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("GUARD_CHILD_NAME"), name);
    std::vector<std::unique_ptr<QProcess>> copies;
    // start does not wait for the child, so all four are under way before the first answer is
    // read.
    for (int i = 0; i < 4; ++i) {
        copies.push_back(std::make_unique<QProcess>());
        copies.back()->setProcessEnvironment(env);
        copies.back()->start(QCoreApplication::applicationFilePath(), QStringList());
    }
    int running = 0;
    int refused = 0;
    // All answers are collected before any input is closed. If the winner were released within
    // this loop, a slower copy could find the name free and also report "run".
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

void tst_SingleInstance::socketInTheSharedTemporaryFolderIsNoneOfOurs()
{
    // Any local user may listen in the shared temporary folder under the program's name; a
    // socket there used to answer the probe, and the program ended without a word.
    const QString name = uniqueName();
    QLocalServer stranger;
    QVERIFY(stranger.listen(QDir(QDir::tempPath()).filePath(name)));
    SingleInstanceGuard guard(name, 500);
    QVERIFY(guard.acquire());
    QVERIFY(guard.isListening());
    // Compares the beginning and not the whole path, so a socket beside the stranger's with a
    // suffix would fail too. With user 1000, /tmp/vexaline-1000/NAME passes while /tmp/NAME and
    // /tmp/NAME-x do not.
    QVERIFY(!guard.serverPath().startsWith(QDir::tempPath() + QLatin1Char('/') + name));
    QVERIFY(stranger.isListening());
}

namespace {
// Points the temporary and runtime folders at folders of a test's own while it lasts.
class FolderEnvironment
{
public:
    FolderEnvironment(const QString &temporary, const QByteArray &runtime)
        : m_temporary(qgetenv("TMPDIR"))
        , m_runtime(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(temporary));
        // A null value stands for "not set" and removes the variable; setting it to an empty
        // string would be a different case.
        if (runtime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", runtime);
    }
    // Runs on an early return from a failed check as well, so the next test finds the real folders
    // again.
    ~FolderEnvironment()
    {
        restore("TMPDIR", m_temporary);
        restore("XDG_RUNTIME_DIR", m_runtime);
    }

private:
    static void restore(const char *name, const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QByteArray m_temporary;
    QByteArray m_runtime;
};

QString userFolderIn(const QString &temporary)
{
    // The expected fallback when the runtime folder will not do: for user 1000 and /tmp/x it is
    // /tmp/x/vexaline-1000.
    return QDir(temporary).filePath(QStringLiteral("vexaline-%1").arg(::geteuid()));
}

bool isClosedToOthers(const QString &path)
{
    struct stat st = {};
    // lstat looks at a link itself instead of following it. The mask 077 takes the rights of group
    // and others: 0700 leaves 0 and passes, 0777 leaves 077 and fails. A missing path counts as
    // not closed.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && (st.st_mode & 077) == 0;
}
} // namespace

void tst_SingleInstance::guardLivesInAFolderOfTheUsersOwn_data()
{
    // How the runtime folder stands ("runtime" is the folder XDG_RUNTIME_DIR names) and which
    // folder the guard takes.
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<bool>("takesRuntime");
    QTest::newRow("the user's runtime folder") << "own" << true;
    QTest::newRow("no runtime folder named") << "unset" << false;
    QTest::newRow("a runtime folder open to others") << "open" << false;
    QTest::newRow("a runtime folder that is a link") << "link" << false;
    QTest::newRow("a runtime folder named relative") << "relative" << false;
    QTest::newRow("a runtime folder that is missing") << "missing" << false;
    // Giving a folder to another user takes root's rights, so the row exists just for root.
    if (::geteuid() == 0)
        QTest::newRow("another user's runtime folder") << "stranger" << false;
}

void tst_SingleInstance::guardLivesInAFolderOfTheUsersOwn()
{
    QFETCH(QString, runtime);
    QFETCH(bool, takesRuntime);
    QTemporaryDir temporary;
    QTemporaryDir base;
    QVERIFY(temporary.isValid() && base.isValid());
    const QString folder = base.filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkdir(folder));
    // The mode of a new folder depends on the umask, so it is set to 0700 explicitly; the "own"
    // row needs exactly this state, and the others depart from it.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                              | QFileDevice::ExeOwner));
    QByteArray named = QFile::encodeName(folder);
    if (runtime == QLatin1String("unset"))
        named = QByteArray();
    else if (runtime == QLatin1String("open"))
        QCOMPARE(::chmod(named.constData(), 0777), 0);
    else if (runtime == QLatin1String("link"))
        QVERIFY(QFile::link(folder, base.filePath(QStringLiteral("link"))));
    else if (runtime == QLatin1String("relative"))
        named = "run";
    else if (runtime == QLatin1String("missing"))
        named = QFile::encodeName(base.filePath(QStringLiteral("gone")));
    else if (runtime == QLatin1String("stranger"))
        QCOMPARE(::chown(named.constData(), 65534, 65534), 0);
    // The link points at the folder that would be accepted by itself, so it is the link that gets
    // refused and not the state of its target.
    if (runtime == QLatin1String("link"))
        named = QFile::encodeName(base.filePath(QStringLiteral("link")));
    // Declared after the temporary folders, so the variables are restored before those folders are
    // removed.
    FolderEnvironment environment(temporary.path(), named);

    const QString expected = takesRuntime ? folder : userFolderIn(temporary.path());
    QCOMPARE(SingleInstanceGuard::ownFolder(), expected);
    // The fallback folder did not exist in the fresh temporary folder, so this also checks the
    // rights with which ownFolder created it.
    QVERIFY(isClosedToOthers(expected));
    const QString name = uniqueName();
    SingleInstanceGuard guard(name, 200);
    QCOMPARE(guard.serverPath(), QDir(expected).filePath(name));
    QVERIFY(guard.acquire());
    QVERIFY(QFileInfo::exists(guard.serverPath()));
    // The user's runtime folder is the system's: a wrong one is passed over, never changed.
    if (runtime == QLatin1String("open"))
        QVERIFY(!isClosedToOthers(folder));
}

void tst_SingleInstance::withoutAFolderOfItsOwnTheCopyRunsUnguarded()
{
    // Someone made the folder first, as a link to a folder of theirs: the guard takes no
    // folder (and says why), and the copy runs rather than leave the lab without the program.
    QTemporaryDir temporary;
    QTemporaryDir elsewhere;
    QVERIFY(temporary.isValid() && elsewhere.isValid());
    QVERIFY(QFile::link(elsewhere.path(), userFolderIn(temporary.path())));
    FolderEnvironment environment(temporary.path(), QByteArray());
    // Has to be announced before the guard speaks; the test also fails if the warning does not
    // come.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("no folder of this user's own .* is no folder"));
    const QString name = uniqueName();
    SingleInstanceGuard guard(name, 200);
    QCOMPARE(guard.serverPath(), QString());
    QVERIFY(guard.acquire());
    // acquire succeeds without a socket here, so its true result alone does not mean that other
    // copies will be refused.
    QVERIFY(!guard.isListening());
    // QDir leaves sockets out of a listing unless System is given, and a socket is exactly what
    // must not have landed in the foreign folder.
    const auto everything = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System;
    QCOMPARE(QDir(elsewhere.path()).entryList(everything), QStringList());
}

int main(int argc, char *argv[])
{
    // A child has to turn off here, before qExec; otherwise it would run the tests and start
    // children of its own.
    if (qEnvironmentVariableIsSet("GUARD_CHILD")) {
        QCoreApplication app(argc, argv);
        return runAsChild();
    }
    QCoreApplication app(argc, argv);
    tst_SingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
