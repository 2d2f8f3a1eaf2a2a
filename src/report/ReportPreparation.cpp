/*
 * Drives a ReportObject from a zero-interval timer, one step() per timeout. Each part takes one
 * step for its set-up and beginPrepare(), then one for each prepareNext() until the report is no
 * longer preparing. Listeners run inside step() and may call cancel(), so the state is checked
 * again after progressed() and pagesAdded(). The report is held by reference and must outlive this
 * object.
 */
#include "report/ReportPreparation.h"

#include "report/ReportObject.h"

#include <QTimer>

#include <algorithm>

ReportPreparation::ReportPreparation(ReportObject &report, QObject *parent)
    : QObject(parent), m_report(report)
{
    // A step each turn of the event loop: whatever else waits there (a result arriving, a
    // paint, the operator's click on Cancel) comes between two steps.
    m_timer = new QTimer(this);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &ReportPreparation::step);
}

ReportPreparation::~ReportPreparation()
{
    // A preparation destroyed midway ends the report's run too, without emitting finished().
    if (isRunning())
        m_report.stopPreparing();
}

void ReportPreparation::addPart(int units, Setup setup)
{
    m_parts.append({std::max(0, units), std::move(setup)});
}

void ReportPreparation::start()
{
    // A preparation runs once: after it has ended, start() does nothing.
    if (m_state != State::Waiting)
        return;
    m_state = State::Running;
    m_timer->start();
}

void ReportPreparation::cancel()
{
    if (!isRunning())
        return;
    m_report.stopPreparing();
    end(State::Cancelled);
}

int ReportPreparation::units() const
{
    int total = 0;
    for (const Part &part : m_parts)
        total += part.units;
    return total;
}

int ReportPreparation::unitsDone() const
{
    return m_done;
}

const ReportDocument &ReportPreparation::document() const
{
    return m_report.preparedDocument();
}

bool ReportPreparation::stepPart(Part &part)
{
    if (!m_partBegun) {
        // The set-up (its statements over every unit at once) is a step of its own.
        m_partBegun = true;
        // Only the first part clears the old pages; later ones append to them. An empty Setup
        // counts as success.
        return (!part.setup || part.setup(m_report)) && m_report.beginPrepare(m_part == 0);
    }
    if (!m_report.prepareNext())
        return false;
    if (m_report.isPreparing()) {
        // With parts of 10 and 20 units, 8 units into the second give 10 + 8 = 18.
        m_done = m_unitsBefore + std::min(m_report.unitsPrepared(), part.units);
        return true;
    }
    m_unitsBefore += part.units;
    m_done = m_unitsBefore;
    m_partBegun = false;
    ++m_part;
    return true;
}

void ReportPreparation::step()
{
    if (!isRunning())
        return;
    const int pagesBefore = document().pageCount();
    if (m_part < m_parts.size() && !stepPart(m_parts[m_part])) {
        end(State::Failed);
        return;
    }
    const int pages = document().pageCount();
    emit progressed(unitsDone(), units());
    if (!isRunning())
        return; // a listener cancelled
    if (pages > pagesBefore)
        emit pagesAdded(pages);
    if (isRunning() && m_part >= m_parts.size())
        end(State::Done);
}

void ReportPreparation::end(State state)
{
    m_timer->stop();
    // Set before the signal, so a listener to finished() reads the final state.
    m_state = state;
    emit finished();
}
