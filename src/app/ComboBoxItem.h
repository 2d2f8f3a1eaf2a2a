#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// One row of the log-in history: the device number and a delete mark.
class ComboBoxItem final : public QWidget
{
    Q_OBJECT
public:
    explicit ComboBoxItem(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

signals:
    void itemChosen(QString text);
    void removalRequested(QString text);

public slots:
    void requestRemoval();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *m_label;
    QPushButton *m_deleteButton;
    bool m_pressed = false;
};
