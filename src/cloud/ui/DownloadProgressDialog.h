#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// The frameless window that shows how far the installer download has come.
class DownloadProgressDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit DownloadProgressDialog(QWidget *parent = nullptr);

    QProgressBar *progressBar() const { return m_bar; }
    QLabel *label() const { return m_label; }

public slots:
    void setProgressBar(qint64 received, qint64 total);
    void retranslate();

private:
    QProgressBar *m_bar;
    QLabel *m_label;
};
