#pragma once

#include <QString>
#include <QTranslator>

// The program's texts in one language for as long as it lives, from the .qm files the build
// puts in Lang/ (the sources are Chinese: for "zh" nothing is installed).
class ProgramTranslation final
{
public:
    explicit ProgramTranslation(const QString &language);
    ~ProgramTranslation();
    ProgramTranslation(const ProgramTranslation &) = delete;
    ProgramTranslation &operator=(const ProgramTranslation &) = delete;

    // False when the language's file could not be loaded (its path is in `file()`).
    bool isReady() const { return m_ready; }
    QString file() const { return m_file; }

private:
    QTranslator m_translator;
    QString m_file;
    bool m_ready = true;
};
