#pragma once

#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

class QTimer;
class ReportDocument;
class ReportObject;

// Prepares a report's pages on the event loop, a block of units (samples) a step, so that the
// window goes on answering while a long report is laid out: results arrive and show, the
// operator sees how far it is and may stop it, and the first pages can be shown before the
// last are laid out. The report's parts are prepared in turn, each appending its pages to
// those before (the one-column and the two-column samples of a patient report); a part is
// set up only when its turn comes, since it may rebuild what the part before it reads.
class ReportPreparation final : public QObject
{
    Q_OBJECT
public:
    // Loads the part's template and gives its queries their SQL; false (with the report's
    // error text) when the part cannot be set up.
    using Setup = std::function<bool(ReportObject &report)>;
    enum class State { Waiting, Running, Done, Failed, Cancelled };

    explicit ReportPreparation(ReportObject &report, QObject *parent = nullptr);
    ~ReportPreparation() override;

    void addPart(int units, Setup setup);
    // The first step runs from the event loop, after the caller has returned to it.
    void start();
    // Stops at once; the pages laid out stay the report's.
    void cancel();

    State state() const { return m_state; }
    bool isRunning() const { return m_state == State::Running; }
    int unitsDone() const;
    int units() const;
    const ReportDocument &document() const;
    ReportObject &report() { return m_report; }

signals:
    // After every step: `done` of `total` units laid out.
    void progressed(int done, int total);
    // The document holds more pages than before the step: `pages` now.
    void pagesAdded(int pages);
    // Done, failed (the report's errorString() says why) or cancelled.
    void finished();

private:
    struct Part {
        int units;
        Setup setup;
    };
    void step();
    bool stepPart(Part &part);
    void end(State state);

    ReportObject &m_report;
    QVector<Part> m_parts;
    int m_part = 0;
    bool m_partBegun = false;
    int m_unitsBefore = 0; // of the parts already prepared
    int m_done = 0;
    QTimer *m_timer = nullptr;
    State m_state = State::Waiting;
};
