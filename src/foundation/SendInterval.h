#pragma once

#include <QString>

// The minutes between a sample's sending and its check, as the send-time dialog edits them.
// The spin box shows 0 to 99; a stored value outside that range is shown clamped and written
// back only when the operator picks another value.
class SendInterval final
{
public:
    static constexpr int Minimum = 0;
    static constexpr int Maximum = 99;
    static constexpr int Default = 30;
    // The largest stored value that is taken: its seconds still fit the 32-bit times the
    // send time is worked out in.
    static constexpr int LargestStored = 0x7fffffff / 60;

    explicit SendInterval(int stored) : m_stored(stored), m_value(stored) {}

    // A stored text as minutes: a whole number from 0 to LargestStored. False (and `minutes`
    // untouched) for anything else: "abc", "NaN", "1e308", "12.5", "-5", "99999999999".
    static bool parse(const QString &stored, int *minutes);

    int shown() const;
    void edit(int minutes) { m_value = minutes; }
    // Whether the operator chose a value other than the one stored: only then is it written.
    bool edited() const { return m_value != m_stored; }
    int toStore() const { return m_value; }

private:
    int m_stored;
    int m_value;
};
