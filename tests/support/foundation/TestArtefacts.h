#pragma once

#include <QString>

// Where tests leave what a person may want to look at afterwards (screenshots, reports):
// "test-artefacts" in the build folder, or $VEXALINE_ARTEFACT_DIR when set.
class TestArtefacts final
{
public:
    TestArtefacts() = delete;
    static QString dir();
    static QString path(const QString &fileName);
    // Copies a file there under `fileName`, replacing an older copy.
    static bool keep(const QString &source, const QString &fileName);
};
