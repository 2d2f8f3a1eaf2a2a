#pragma once

// The minutes between a sample's sending and its check, as the send-time dialog edits them.
// The spin box shows 0 to 99; a stored value outside that range is shown clamped but written
// back unchanged unless the operator picks another value.
class SendInterval final
{
public:
    static constexpr int Minimum = 0;
    static constexpr int Maximum = 99;

    explicit SendInterval(int stored) : m_value(stored) {}

    int shown() const;
    void edit(int minutes) { m_value = minutes; }
    int toStore() const { return m_value; }

private:
    int m_value;
};
