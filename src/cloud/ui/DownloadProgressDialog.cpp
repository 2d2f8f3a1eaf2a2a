#include "cloud/ui/DownloadProgressDialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <limits>

DownloadProgressDialog::DownloadProgressDialog(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint)
    , m_bar(new QProgressBar)
    , m_label(new QLabel)
{
    m_bar->setValue(0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    retranslate();
}

void DownloadProgressDialog::setProgressBar(qint64 received, qint64 total)
{
    // An unknown size (-1) leaves the bar as it is.
    if (total <= 0)
        return;
    // The bar counts in int: very large files are shown in KiB so the values never wrap.
    int shift = 0;
    while ((total >> shift) > std::numeric_limits<int>::max())
        shift += 10;
    m_bar->setMaximum(int(total >> shift));
    m_bar->setValue(int(qBound<qint64>(0, received, total) >> shift));
}

void DownloadProgressDialog::retranslate()
{
    m_label->setText(tr("下载中"));
}
