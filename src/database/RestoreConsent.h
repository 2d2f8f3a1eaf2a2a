#pragma once

// Whether the operator's Yes to a restore still stands when it is given. The restore question
// names how many samples will not be in the restored data, and results go on arriving while
// it stands: a Yes holds for the number it was given only. When more would go by the time it
// comes, the question is asked again with the true number, saying how many came meanwhile.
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
    bool isAskedAgain() const { return m_told != m_first; }

    // The operator answered; `goneNow` is how many go at that moment.
    Next answer(bool yes, int goneNow);

private:
    int m_first;
    int m_told;
};
