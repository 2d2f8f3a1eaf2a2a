/*
 * Ties the process-wide database object to the lifetime of a temporary working folder.
 */
#include "TestDatabase.h"

#include "database/AccessInterface.h"
#include "foundation/AppSetting.h"

TestDatabase::TestDatabase(const QString &language)
{
    // An instance left from earlier must go first, or instance() would hand back the old database.
    AccessInterface::destroyInstance();
    if (!language.isEmpty())
        m_dir.writeFile(QStringLiteral("Setting.ini"),
                        "[Language]\nlanguage=" + language.toUtf8() + "\n");
    AppSetting::instance().open();
    AccessInterface::instance();
}

TestDatabase::~TestDatabase()
{
    // Runs before m_dir is destroyed, so the database object goes before its folder object does.
    AccessInterface::destroyInstance();
}

AccessInterface *TestDatabase::db() const
{
    return AccessInterface::instance();
}

QString TestDatabase::filePath() const
{
    return m_dir.filePath(QStringLiteral("JQV_Brenvik_M.mdb"));
}

AccessInterface *TestDatabase::restart()
{
    AccessInterface::destroyInstance();
    AppSetting::instance().open();
    return AccessInterface::instance();
}
