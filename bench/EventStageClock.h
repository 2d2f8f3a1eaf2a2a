#pragma once

// Where the GUI thread's time goes, by what it was doing: every event it delivers is timed
// (the time of the events delivered inside it counted to those, not twice) and summed by its
// receiver and kind, e.g. "QSocketNotifier SockAct" (a LAN socket's bytes read, decoded,
// stored and answered), "QTimer Timer in PatientInfoWidget" (the page's list re-read) or
// "QWidgetWindow UpdateRequest" (a window repainted). What is left of the wall time is the
// event loop waiting.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QMetaEnum>
#include <QString>
#include <QThread>
#include <QTimer>
#include <QVector>

#include <algorithm>

class EventStageClock final : public QApplication
{
public:
    using QApplication::QApplication;

    struct Stage {
        QString name;
        qint64 ns = 0;
        qint64 count = 0;
    };

    void setRunning(bool running)
    {
        m_running = running;
        if (running)
            m_clock.start();
    }
    void reset() { m_stages.clear(); }

    // The stages by time spent, longest first.
    QVector<Stage> stages() const
    {
        QVector<Stage> list;
        for (auto it = m_stages.cbegin(); it != m_stages.cend(); ++it)
            list.append({nameOf(it.key()), it.value().ns, it.value().count});
        std::sort(list.begin(), list.end(),
                  [](const Stage &a, const Stage &b) { return a.ns > b.ns; });
        return list;
    }

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!m_running || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        // Told before it is delivered: a deferred delete ends the receiver.
        const Key key = keyOf(receiver, event);
        const qint64 start = m_clock.nsecsElapsed();
        m_nested.append(0);
        const bool result = QApplication::notify(receiver, event);
        const qint64 elapsed = m_clock.nsecsElapsed() - start;
        const qint64 inner = m_nested.takeLast();
        if (!m_nested.isEmpty())
            m_nested.last() += elapsed;
        Totals &totals = m_stages[key];
        totals.ns += elapsed - inner;
        ++totals.count;
        return result;
    }

private:
    struct Totals {
        qint64 ns = 0;
        qint64 count = 0;
    };
    // The receiver's class, the event's kind and, for a timer, the class of its owner.
    struct Key {
        const QMetaObject *receiver;
        const QMetaObject *owner;
        int type;
        bool operator==(const Key &o) const
        {
            return receiver == o.receiver && owner == o.owner && type == o.type;
        }
    };
    friend uint qHash(const Key &key, uint seed)
    {
        return qHash(quintptr(key.receiver), seed) ^ qHash(quintptr(key.owner), seed)
            ^ qHash(key.type, seed);
    }

    static Key keyOf(QObject *receiver, QEvent *event)
    {
        QObject *owner = receiver->parent();
        const bool timer = qobject_cast<QTimer *>(receiver) || event->type() == QEvent::Timer;
        return {receiver->metaObject(), owner && timer ? owner->metaObject() : nullptr,
                int(event->type())};
    }

    static QString nameOf(const Key &key)
    {
        static const QMetaEnum types = QMetaEnum::fromType<QEvent::Type>();
        const char *type = types.valueToKey(key.type);
        QString name = QString::fromLatin1(key.receiver->className()) + QLatin1Char(' ')
            + (type ? QString::fromLatin1(type) : QString::number(key.type));
        if (key.owner)
            name += QStringLiteral(" in ") + QString::fromLatin1(key.owner->className());
        return name;
    }

    bool m_running = false;
    QElapsedTimer m_clock;
    QVector<qint64> m_nested;
    QHash<Key, Totals> m_stages;
};
