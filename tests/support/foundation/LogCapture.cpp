#include "LogCapture.h"

#include <QRegularExpression>

namespace {
QtMessageHandler g_previous = nullptr;
QStringList *g_warnings = nullptr;
}

LogCapture::LogCapture()
{
    Q_ASSERT(!g_warnings);
    g_warnings = &m_warnings;
    m_previous = qInstallMessageHandler(&LogCapture::handle);
    g_previous = m_previous;
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    g_warnings = nullptr;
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
    if (g_previous)
        g_previous(type, context, text);
}
