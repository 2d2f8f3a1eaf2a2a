#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A pseudo-terminal pair standing in for a serial cable: the code under test opens the slave
// by its name as it would open a COM port; the test reads and writes the master in raw mode.
// The name is a link of the pair's own to the slave: a serial port takes its lock file
// ("LCK..<name>") from the name it is opened by, and two suites on one machine may see the
// same /dev/pts number each in their own terminal namespace while sharing the lock folder.
class PtyPair final
{
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool isValid() const { return m_master >= 0; }
    QString slaveName() const { return m_slaveName; }
    int masterFd() const { return m_master; }

    bool write(const QByteArray &bytes);
    // Reads what arrives within `timeoutMs`, serving this thread's event loop meanwhile;
    // returns early once `expected` bytes are in (0: returns after the first quiet 100 ms
    // that follows some data).
    QByteArray read(int timeoutMs, int expected = 0);
    // Closes the slave side the pair keeps open, so that the master sees the line hang up
    // only when the code under test has closed it too.
    void closeSlaveKeeper();
    // Closes the test's side too: the code under test then finds the reader gone.
    void closeMaster();

private:
    int m_master = -1;
    int m_slaveKeeper = -1;
    QString m_slaveName;
    QTemporaryDir m_linkDir;
};
