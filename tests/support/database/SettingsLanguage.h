#pragma once

#include "foundation/AppSetting.h"
#include "foundation/LanguageSetting.h"
#include "database/AccessInterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Puts the built translations into the test's working folder and switches the program to
// a language the way the language dialog does (settings, translator, database captions).
namespace SettingsLanguage {

inline bool copyTranslations()
{
    const QString from = qEnvironmentVariable("VEXALINE_BUILD_DIR") + QStringLiteral("/Lang");
    for (int index = 0; index < 5; ++index) {
        const QString code = LanguageSetting::codeOf(index);
        const QString name = QStringLiteral("Lang/%1/tolvaris_%1.qm").arg(code);
        QDir().mkpath(QFileInfo(name).path());
        if (!QFile::exists(name) && !QFile::copy(from + name.mid(4), name))
            return false;
    }
    return true;
}

inline void use(int index)
{
    LanguageSetting &language = LanguageSetting::instance();
    QCoreApplication::removeTranslator(language.translator());
    language.loadLanguage(index);
    language.setLanguage(index);
    QCoreApplication::installTranslator(language.translator());
    AccessInterface::instance()->retranslate();
}

inline void remove()
{
    QCoreApplication::removeTranslator(LanguageSetting::instance().translator());
}

} // namespace SettingsLanguage
