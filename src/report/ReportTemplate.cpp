/*
 * Supplies the default layout run, which calls the template's whole layout() at each layOut().
 */
#include "report/ReportTemplate.h"

namespace {

// The whole layout at the run's one call.
class WholeLayoutRun final : public ReportLayoutRun
{
public:
    WholeLayoutRun(ReportTemplate &layout, ReportContext &context)
        : m_layout(layout), m_context(context)
    {
    }
    bool layOut(QString *error) override { return m_layout.layout(m_context, error); }

private:
    // Neither is owned: the template and the context must outlive the run.
    ReportTemplate &m_layout;
    ReportContext &m_context;
};

} // namespace

std::unique_ptr<ReportLayoutRun> ReportTemplate::start(ReportContext &context)
{
    return std::make_unique<WholeLayoutRun>(*this, context);
}
