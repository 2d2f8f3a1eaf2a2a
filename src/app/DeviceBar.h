#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;

// The analyzers' labels at the right end of the main tool bar. They stand in one row while it
// has room for them; otherwise in two rows of half height, so that with four LAN analyzers on
// a 1366x768 screen every id stays whole in sight instead of going behind the tool bar's
// extension or over the page.
class DeviceBar final : public QWidget
{
    Q_OBJECT
public:
    explicit DeviceBar(QWidget *parent = nullptr);

    // Takes `label` over and puts it after the others; its width stays as set, its height
    // follows the row. `separator` draws a tool-bar separator after it.
    void addLabel(QLabel *label, bool separator);
    // Takes `label` off the bar and deletes it later.
    void removeLabel(QLabel *label);
    QList<QLabel *> labels() const;
    bool hasSeparatorAfter(const QLabel *label) const;
    // Lays the labels out again after one of them changed its width.
    void refit();
    // Rows the labels take at the present width: 1 or 2 (0 without labels).
    int rows() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int kFullHeight = 50;
    static constexpr int kRowGap = 2;
    struct Entry {
        QPointer<QLabel> label;
        bool separator = false;
    };
    // The width a label takes with what follows it (the spacing and its separator).
    int extent(const Entry &entry) const;
    int rowWidth(int first, int count) const;
    int widthFor(int rows) const;
    int rowsFor(int width) const;
    void arrange();

    QList<Entry> m_entries;
    QList<QRect> m_separators;
};
