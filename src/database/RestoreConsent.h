#pragma once

// Whether the operator's Yes to a restore still stands when it is given. The restore question
// names how many samples will not be in the restored data, and results go on arriving while
// it stands: it is counted again while it stands and shows the number as it grows, and a Yes
// holds for the number shown only. When more would go by the moment it comes (a result stored
// since the last count), the question is asked again with the true number; either way it says
// how many came while it stood.
class RestoreConsent final
{
public:
    enum class Next { AskAgain, Restore, Keep };

    // `gone`: the samples that go, as the first question names them.
    explicit RestoreConsent(int gone);

    // The number the standing question names.
    int told() const { return m_told; }
    // How many more go than the first question named: results stored while it stood.
    int arrivedMeanwhile() const { return m_told - m_first; }
    // The number shown is not the first one: the question says why.
    bool hasGrown() const { return m_told != m_first; }

    // Counted again while the question stands: true when more go now than it shows, which it
    // then shows.
    bool counted(int goneNow);
    // The operator answered; `goneNow` is how many go at that moment.
    Next answer(bool yes, int goneNow);

private:
    int m_first;
    int m_told;
};
