#pragma once

#include <QImage>
#include <QString>

class ReportDataSet;
class ReportPage;

// The head of every result report page: the hospital's logo at the left, its name and the
// report's title centred below each other. Read once from the "ADOQuery_Hospital" data set.
class ReportHospitalHead final
{
public:
    explicit ReportHospitalHead(const ReportDataSet &hospital);

    // Draws the head at `top` across `width` from `left` and answers its height (with the
    // small gap under the title).
    qreal draw(ReportPage &page, qreal left, qreal top, qreal width, const QString &title,
               qreal nameSize, qreal titleSize) const;

private:
    QString m_name;
    QImage m_logo;
};
