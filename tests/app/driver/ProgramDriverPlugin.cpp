/*
 * Gives Qt a new ProgramDriver when it asks for the generic plugin "vexalinedriver", in any letter
 * case, and null for any other key.
 */
#include "ProgramDriver.h"

#include <QGenericPlugin>

class ProgramDriverPlugin final : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "vexalinedriver.json")
public:
    QObject *create(const QString &key, const QString &options) override
    {
        Q_UNUSED(options)
        if (key.compare(QLatin1String("vexalinedriver"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new ProgramDriver;
    }
};

#include "ProgramDriverPlugin.moc"
