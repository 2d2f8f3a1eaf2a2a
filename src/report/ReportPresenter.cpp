/*
 * Keeps one program-wide presenter pointer, null until setCurrent() is called and not owned here.
 */
#include "report/ReportPresenter.h"

namespace {
ReportPresenter *g_presenter = nullptr;
}

ReportPresenter *ReportPresenter::current()
{
    return g_presenter;
}

void ReportPresenter::setCurrent(ReportPresenter *presenter)
{
    g_presenter = presenter;
}
