/*
 * Copies Qt's log messages into the lists of the living LogCapture. Qt accepts only a plain
 * function as handler, so handle() finds the object through file-level pointers that the
 * constructor sets and the destructor clears.
 */
#include "LogCapture.h"

#include <QRegularExpression>

namespace {
QtMessageHandler g_previous = nullptr;
QStringList *g_warnings = nullptr;
QStringList *g_lines = nullptr;
QStringList *g_infos = nullptr;
}

LogCapture::LogCapture()
{
    // A second capture would redirect these pointers, and its end would clear them under the
    // first.
    Q_ASSERT(!g_warnings);
    g_warnings = &m_warnings;
    g_lines = &m_lines;
    g_infos = &m_infos;
    m_previous = qInstallMessageHandler(&LogCapture::handle);
    g_previous = m_previous;
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    g_warnings = nullptr;
    g_lines = nullptr;
    g_infos = nullptr;
    g_previous = nullptr;
}

QStringList LogCapture::warnings(const QRegularExpression &pattern) const
{
    return m_warnings.filter(pattern);
}

void LogCapture::handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && g_warnings)
        g_warnings->append(text);
    if (g_lines) {
        // Both values go in at once, so a "%1" inside the message stays as it is.
        g_lines->append(QStringLiteral("%1: %2").arg(
            QString::fromLatin1(context.category ? context.category : "default"), text));
    }
    if (type == QtInfoMsg && g_infos)
        g_infos->append(text);
    if (g_previous)
        g_previous(type, context, text);
}
