/*
 * Builds the legend as one column: the star's meaning, the entry for added tests, then a wrapping
 * row of three colour entries, each a painted square beside its text. The constructor makes the
 * labels, fonts and layouts but leaves the texts empty. retranslate() fills them, so it has to run
 * once before the legend can be read and again after a language change.
 */
#include "patient/ui/PatientTestLegend.h"

#include "foundation/LanguageSetting.h"
#include "widgets/FlowLayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

PatientTestLegend::PatientTestLegend(QWidget *parent)
    : QWidget(parent)
{
    m_starText = new QLabel(this);
    m_lowSquare = new QLabel(this);
    m_highSquare = new QLabel(this);
    m_noValueSquare = new QLabel(this);
    m_addedSquare = new QLabel(this);
    m_lowText = new QLabel(this);
    m_highText = new QLabel(this);
    m_noValueText = new QLabel(this);
    m_addedText = new QLabel(this);
    // The size chosen when the page is built, whatever language comes later.
    const int points = LanguageSetting::instance().language() == LanguageSetting::Italian ? 8 : 10;
    for (QLabel *label : {m_starText, m_lowText, m_highText, m_noValueText, m_addedText}) {
        QFont font = label->font();
        font.setPointSize(points);
        label->setFont(font);
    }
    // The longest legend lines wrap rather than widen the results column.
    m_starText->setWordWrap(true);
    m_addedText->setWordWrap(true);
    // The colours the test list paints (PatientTestDisplayModel).
    const QList<QPair<QLabel *, const char *>> squares = {
        {m_lowSquare, "background-color: rgb(192, 192, 255);"},
        {m_highSquare, "background-color: rgb(255, 148, 150);"},
        {m_noValueSquare, "background-color: rgb(0, 255, 0);"},
        {m_addedSquare, "background-color: rgb(254, 246, 99);"},
    };
    // The squares hold no text that would give them a size, so it is fixed at 22 by 22 pixels;
    // layouts can then neither collapse nor stretch them.
    for (const auto &square : squares) {
        square.first->setStyleSheet(QLatin1String(square.second));
        square.first->setFixedSize(22, 22);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_starText);
    layout->addSpacing(8);
    layout->addWidget(entry(m_addedSquare, m_addedText));
    layout->addSpacing(8);
    // The colour entries stand side by side where their texts fit, else under each other.
    auto *colourRow = new FlowLayout;
    for (const auto &colour : {qMakePair(m_lowSquare, m_lowText),
                               qMakePair(m_highSquare, m_highText),
                               qMakePair(m_noValueSquare, m_noValueText)})
        colourRow->addWidget(entry(colour.first, colour.second));
    layout->addLayout(colourRow);
}

QWidget *PatientTestLegend::entry(QLabel *square, QLabel *text)
{
    // Adding the two labels to this widget's layout also makes them its children, so a square and
    // its text are placed and wrapped as one item.
    auto *entry = new QWidget(this);
    auto *layout = new QHBoxLayout(entry);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(square);
    // The text takes the spare width, which the wrapping line for added tests needs.
    layout->addWidget(text, 1);
    return entry;
}

void PatientTestLegend::retranslate()
{
    m_starText->setText(tr("\"*\"表示该项目超出试剂线性范围"));
    m_lowText->setText(tr("低于参考范围下限"));
    m_highText->setText(tr("高于参考范围上限"));
    m_noValueText->setText(tr("未出值"));
    m_addedText->setText(tr("增加其他设备检验的项目"));
}
