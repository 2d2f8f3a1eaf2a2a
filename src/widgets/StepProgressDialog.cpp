/*
 * Builds a label, a progress bar and a button into one box. Callers push text and progress in, and
 * a rejection of the visible box comes back out as cancelled().
 */
#include "widgets/StepProgressDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

StepProgressDialog::StepProgressDialog(QWidget *parent)
    : QDialog(parent)
    , m_text(new QLabel(this))
    , m_bar(new QProgressBar(this))
    , m_cancel(new QPushButton(tr("取消"), this))
{
    setWindowModality(Qt::WindowModal);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_text->setWordWrap(true);
    m_text->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    // Minimum and maximum both 0 give Qt's busy display until setProgress() brings a real total.
    m_bar->setRange(0, 0);
    m_bar->setTextVisible(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addLayout(buttons);
    connect(m_cancel, &QPushButton::clicked, this, &StepProgressDialog::reject);
}

void StepProgressDialog::setText(const QString &text)
{
    m_text->setText(text);
}

QString StepProgressDialog::text() const
{
    return m_text->text();
}

void StepProgressDialog::setProgress(int done, int total)
{
    m_bar->setRange(0, std::max(0, total));
    // QProgressBar ignores a value outside its range, hence the clamp: 12 of 10 shows 10.
    m_bar->setValue(total > 0 ? std::clamp(done, 0, total) : 0);
}

int StepProgressDialog::value() const
{
    return m_bar->value();
}

int StepProgressDialog::maximum() const
{
    return m_bar->maximum();
}

void StepProgressDialog::showOver()
{
    show();
    raise();
}

void StepProgressDialog::reject()
{
    // Read before QDialog::reject() hides the box: rejecting a box that is already hidden emits
    // nothing.
    const bool shown = isVisible();
    QDialog::reject();
    if (shown)
        emit cancelled();
}
