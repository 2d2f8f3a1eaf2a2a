/*
 * Builds the search form and turns its state into QcRunSearch::Criteria on demand: the buttons
 * hold the days and the boxes the device and lot, so no copy can go stale. The query button runs
 * search(), which reads the criteria, finds the runs and shows them modally. Both day buttons
 * share pickDate(), which tells them apart by the sender.
 */
#include "qc/ui/SearchQCDialog.h"

#include "database/AccessInterface.h"
#include "database/QcTestSqlTableModel.h"
#include "qc/ui/ResultQCDialog.h"
#include "widgets/DayButton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>

namespace {

// The "all" entry has to stay at index 0, because criteria() recognises it by that place and not
// by its text; the box must not be sorted.
QComboBox *makeList(const QString &all, const QStringList &values, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setView(new QListView(box));
    box->addItem(all);
    box->addItems(values);
    return box;
}

} // namespace

SearchQCDialog::SearchQCDialog(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("质控查询"));

    m_deviceLabel = new QLabel(tr("设备编号"), this);
    m_lotLabel = new QLabel(tr("质控批号"), this);
    m_deviceBox = makeList(tr("全部"), QcRunSearch::machines(), this);
    m_lotBox = makeList(tr("全部"), QcRunSearch::lots(), this);
    m_startLabel = new QLabel(tr("开始时间"), this);
    m_endLabel = new QLabel(tr("结束时间"), this);
    m_fromButton = DayButton::create(this);
    m_toButton = DayButton::create(this);
    m_queryButton = new QPushButton(tr("查 询"), this);
    m_queryButton->setObjectName(QStringLiteral("ButtonAreaObject"));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setSpacing(16);
    grid->addWidget(m_startLabel, 0, 0);
    grid->addWidget(m_fromButton, 0, 1);
    grid->addWidget(m_endLabel, 0, 2);
    grid->addWidget(m_toButton, 0, 3);
    grid->addWidget(m_deviceLabel, 1, 0);
    grid->addWidget(m_deviceBox, 1, 1);
    grid->addWidget(m_lotLabel, 1, 2);
    grid->addWidget(m_lotBox, 1, 3);
    grid->addWidget(new QLabel(this), 2, 3);
    grid->addWidget(m_queryButton, 3, 3);

    for (QPushButton *button : {m_fromButton, m_toButton}) {
        button->setMinimumWidth(140);
        connect(button, &QPushButton::clicked, this, &SearchQCDialog::pickDate);
    }
    connect(m_queryButton, &QPushButton::clicked, this, &SearchQCDialog::search);
}

QcRunSearch::Criteria SearchQCDialog::criteria() const
{
    QcRunSearch::Criteria c;
    c.days = DayRange::of(DayButton::dayOf(m_fromButton), DayButton::dayOf(m_toButton));
    // The first entry of each list is "all", whatever language it is shown in.
    c.machineId = m_deviceBox->currentIndex() > 0 ? m_deviceBox->currentText() : QString();
    // A null string stands for no restriction: index 0 gives a null lot, index 2 the text of the
    // second value.
    c.lot = m_lotBox->currentIndex() > 0 ? m_lotBox->currentText() : QString();
    return c;
}

void SearchQCDialog::pickDate()
{
    // sender() is set only while a signal runs the slot, so a direct call would hand over a null
    // button.
    DayButton::pick(qobject_cast<QPushButton *>(sender()));
}

void SearchQCDialog::search()
{
    // An empty result opens the list as well.
    const QList<QcRunKey> runs =
        QcRunSearch::find(AccessInterface::instance()->qcResultModel(), criteria());
    {
        // The inner scope destroys the list before accept() ends this window, its parent.
        ResultQCDialog list(QcRunSearch::keyTexts(runs), this);
        list.exec();
    }
    accept();
}
