#pragma once

#include <QString>
#include <QStringList>

// The tests of a panel kind that printed reports leave out, as the settings file keeps them:
// each test name followed by "@" ("CK-MB@TG@"), in the order they were left out; the empty
// text leaves nothing out. Names are compared whole and case-sensitively, so leaving out
// "CK-MB" never leaves out "CK".
class PrintItemList final
{
public:
    PrintItemList() = default;
    explicit PrintItemList(const QString &stored);

    QString text() const;
    QStringList names() const { return m_names; }
    bool isLeftOut(const QString &test) const { return m_names.contains(test); }

    // Unticked: the test goes to the end of the list unless it is already in it.
    void leaveOut(const QString &test);
    // Ticked: every entry of the test goes; the others keep their order.
    void print(const QString &test);

private:
    QStringList m_names;
};
