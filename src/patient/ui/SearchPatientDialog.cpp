/*
 * Collects search terms in a grid and turns them into a filter on the shared patient list model.
 * The constructor builds the widgets, then retranslate() fills the captions and the lists, reading
 * sexes and test names through AccessInterface, which must be usable by then. A click on the query
 * button runs search(), which reads the widgets through criteria(), has PatientSearchFilter build
 * the filter, sets it on the model and accepts the dialog.
 */
#include "patient/ui/SearchPatientDialog.h"

#include "database/AccessInterface.h"
#include "database/PatientListModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/SqlText.h"
#include "database/TableNames.h"
#include "links/PatientWords.h"
#include "widgets/SqlLineEdit.h"
#include "widgets/DayButton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlTableModel>

namespace {

// The QtInfoMsg threshold leaves this category's debug output off by default, which keeps the
// filter text of search() out of the log.
Q_LOGGING_CATEGORY(lcSearch, "vexaline.patient.search", QtInfoMsg)

// The captions of the grid, row by row.
const char *const kCaptions[] = {
    QT_TRANSLATE_NOOP("SearchPatientDialog", "检测日期"),
    QT_TRANSLATE_NOOP("SearchPatientDialog", "至"),
    QT_TRANSLATE_NOOP("SearchPatientDialog", "姓名"),
    QT_TRANSLATE_NOOP("SearchPatientDialog", "病历号"),
    QT_TRANSLATE_NOOP("SearchPatientDialog", "性别"),
    QT_TRANSLATE_NOOP("SearchPatientDialog", "年龄"),
    QT_TRANSLATE_NOOP("SearchPatientDialog", "设备编号"),
    QT_TRANSLATE_NOOP("SearchPatientDialog", "项目名称"),
    QT_TRANSLATE_NOOP("SearchPatientDialog", "结果范围"),
    QT_TRANSLATE_NOOP("SearchPatientDialog", "至"),
};

QComboBox *makeList(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setView(new QListView(box));
    return box;
}

QLineEdit *makeBound(QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setPlaceholderText(QStringLiteral("0.0"));
    field->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("100|([0-9]{0,5}[\\.]{0,1}[0-9]{1,2})")), field));
    return field;
}

} // namespace

SearchPatientDialog::SearchPatientDialog(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    buildLayout();
    retranslate();
}

void SearchPatientDialog::buildLayout()
{
    // The labels follow the order of kCaptions, and the rows below pick them by index: m_labels[6]
    // is the device caption beside m_deviceBox. A caption added or moved there needs the same
    // change here.
    for (int i = 0; i < int(sizeof kCaptions / sizeof *kCaptions); ++i)
        m_labels << new QLabel(this);
    m_testBox = makeList(this);
    m_resultFrom = makeBound(this);
    m_resultTo = makeBound(this);
    m_queryButton = new QPushButton(this);
    m_queryButton->setObjectName(QStringLiteral("ButtonAreaObject"));
    m_nameEdit = new SqlLineEdit(this);
    m_patientIdEdit = new SqlLineEdit(this);
    m_ageEdit = new SqlLineEdit(this);
    m_sexBox = makeList(this);
    m_deviceBox = makeList(this);
    m_fromButton = DayButton::create(this);
    m_toButton = DayButton::create(this);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setSpacing(16);
    const QList<QWidget *> rows[] = {
        {m_labels[0], m_fromButton, m_labels[1], m_toButton},
        {m_labels[2], m_nameEdit, m_labels[3], m_patientIdEdit},
        {m_labels[4], m_sexBox, m_labels[5], m_ageEdit},
        {m_labels[6], m_deviceBox, m_labels[7], m_testBox},
        {m_labels[8], m_resultFrom, m_labels[9], m_resultTo},
    };
    int row = 0;
    for (const QList<QWidget *> &widgets : rows) {
        for (int column = 0; column < widgets.size(); ++column)
            grid->addWidget(widgets.at(column), row, column);
        ++row;
    }
    // The empty label fills grid row 5 as a spacer, so the button lands in row 6, under the last
    // column.
    grid->addWidget(new QLabel(this), row++, 3);
    grid->addWidget(m_queryButton, row, 3);

    connect(m_queryButton, &QPushButton::clicked, this,
            &SearchPatientDialog::search);
    for (QPushButton *button : {m_fromButton, m_toButton})
        connect(button, &QPushButton::clicked, this, &SearchPatientDialog::pickDate);
}

// Refills the three lists from scratch, so their choices fall back to "all"; typed texts and
// chosen days stay.
void SearchPatientDialog::retranslate()
{
    setWindowTitle(tr("结果查询"));
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setText(tr(kCaptions[i]));
    m_queryButton->setText(tr("查询"));
    const QString all = tr("全部");

    AccessInterface *db = AccessInterface::instance();
    m_sexBox->clear();
    m_sexBox->addItem(all);
    QSqlTableModel *sexes = db->patientSexModel();
    // The model is shared, so a filter left on it would hide entries here.
    sexes->setFilter(QString());
    sexes->select();
    // A QSqlTableModel may load its rows in batches, and rowCount() counts just those loaded;
    // without this loop a long dictionary could be cut short.
    while (sexes->canFetchMore())
        sexes->fetchMore();
    for (int row = 0; row < sexes->rowCount(); ++row)
        m_sexBox->addItem(sexes->index(row, DictionaryTable::EntryColumn).data().toString());
    m_sexBox->setCurrentIndex(0);

    m_deviceBox->clear();
    m_deviceBox->addItem(all);
    m_deviceBox->addItems(PatientSearchFilter::machines());

    m_testBox->clear();
    m_testBox->addItem(all);
    m_testBox->addItems(db->testNameMap().keys());
}

void SearchPatientDialog::pickDate()
{
    // Both day buttons share this slot and sender() tells which was clicked, so it relies on being
    // called through their signal.
    DayButton::pick(qobject_cast<QPushButton *>(sender()));
}

QString SearchPatientDialog::chosen(const QComboBox *box)
{
    // The first entry is "all", whatever language it is shown in.
    return box->currentIndex() > 0 ? box->currentText() : QString();
}

PatientSearchFilter::Criteria SearchPatientDialog::criteria() const
{
    PatientSearchFilter::Criteria c;
    // A period that ends before it begins finds nothing.
    c.days = DayRange::of(DayButton::dayOf(m_fromButton), DayButton::dayOf(m_toButton));
    c.machineId = chosen(m_deviceBox);
    c.name = m_nameEdit->text();
    c.patientId = m_patientIdEdit->text();
    // A row keeps the sex word of the language it was stored in.
    const QString sex = chosen(m_sexBox);
    if (!sex.isEmpty())
        c.sexWords = PatientWords::spellingsOfSex(sex);
    c.age = m_ageEdit->text();
    c.testName = chosen(m_testBox);
    // An empty bound counts as 0.
    c.resultFrom = m_resultFrom->text().toDouble();
    // With the first field blank and 5.5 in the second, the criteria carry 0 to 5.5.
    c.resultTo = m_resultTo->text().toDouble();
    return c;
}

void SearchPatientDialog::search()
{
    const QString filter = PatientSearchFilter::filter(criteria());
    // Names and IDs are patient data: only with this category switched on.
    qCDebug(lcSearch).noquote() << "patient search filter:" << filter;

    // The page's list shows what was found; every listed sample starts unticked.
    AccessInterface *db = AccessInterface::instance();
    PatientListModel *patients = db->patientListModel();
    patients->clearTicks();
    patients->setFilter(filter);
    // The same condition as kNoTests in PatientTestView: the tests of the sample shown before must
    // not stay beside the new list.
    db->patientTestModel()->setFilter(SqlText::equals(PatientTestTable::Patient_UID, QString()));
    db->patientTestModel()->select();
    // Comes last because the accepted signal closes the hub that opened this dialog; the models
    // are set by then.
    accept();
}
