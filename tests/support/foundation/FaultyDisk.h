#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Runs a helper of the tests (tests/app/faultroad) with the fault library preloaded
// (tests/support/faults): the `nth` of the calls of `kinds` on files whose path holds
// `pathPart` fails with `error`, as a failing disk would. nth 0 fails none and only counts.
class FaultyDisk final
{
public:
    struct Run {
        int exitCode = -1;
        QString out;
        QString log; // what it wrote to the error output
        QStringList boxes; // what the operator would have been told, a box a text
        long calls = 0;    // the calls counted
        QStringList callLog; // "n kind path" a call
    };

    FaultyDisk(const QString &pathPart, const QString &kinds);
    FaultyDisk(const QString &pathPart, const QString &kinds, const QString &error, int span);

    void setError(const QString &error) { m_error = error; }
    // How many counted calls fail from the nth on (0: every one after it).
    void setSpan(int span) { m_span = span; }
    // The nth counted call kills the helper instead of failing: the files are left as a cut at
    // that moment leaves them (the run's exit code is then -1).
    void setCut(bool cut) { m_cut = cut; }

    Run run(const QStringList &arguments, long nth) const;

    // The helper and the library as the build put them.
    static QString helper();
    static QString library();

private:
    QString m_pathPart;
    QString m_kinds;
    QString m_error = QStringLiteral("EIO");
    int m_span = 1;
    bool m_cut = false;
};
