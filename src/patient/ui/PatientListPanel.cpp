#include "patient/ui/PatientListPanel.h"

#include "patient/ui/PatientListView.h"
#include "widgets/FlowLayout.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PatientListPanel::PatientListPanel(PatientListView *list, const QList<QWidget *> &buttons,
                                   QWidget *parent)
    : PatientPanel(QT_TRANSLATE_NOOP("PatientInfoWidget", "病历信息"), list, parent)
    , m_list(list)
{
    // On the heading's right end, so that its coming and going moves nothing on the page.
    m_newAbove = new QPushButton(heading());
    m_newAbove->setObjectName(QStringLiteral("NewSamplesAbove"));
    m_newAbove->setFlat(true);
    m_newAbove->setCursor(Qt::PointingHandCursor);
    m_newAbove->setFocusPolicy(Qt::NoFocus);
    m_newAbove->setStyleSheet(QStringLiteral(
        "QPushButton { color: rgb(255, 230, 120); font-size: 12px; border: none; "
        "text-decoration: underline; padding: 0px 8px; background: transparent; }"));
    m_newAbove->hide();
    auto *row = new QHBoxLayout(heading());
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(m_newAbove);
    connect(m_newAbove, &QPushButton::clicked, list, &PatientListView::scrollToNewest);
    connect(list, &PatientListView::newAboveChanged, this, &PatientListPanel::showNewAbove);

    column()->addStretch(1);
    // Where the buttons' texts do not fit side by side they take a second row.
    auto *buttonRow = new FlowLayout;
    for (QWidget *button : buttons)
        buttonRow->addWidget(button);
    column()->addLayout(buttonRow, 1);
}

void PatientListPanel::retranslate()
{
    PatientPanel::retranslate();
    showNewAbove(m_list->newAbove());
}

void PatientListPanel::showNewAbove(int count)
{
    // In the page's words, as the heading is.
    m_newAbove->setText(
        QCoreApplication::translate("PatientInfoWidget", "上方有 %n 个新样本", nullptr, count));
    m_newAbove->setToolTip(QCoreApplication::translate("PatientInfoWidget", "显示最新的样本"));
    m_newAbove->setVisible(count > 0);
}
