#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ReportTemplate;

// The layouts a report object can load, by name. Each report area lists its own here.
class ReportTemplateRegistry final
{
public:
    ReportTemplateRegistry() = delete;

    using Factory = std::function<std::unique_ptr<ReportTemplate>()>;

    static std::unique_ptr<ReportTemplate> create(const QString &name);
    // Adds (or replaces) a layout under `name`; the built-in patient layouts need no call.
    static void add(const QString &name, Factory factory);
};
