/*
 * Reads the hospital's name and logo once, then draws the same head on any page it is given. An
 * empty data set yields an empty name and no logo, and the title is still drawn.
 */
#include "report/ReportHospitalHead.h"

#include "database/TableNames.h"
#include "report/HospitalLogo.h"
#include "report/ReportDataSet.h"
#include "report/ReportPage.h"

ReportHospitalHead::ReportHospitalHead(const ReportDataSet &hospital)
    : m_name(hospital.text(0, HospitalTable::Hospital_Name).trimmed())
{
    const QString logoPath = hospital.text(0, HospitalTable::Logo_Path).trimmed();
    if (!logoPath.isEmpty())
        m_logo = HospitalLogo::read(logoPath);
}

qreal ReportHospitalHead::draw(ReportPage &page, qreal left, qreal top, qreal width,
                               const QString &title, qreal nameSize, qreal titleSize) const
{
    // Line heights follow the font sizes: 20 and 15 points give 32 and 24, so the logo box is 70.4
    // by 56 and the returned height is 58.
    const qreal nameHeight = nameSize * 1.6;
    const qreal titleHeight = titleSize * 1.6;
    if (!m_logo.isNull())
        page.addImage(QRectF(left, top, nameHeight * 2.2, nameHeight + titleHeight), m_logo);
    page.addText(QRectF(left, top, width, nameHeight), m_name,
                 ReportTextStyle::of(nameSize, true, Qt::AlignCenter));
    page.addText(QRectF(left, top + nameHeight, width, titleHeight), title,
                 ReportTextStyle::of(titleSize, true, Qt::AlignCenter));
    return nameHeight + titleHeight + 2;
}
