#pragma once

#include "widgets/ElidingLabel.h"

#include <QPointer>

class KeptCableResults;

// The main window's status-line note of the cable results the database refused and that wait
// to be stored: how many and which (check time, patient), and why, until every one of them is
// stored. Cut off with "…" where the line has no room; the tooltip holds the whole list. The
// text follows the program's language.
class KeptResultsLabel final : public ElidingLabel
{
    Q_OBJECT
public:
    // Follows `kept`, by default the program's (KeptCableResults::current()).
    explicit KeptResultsLabel(KeptCableResults *kept = nullptr, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();

    QPointer<KeptCableResults> m_kept;
};
