#include <QImageIOPlugin>

#include <cstdio>
#include <cstdlib>

namespace {
// Runs when the library is loaded, as any code of a library does.
struct Mark
{
    Mark()
    {
        if (const char *path = std::getenv("VEXALINE_PROBE_MARK")) {
            if (std::FILE *file = std::fopen(path, "w"))
                std::fclose(file);
        }
    }
} mark;
} // namespace

// Offers to read nothing, so Qt goes on to its own reader of the picture.
class PluginProbe final : public QImageIOPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "pluginprobe.json")
public:
    Capabilities capabilities(QIODevice *, const QByteArray &) const override { return {}; }
    QImageIOHandler *create(QIODevice *, const QByteArray &) const override { return nullptr; }
};

#include "PluginProbe.moc"
