/*
 * Works out the artefact folder anew at each call, so a changed environment variable counts from
 * the next call on.
 */
#include "TestArtefacts.h"

#include <QDir>
#include <QFile>

QString TestArtefacts::dir()
{
    QString base = qEnvironmentVariable("VEXALINE_ARTEFACT_DIR");
    if (base.isEmpty()) {
        const QString build = qEnvironmentVariable("VEXALINE_BUILD_DIR");
        base = (build.isEmpty() ? QDir::tempPath() : build) + QStringLiteral("/test-artefacts");
    }
    QDir().mkpath(base);
    return base;
}

QString TestArtefacts::path(const QString &fileName)
{
    return dir() + QLatin1Char('/') + fileName;
}

bool TestArtefacts::keep(const QString &source, const QString &fileName)
{
    const QString target = path(fileName);
    // QFile::copy() refuses to overwrite an existing file, so the older copy has to go first.
    QFile::remove(target);
    return QFile::copy(source, target);
}
