/*
 * Lets the operator pick two days and turns them into a request for stored results. The chosen
 * days live only as the text of the two day buttons, which start at today and are handed to the
 * date picker. On confirmation the texts are parsed back into dates, the dialog closes, and one
 * request goes out by cable, LAN or cloud. The patient list is then filtered to the period and a
 * notice names the days.
 */
#include "cloud/ui/SyncDataDialog.h"

#include "cloud/CloudWorkers.h"
#include "cloud/MongoDBClient.h"
#include "cloud/SyncPeriod.h"
#include "cloud/ui/SyncRequests.h"
#include "database/AccessInterface.h"
#include "database/PatientListModel.h"
#include "foundation/Clock.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LogCategories.h"
#include "foundation/StatusNotice.h"
#include "widgets/SelectDateDialog.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlTableModel>
#include <QVBoxLayout>

namespace {
// Writes the button texts and parses them back, so the picker must leave a text of this same form
// on the button; any other text parses to an invalid date.
const QString kDayFormat = QStringLiteral("yyyy/MM/dd");

QPushButton *makeDayButton(QWidget *parent)
{
    auto *button = new QPushButton(Clock::now().date().toString(kDayFormat), parent);
    button->setObjectName(QStringLiteral("OtherDateTimeBtn"));
    button->setMinimumWidth(100);
    return button;
}
} // namespace

SyncDataDialog::SyncDataDialog(const QString &deviceNo, SyncRequests *requests,
                               QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_fromLabel(new QLabel(this))
    , m_toLabel(new QLabel(this))
    , m_fromButton(makeDayButton(this))
    , m_toButton(makeDayButton(this))
    , m_okButton(new QPushButton(this))
    , m_cancelButton(new QPushButton(this))
    , m_deviceNo(deviceNo)
    , m_requests(requests)
{
    // The dialog must therefore be created with new, and a pointer kept by the caller dangles
    // after closing. The `requests` object is not owned and must outlive the dialog.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(m_fromButton, &QPushButton::clicked, this, &SyncDataDialog::pickDate);
    connect(m_toButton, &QPushButton::clicked, this, &SyncDataDialog::pickDate);
    m_okButton->setObjectName(QStringLiteral("ButtonAreaObject"));
    m_cancelButton->setObjectName(QStringLiteral("ButtonAreaObject"));
    connect(m_okButton, &QPushButton::clicked, this, &SyncDataDialog::requestSync);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::close);

    auto *first = new QVBoxLayout;
    first->addWidget(m_fromLabel);
    first->addSpacing(8);
    first->addWidget(m_fromButton);
    auto *last = new QVBoxLayout;
    last->addWidget(m_toLabel);
    last->addSpacing(8);
    last->addWidget(m_toButton);
    auto *days = new QHBoxLayout;
    days->addLayout(first);
    days->addSpacing(16);
    days->addLayout(last);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_okButton);
    buttons->addSpacing(16);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addLayout(days);
    layout->addSpacing(16);
    layout->addLayout(buttons);
    retranslate();
}

// The day buttons are left out because their texts are the chosen dates, not captions.
void SyncDataDialog::retranslate()
{
    m_fromLabel->setText(tr("从"));
    m_toLabel->setText(tr("至"));
    m_okButton->setText(tr("确定"));
    m_cancelButton->setText(tr("取消"));
    setWindowTitle(tr("同步"));
}

void SyncDataDialog::pickDate()
{
    // One slot serves both buttons, and the sender tells which was clicked. Called directly,
    // without a signal, it has no sender and does nothing.
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    // Global coordinates of the button's lower left corner, so that the picker can be placed by
    // the button it serves.
    const QPoint corner = button->mapToGlobal(button->rect().bottomLeft());
    // The picker belongs to the main window, as every page's does.
    SelectDateDialog picker(corner, button, false,
                            parentWidget() ? parentWidget()->window() : this);
    picker.exec();
}

void SyncDataDialog::requestSync()
{
    // Read before close(): the dialog deletes itself once the event loop gets to it.
    SyncPeriod period(QDate::fromString(m_fromButton->text(), kDayFormat),
                      QDate::fromString(m_toButton->text(), kDayFormat));
    const QDateTime firstDay = QDate::fromString(m_fromButton->text(), kDayFormat).startOfDay();
    // This is midnight at the beginning of the last day, not its end: 2024/05/03 gives 2024/05/03
    // 00:00. The LAN request receives it in that form.
    const QDateTime lastDay = QDate::fromString(m_toButton->text(), kDayFormat).startOfDay();
    close();
    // Without a host no request is sent, but the list is still filtered and the notice still
    // shown.
    if (m_requests) {
        switch (m_requests->connectionKind()) {
        case ConnectionKind::Cable:
            m_requests->sendSerialSyncRequest(period.serialRequest());
            break;
        case ConnectionKind::Lan:
            m_requests->sendLanSyncRequest(firstDay, lastDay);
            break;
        case ConnectionKind::Wireless:
            // Must come before the cloud filter is built, since it can change the period. The
            // patient filter below uses the same period object and so follows the change. The
            // restore time is an atomic, read once here.
            if (period.raiseTo(quint32(GlobalVariable::gs_restoretime.loadAcquire())))
                qCDebug(lcCloud) << "fromtimestamp < GlobalVariable::gs_restoretime";
            CloudWorkers::queryResults(period.cloudFilter(m_deviceNo));
            break;
        }
    }
    // The page's list shows the period, so that the results sent again show as they arrive.
    AccessInterface::instance()->patientListModel()->setFilter(period.patientFilter());
    // Names the days as picked, even if the period was raised above. Passing both texts to one
    // arg() call fills the two places in a single pass.
    StatusNotice::tell(tr("已请求 %1 至 %2 的结果")
                           .arg(firstDay.date().toString(kDayFormat),
                                lastDay.date().toString(kDayFormat)));
}
