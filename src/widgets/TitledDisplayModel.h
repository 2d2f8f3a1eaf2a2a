#pragma once

#include <QHash>
#include <QIdentityProxyModel>

// How a window shows a shared model's columns: the titles of the columns it names, over the
// model's stored values (the database layer sets no display text). A title is a source text
// of the context "QObject", translated whenever it is asked for; a language change tells the
// views, which then show the new words. A column without a title shows the model's own.
class TitledDisplayModel : public QIdentityProxyModel
{
public:
    using Titles = QHash<int, const char *>;

    explicit TitledDisplayModel(const Titles &titles = {}, QObject *parent = nullptr);

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Titles m_titles;
};
