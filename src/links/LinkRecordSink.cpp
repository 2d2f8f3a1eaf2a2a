#include "links/LinkRecordSink.h"

#include "links/LISComInterface.h"

#include <QDebug>

LinkRecordSink *LinkRecordSink::instance()
{
    static LinkRecordSink sink;
    return &sink;
}

void LinkRecordSink::install()
{
    setCurrent(instance());
}

void LinkRecordSink::forwardToLis(const QByteArray &record)
{
    // Nothing leaves while the LIS port is closed; the port itself says so.
    LISComInterface::instance()->writeFramed(record);
}

bool LinkRecordSink::storeRecord(const QString &text, Origin origin)
{
    if (!m_import) {
        qDebug() << "no record import installed; record not stored";
        return false;
    }
    return m_import(text, origin);
}
