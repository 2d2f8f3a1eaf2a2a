#include "foundation/LanguageSetting.h"

#include "foundation/AppSetting.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {
const char *const kCodes[] = {"en", "pt", "it", "zh", "sp"};
// Each language under its own name, so that an operator finds it whatever language is in use.
const char *const kNativeNames[] = {"English", "Português", "Italiano", "中文", "Español"};
const int kLanguageCount = LanguageSetting::Count;
}

LanguageSetting &LanguageSetting::instance()
{
    static LanguageSetting setting;
    return setting;
}

LanguageSetting::LanguageSetting()
    : m_translator(new QTranslator(this))
    , m_qtTranslator(new QTranslator(this))
{
    reload();
}

void LanguageSetting::reload()
{
    m_index = indexOf(AppSetting::instance().language());
    loadLanguage(m_index);
}

QString LanguageSetting::codeOf(int index)
{
    return index >= 0 && index < kLanguageCount ? QString::fromLatin1(kCodes[index])
                                                : QStringLiteral("en");
}

QString LanguageSetting::nativeName(int index)
{
    return index >= 0 && index < kLanguageCount ? QString::fromUtf8(kNativeNames[index])
                                                : QString();
}

int LanguageSetting::indexOf(const QString &code)
{
    for (int i = 0; i < kLanguageCount; ++i) {
        if (code == QLatin1String(kCodes[i]))
            return i;
    }
    return English;
}

QString LanguageSetting::translationFile(int index)
{
    const QString code = codeOf(index);
    return QStringLiteral("./Lang/%1/tolvaris_%1.qm").arg(code);
}

QString LanguageSetting::qtTranslationFile(int index)
{
    const QString code = codeOf(index);
    return QStringLiteral("./Lang/%1/qtbase_%1.qm").arg(code);
}

QString LanguageSetting::languageCode() const
{
    return codeOf(m_index);
}

void LanguageSetting::setLanguage(int index)
{
    m_index = index;
    if (index >= 0 && index < kLanguageCount)
        AppSetting::instance().setLanguage(codeOf(index));
}

void LanguageSetting::loadLanguage(int index)
{
    if (index < 0 || index >= kLanguageCount)
        return;
    // Qt's first, then ours: installed in that order, ours is asked first, as main() has it.
    m_qtTranslator = replaced(m_qtTranslator, qtTranslationFile(index));
    m_translator = replaced(m_translator, translationFile(index));
}

QTranslator *LanguageSetting::replaced(QTranslator *old, const QString &file)
{
    // A fresh translator takes the old one's place. Loading the installed one in place would
    // change its tables while other threads read them (the network threads translate their
    // error texts at any time); installing and removing are locked against translate().
    // A missing file leaves the fresh translator empty: the Chinese source texts.
    auto *fresh = new QTranslator(this);
    fresh->load(file);
    if (QCoreApplication::removeTranslator(old))
        QCoreApplication::installTranslator(fresh);
    delete old;
    return fresh;
}
