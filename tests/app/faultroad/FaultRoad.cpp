// Runs one road of the program's file work (a start, a backup, a restore's preparation) in a
// process of its own, so that the tests can preload the library that makes a chosen
// file-system call fail (tests/support/faults). It prints what the operator would be told, a
// line "box: ..." for each box (a line break in a box as "\n"), and what it found:
//   fault_road start FOLDER          the start-up's open and the check after it
//   fault_road check FILE            the check alone
//   fault_road backup LIVE TARGET
//   fault_road restore LIVE SOURCE   up to the question
#include "app/DatabaseStartup.h"
#include "database/AccessInterface.h"
#include "database/DatabaseBackup.h"
#include "database/DatabaseIntegrityCheck.h"
#include "database/RestoreCopy.h"
#include "foundation/LanguageSetting.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

namespace {

void box(const QString &text)
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    QTextStream(stdout) << "box: " << line << Qt::endl;
}

int start(const QString &folder)
{
    QDir::setCurrent(folder);
    LanguageSetting &language = LanguageSetting::instance();
    QCoreApplication::installTranslator(language.translator());
    AccessInterface *db = AccessInterface::instance();
    if (!db->isOpen()) {
        box(DatabaseStartup::failureText());
        return 1;
    }
    QTextStream(stdout) << "samples: " << db->sampleCount() << Qt::endl;
    const DatabaseStartup::Notice notice =
        DatabaseStartup::checkNotice(DatabaseIntegrityCheck::run(
            AccessInterface::databaseFileName()));
    if (!notice.text.isEmpty())
        box(notice.text);
    AccessInterface::destroyInstance();
    return 0;
}

int check(const QString &file)
{
    const DatabaseIntegrityCheck::Outcome outcome = DatabaseIntegrityCheck::run(file);
    QTextStream(stdout) << (outcome.sound() ? "sound" : "not sound") << Qt::endl;
    const DatabaseStartup::Notice notice = DatabaseStartup::checkNotice(outcome);
    if (!notice.text.isEmpty())
        box(notice.text);
    return 0;
}

int backup(const QString &live, const QString &target)
{
    QString reason;
    const bool written = DatabaseBackup::backUp(live, target, &reason);
    QTextStream(stdout) << (written ? "written" : "failed") << Qt::endl;
    if (!reason.isEmpty())
        box(reason);
    return written ? 0 : 1;
}

int restore(const QString &live, const QString &source)
{
    RestoreCopy copy(live);
    const QString problem = copy.prepare(source);
    if (!problem.isEmpty()) {
        box(problem);
        return 1;
    }
    QTextStream(stdout) << "prepared: " << copy.samples() << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("start"))
        return start(args.at(2));
    if (args.size() == 3 && args.at(1) == QLatin1String("check"))
        return check(args.at(2));
    if (args.size() == 4 && args.at(1) == QLatin1String("backup"))
        return backup(args.at(2), args.at(3));
    if (args.size() == 4 && args.at(1) == QLatin1String("restore"))
        return restore(args.at(2), args.at(3));
    QTextStream(stderr) << "usage: fault_road start FOLDER | check FILE | backup LIVE TARGET"
                           " | restore LIVE SOURCE" << Qt::endl;
    return 2;
}
