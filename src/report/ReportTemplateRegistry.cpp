/*
 * Keeps a map from layout name to factory, filled with the built-in layouts on first use and
 * shared by create() and add(). Each successful create() builds a new template that the caller
 * owns; an unknown name gives null.
 */
#include "report/ReportTemplateRegistry.h"

#include "report/PatientReportTemplate.h"
#include "report/QcChartReportTemplate.h"

#include <QMap>

namespace {

QMap<QString, ReportTemplateRegistry::Factory> &factories()
{
    static QMap<QString, ReportTemplateRegistry::Factory> map = [] {
        QMap<QString, ReportTemplateRegistry::Factory> m;
        // Patient reports: the paper format, with "-2" for the two-column form.
        for (const char *type : {"ZA5", "HA5", "A4"}) {
            const QString name = QLatin1String(type);
            // The name is captured by value because it ends with the loop turn, while the factory
            // stays in the map.
            m.insert(name, [name] { return std::make_unique<PatientReportTemplate>(name, false); });
        }
        for (const char *type : {"ZA5", "HA5"}) {
            const QString name = QLatin1String(type);
            // This gives "ZA5-2" and "HA5-2"; A4 gets no two-column name here.
            m.insert(name + QStringLiteral("-2"),
                     [name] { return std::make_unique<PatientReportTemplate>(name, true); });
        }
        // The QC chart report has one layout, A4 whatever the paper setting says.
        m.insert(QcChartReportTemplate::name(),
                 [] { return std::make_unique<QcChartReportTemplate>(); });
        return m;
    }();
    return map;
}

} // namespace

std::unique_ptr<ReportTemplate> ReportTemplateRegistry::create(const QString &name)
{
    const auto it = factories().constFind(name);
    if (it == factories().constEnd())
        return nullptr;
    return (*it)();
}

void ReportTemplateRegistry::add(const QString &name, Factory factory)
{
    factories().insert(name, std::move(factory));
}
