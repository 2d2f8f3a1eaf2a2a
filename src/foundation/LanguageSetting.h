#pragma once

#include <QObject>
#include <QString>

class QTranslator;

// The current user-interface language as an index, and the one translator main() installs.
class LanguageSetting final : public QObject
{
    Q_OBJECT
public:
    enum LanguageIndex { English = 0, Portuguese = 1, Italian = 2, Chinese = 3, Spanish = 4 };
    static constexpr int Count = 5;

    static LanguageSetting &instance();

    int &language() { return m_index; }
    QString languageCode() const;
    void setLanguage(int index);
    void loadLanguage(int index);
    QTranslator *translator() const { return m_translator; }
    // Qt's own texts (standard buttons, dialogs), loaded beside ours for the same language.
    QTranslator *qtTranslator() const { return m_qtTranslator; }

    static QString codeOf(int index);
    // The language's name in that language ("Español"); empty outside the five.
    static QString nativeName(int index);
    static int indexOf(const QString &code);
    static QString translationFile(int index);
    static QString qtTranslationFile(int index);

    // Reads the language from the settings again (tests change settings between cases).
    void reload();

private:
    LanguageSetting();
    QTranslator *replaced(QTranslator *old, const QString &file);

    int m_index = English;
    QTranslator *m_translator;
    QTranslator *m_qtTranslator;
};
