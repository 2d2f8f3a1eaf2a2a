#pragma once

#include <QLayout>
#include <QList>

// Lays its items out in rows, left to right, starting a new row where the next item would
// not fit; each row is spread over the whole width. A row of buttons whose texts do not fit
// side by side (long translations, a narrow screen) thus takes two rows instead of cutting
// the texts.
class FlowLayout final : public QLayout
{
public:
    explicit FlowLayout(QWidget *parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the items inside `rect` (or only measures, when `place` is false) and returns
    // the height the rows take.
    int arrange(const QRect &rect, bool place) const;
    QList<QLayoutItem *> shownItems() const;
    // Where each row ends when a row holds at most `perRow` items and `width` pixels.
    QList<int> rowEnds(const QList<QLayoutItem *> &items, int width, int perRow) const;

    QList<QLayoutItem *> m_items;
};
