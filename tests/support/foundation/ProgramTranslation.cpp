/*
 * Loads one language's .qm file and keeps it installed in the application; for "zh" the translator
 * stays empty and m_ready keeps its initial true.
 */
#include "ProgramTranslation.h"

#include <QCoreApplication>

ProgramTranslation::ProgramTranslation(const QString &language)
{
    if (language == QLatin1String("zh"))
        return;
    // For "en" this gives <build>/Lang/en/tolvaris_en.qm.
    m_file = QString::fromLocal8Bit(qgetenv("VEXALINE_BUILD_DIR"))
        + QStringLiteral("/Lang/%1/tolvaris_%1.qm").arg(language);
    m_ready = m_translator.load(m_file);
    if (m_ready)
        QCoreApplication::installTranslator(&m_translator);
}

ProgramTranslation::~ProgramTranslation()
{
    if (!m_translator.isEmpty())
        QCoreApplication::removeTranslator(&m_translator);
}
