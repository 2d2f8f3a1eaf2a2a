#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM (a logout, a service manager, `kill`) and SIGINT (Ctrl+C in the terminal that
// started the program) end the program as its exit button does: the event loop returns and
// main() runs the normal end (workers stopped, what they queued stored, the database closed).
// A signal handler may do almost nothing, so it only writes the signal's number into a socket
// pair; the GUI thread reads it there and ends the loop.
class TerminationSignals final : public QObject
{
    Q_OBJECT
public:
    // Installs the handlers once, for the life of the program. False when the socket pair or
    // a handler could not be set up (the signals then end the program as before).
    static bool install(QObject *parent);

signals:
    void received(int signalNumber);

private:
    explicit TerminationSignals(int readFd, QObject *parent);
    void readSignal();
    static void handle(int signalNumber);

    QSocketNotifier *m_notifier = nullptr;
};
