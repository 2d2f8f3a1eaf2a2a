#include "patient/ui/PatientListPanel.h"

#include "patient/ui/PatientListView.h"
#include "widgets/FlowLayout.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Room kept between the title and the link; the link's own room around its text (its style
// sheet's padding, and a pixel a side).
constexpr int kTitleGap = 8;
constexpr int kLinkPadding = 2 * 8 + 2;
} // namespace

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
    heading()->installEventFilter(this);
    connect(m_newAbove, &QPushButton::clicked, list, &PatientListView::scrollToNewest);
    connect(list, &PatientListView::newAboveChanged, this, &PatientListPanel::fitNewAbove);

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
    fitNewAbove();
}

bool PatientListPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == heading() && event->type() == QEvent::Resize && m_newAbove->isVisible())
        fitNewAbove();
    return PatientPanel::eventFilter(watched, event);
}

void PatientListPanel::fitNewAbove()
{
    const int count = m_list->newAbove();
    m_newAbove->setVisible(count > 0);
    if (count <= 0) {
        heading()->setContentsMargins(0, 0, 0, 0);
        return;
    }
    // In the page's words, as the heading is.
    const QString text =
        QCoreApplication::translate("PatientInfoWidget", "上方有 %n 个新样本", nullptr, count);
    const QString tip = QCoreApplication::translate("PatientInfoWidget", "显示最新的样本");
    m_newAbove->ensurePolished();
    const QFontMetrics metrics(m_newAbove->font());
    const int title = QFontMetrics(heading()->font()).horizontalAdvance(heading()->text());
    // The title stays centred in what the link leaves it.
    const int room = std::max(0, heading()->width() - title - kTitleGap);
    const int width = std::min(metrics.horizontalAdvance(text) + kLinkPadding, room);
    const int textRoom = std::max(0, width - kLinkPadding);
    const QString shown = metrics.horizontalAdvance(text) <= textRoom
        ? text
        : metrics.elidedText(text, Qt::ElideRight, textRoom);
    m_newAbove->setText(shown);
    m_newAbove->setToolTip(shown == text ? tip : text + QStringLiteral("\n") + tip);
    // Placed by hand: a layout of the heading's would keep to the margin the title leaves.
    m_newAbove->setGeometry(heading()->width() - width, 0, width, heading()->height());
    heading()->setContentsMargins(0, 0, width, 0);
}
