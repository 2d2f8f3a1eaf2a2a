/*
 * Drives the hospital settings dialog through its own buttons and checks the three places a choice
 * ends up: the preview pixmap, "logo.png" in the current directory and the lowest-id row of
 * Table_Hospital_ZH. init() gives each test a fresh database, message box catcher and opener; the
 * test then puts its files in place, calls open(), and hands a picture over with upload(), which
 * answers the modal file dialog. Confirmed names are read back both from the table and from the
 * fake opener. One test skips the dialog and asks HospitalLogo::replaceWith() directly.
 */
#include "database/AccessInterface.h"
#include "report/HospitalLogo.h"
#include "settings/ui/HospitalSetDialog.h"

#include "ButtonNamed.h"
#include "../patient/PatientFixture.h"
#include "FakeOpener.h"
#include "FileDialogAnswer.h"
#include "MessageBoxCatcher.h"
#include "ModalAnswer.h"
#include "TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QtTest>

#include <memory>

namespace {

// Writes PNG data whatever the path's suffix. QImage does not create folders, so a caller writing
// into "pictures" makes it first. A failed save returns an empty string, which upload() would take
// as a cancelled dialog.
QString writePicture(const QString &path, int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "PNG") ? path : QString();
}

// An empty array means the file could not be opened. An empty file that opens still gives a
// 32-byte digest, so the two cases stay apart.
QByteArray digestOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}

// A NULL column and an empty one both come back as an empty string, which is why the tests compare
// a cleared path with QString().
QString storedLogoPath()
{
    return PatientFixture::value("SELECT Logo_Path FROM Table_Hospital_ZH ORDER BY id LIMIT 1")
        .toString();
}

} // namespace

// The hospital name and logo: what the preview shows, what the hospital table and
// "./logo.png" hold after each choice, and what a failed choice leaves in place.
class tst_HospitalSetDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pictureIsShownScaled_data();
    void pictureIsShownScaled();
    void textFileNamedPngIsRefused();
    void choosingTheLogoItselfKeepsIt();
    void cancelledChoiceChangesNothing();
    void unreadableSourceKeepsTheOldLogo_data();
    void unreadableSourceKeepsTheOldLogo();
    void deleteClearsLogoAndPath();
    void confirmedNameReachesTheStatusBar_data();
    void confirmedNameReachesTheStatusBar();
    void nameWithoutARowIsRefused();

private:
    HospitalSetDialog *open();
    // Uploads through the dialog, answering its file dialog with `path` (empty: cancel).
    void upload(HospitalSetDialog *dialog, const QString &path);

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<MessageBoxCatcher> m_boxes;
    FakeOpener m_opener;
    QPointer<HospitalSetDialog> m_dialog;
};

void tst_HospitalSetDialog::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    m_boxes = std::make_unique<MessageBoxCatcher>();
    // The test object is the same for the whole run, so the names recorded by the previous test
    // are dropped here.
    m_opener = FakeOpener();
}

void tst_HospitalSetDialog::cleanup()
{
    // The dialog goes first, while the catcher and the database it works with still exist. The
    // QPointer is null when the dialog has already gone, and deleting null does nothing.
    delete m_dialog;
    m_boxes.reset();
    m_db.reset();
}

HospitalSetDialog *tst_HospitalSetDialog::open()
{
    m_dialog = new HospitalSetDialog(&m_opener);
    m_dialog->show();
    return m_dialog;
}

// The answer has to be set up before the click, because the file dialog runs modally inside it. A
// failed check here returns from this helper, not from the calling test.
void tst_HospitalSetDialog::upload(HospitalSetDialog *dialog, const QString &path)
{
    QString caption;
    ModalAnswer<QFileDialog> answer([&](QFileDialog *files) {
        caption = files->windowTitle();
        answerFileDialog(files, path);
    });
    buttonNamed(dialog, "上传")->click();
    QVERIFY(answer.answered());
    QCOMPARE(caption, QString("请选择公司Logo"));
}

void tst_HospitalSetDialog::pictureIsShownScaled_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    // The preview fits the picture into 180 x 60 and keeps its proportions. For 600 x 100 the
    // smaller factor is 180/600 = 0.3, giving 180 x 30; for 100 x 600 it is 60/600 = 0.1, giving
    // 10 x 60.
    QTest::newRow("wide: 180 px wide") << QSize(600, 100) << QSize(180, 30);
    QTest::newRow("tall: 60 px high") << QSize(100, 600) << QSize(10, 60);
}

void tst_HospitalSetDialog::pictureIsShownScaled()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    QDir().mkpath("pictures");
    const QString source =
        writePicture(QDir::current().filePath("pictures/hospital.png"), picture.width(),
                     picture.height(), Qt::darkGreen);
    HospitalSetDialog *dialog = open();
    upload(dialog, source);
    QCOMPARE(m_boxes->count(), 0);
    QCOMPARE(dialog->logoPreview()->pixmap(Qt::ReturnByValue).size(), shown);
    // The size alone would also fit a blank pixmap, so the middle pixel is read too, for the wide
    // picture at (90, 15).
    QCOMPARE(dialog->logoPreview()->pixmap(Qt::ReturnByValue).toImage().pixelColor(shown.width() / 2,
                                                                   shown.height() / 2),
             QColor(Qt::darkGreen));
    // Equal digests mean the file was copied byte for byte: the scaling belongs to the preview and
    // does not reach the stored logo.
    QCOMPARE(digestOf(HospitalLogo::fileName()), digestOf(source));
    QCOMPARE(storedLogoPath(), QDir::currentPath() + "/logo.png");
    // The dialog stays open for the name.
    QVERIFY(dialog->isVisible());
}

void tst_HospitalSetDialog::textFileNamedPngIsRefused()
{
    // An old logo is in place so that its removal can be seen. A file that copies but is no
    // picture leaves no logo at all, unlike a failed copy, which keeps the old one.
    writePicture("logo.png", 60, 20, Qt::red);
    const QString text = m_db->dir().writeFile("pictures/notes.png", "just some text\n");
    HospitalSetDialog *dialog = open();
    upload(dialog, text);
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QString("上传Logo失败"));
    QCOMPARE(m_boxes->last().title, QString("警告"));
    QVERIFY(!QFile::exists("logo.png"));
    QVERIFY(dialog->logoPreview()->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(storedLogoPath(), QString());
}

void tst_HospitalSetDialog::choosingTheLogoItselfKeepsIt()
{
    // Source and target are the same file here, so a replacement that removed the target first
    // would lose the picture. At 300 x 100 both limits give the factor 0.6, hence 180 x 60.
    writePicture("logo.png", 300, 100, Qt::blue);
    const QByteArray before = digestOf("logo.png");
    HospitalSetDialog *dialog = open();
    upload(dialog, QDir::current().filePath("logo.png"));
    QCOMPARE(m_boxes->count(), 0);
    QCOMPARE(digestOf("logo.png"), before);
    QCOMPARE(dialog->logoPreview()->pixmap(Qt::ReturnByValue).size(), QSize(180, 60));
}

void tst_HospitalSetDialog::cancelledChoiceChangesNothing()
{
    writePicture("logo.png", 300, 100, Qt::blue);
    const QByteArray before = digestOf("logo.png");
    // Read before the dialog opens, so the test compares with whatever the row held and does not
    // assume it was empty.
    const QString path = storedLogoPath();
    HospitalSetDialog *dialog = open();
    upload(dialog, QString());
    QCOMPARE(m_boxes->count(), 0);
    QCOMPARE(digestOf("logo.png"), before);
    QCOMPARE(storedLogoPath(), path);
}

void tst_HospitalSetDialog::unreadableSourceKeepsTheOldLogo_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("gone") << "pictures/gone.png";
    QTest::newRow("a folder") << "pictures/folder.png";
}

void tst_HospitalSetDialog::unreadableSourceKeepsTheOldLogo()
{
    QFETCH(QString, source);
    QDir().mkpath("pictures/folder.png");
    writePicture("logo.png", 300, 100, Qt::blue);
    const QByteArray before = digestOf("logo.png");
    QString error;
    QCOMPARE(HospitalLogo::replaceWith(source, &error), HospitalLogo::Outcome::CopyFailed);
    QVERIFY(!error.isEmpty());
    QCOMPARE(digestOf("logo.png"), before);
    // Nothing half-copied is left beside it.
    QCOMPARE(QDir::current().entryList({"logo.png?*"}, QDir::Files | QDir::Hidden),
             QStringList());
}

void tst_HospitalSetDialog::deleteClearsLogoAndPath()
{
    const QString source =
        writePicture(QDir::current().filePath("hospital.png"), 200, 50, Qt::darkGreen);
    HospitalSetDialog *dialog = open();
    upload(dialog, source);
    QVERIFY(QFile::exists("logo.png"));
    buttonNamed(dialog, "删除")->click();
    QVERIFY(!QFile::exists("logo.png"));
    QCOMPARE(storedLogoPath(), QString());
    QVERIFY(dialog->logoPreview()->pixmap(Qt::ReturnByValue).isNull());
    // Again with no logo file: still nothing said.
    buttonNamed(dialog, "删除")->click();
    QCOMPARE(m_boxes->count(), 0);
}

void tst_HospitalSetDialog::confirmedNameReachesTheStatusBar_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("a name, blanks kept") << " 第一人民医院 ";
    QTest::newRow("empty") << "";
}

void tst_HospitalSetDialog::confirmedNameReachesTheStatusBar()
{
    QFETCH(QString, name);
    HospitalSetDialog *dialog = open();
    QSignalSpy accepted(dialog, &QDialog::accepted);
    // Found by type alone, without an object name, so this relies on the name field being the line
    // edit that findChild() meets first.
    dialog->findChild<QLineEdit *>()->setText(name);
    buttonNamed(dialog, "确定")->click();
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(m_opener.hospitalNames, QStringList{name});
    QCOMPARE(PatientFixture::value("SELECT Hospital_Name FROM Table_Hospital_ZH ORDER BY id "
                                   "LIMIT 1")
                 .toString(),
             name);
}

void tst_HospitalSetDialog::nameWithoutARowIsRefused()
{
    QVERIFY(PatientFixture::count("DELETE FROM Table_Hospital_ZH") >= 0);
    // The row was deleted with plain SQL, which the model does not notice; selecting again makes
    // it see the empty table before the dialog opens on it.
    AccessInterface::instance()->hospitalModel()->select();
    HospitalSetDialog *dialog = open();
    QSignalSpy accepted(dialog, &QDialog::accepted);
    dialog->findChild<QLineEdit *>()->setText("第一人民医院");
    buttonNamed(dialog, "确定")->click();
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QString("保存失败"));
    QVERIFY(m_opener.hospitalNames.isEmpty());
}

QTEST_MAIN(tst_HospitalSetDialog)
#include "tst_hospitalsetdialog.moc"
