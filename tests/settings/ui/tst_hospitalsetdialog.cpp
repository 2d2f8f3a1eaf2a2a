/*
 * Drives the hospital settings dialog by clicking its buttons under Qt Test, then checks the
 * preview label, the files in the current folder and the first row of the hospital table. The
 * helpers at the top build pictures as files or raw bytes, down to hand-made PNG chunks for cases
 * an image writer would not produce. A test that needs an existing logo or a changed table
 * prepares it first, because the dialog picks up that state when it opens; open() then creates the
 * dialog and upload() makes the file choice. The database, message box catcher and opener are
 * shared members, renewed before every data row.
 */
#include "database/AccessInterface.h"
#include "report/HospitalLogo.h"
#include "settings/ui/HospitalSetDialog.h"

#include "ButtonNamed.h"
#include "PatientFixture.h"
#include "FakeOpener.h"
#include "FileDialogAnswer.h"
#include "MessageBoxCatcher.h"
#include "ModalAnswer.h"
#include "ScopedHome.h"
#include "TestDatabase.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QtTest>

#include <memory>

namespace {

// Returns the path only when the save worked, so an empty result means no file was written. The
// folder must already exist, since QImage does not create it.
QString writePicture(const QString &path, int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "PNG") ? path : QString();
}

// A file that cannot be opened gives an empty array, which never equals the 32-byte digest of a
// readable one.
QByteArray digestOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}

// Bytes as PNG chunks carry them: length, type, data, CRC-32 of type and data.
QByteArray chunk(const char *type, const QByteArray &data)
{
    QByteArray typed = QByteArray(type) + data;
    // Bitwise CRC-32 in its reflected form: the register starts with all bits set and is inverted
    // at the end, as PNG readers expect. A wrong value would make them reject the chunk for its
    // checksum, not for what the test wants to show.
    quint32 crc = 0xffffffffu;
    for (const char byte : typed) {
        // Without the cast a byte above 0x7f could be sign-extended where char is signed, and
        // would disturb the upper 24 bits of the register.
        crc ^= quint8(byte);
        // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
        // polynomial is mixed in only when the bit shifted out was 1.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xffffffffu;
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    // QDataStream writes big-endian by default, which is the byte order PNG uses. The length
    // counts the data alone, not the type or the CRC.
    stream << quint32(data.size());
    out += typed;
    // Append places the second stream after the bytes just added; a plain WriteOnly stream would
    // start at offset 0 and overwrite the length.
    QDataStream tail(&out, QIODevice::Append);
    tail << crc;
    return out;
}

// A PNG whose header announces `width` by `height` RGBA pixels and whose data is one pixel's:
// any reader that trusts the header before decoding sees the size at once.
QByteArray pngHeaderClaiming(int width, int height)
{
    QByteArray header;
    QDataStream stream(&header, QIODevice::WriteOnly);
    // After the two sizes come bit depth 8, colour type 6 (RGBA), and zeros for compression,
    // filter method and no interlacing: 13 bytes, the fixed length of IHDR.
    stream << quint32(width) << quint32(height) << quint8(8) << quint8(6) << quint8(0)
           << quint8(0) << quint8(0);
    // Five bytes are one row of one pixel: a filter byte and four channels. qCompress puts a
    // 4-byte length of its own in front, which PNG does not have, so it is dropped.
    const QByteArray pixel = qCompress(QByteArray(5, '\0')).mid(4); // the zlib stream only
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", pixel)
           + chunk("IEND", QByteArray());
}

QByteArray pngOf(const QImage &image, const char *format = "PNG")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Pseudo-random pixels from a fixed seed: the same picture on every run, yet almost
// incompressible. A PNG of it stays near 3 bytes per pixel, so 300 x 100 takes about 90 KB, and
// half of that file really lacks pixel data.
QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The multiplication is meant to wrap at 32 bits. The upper 24 bits of the result
            // become the colour, under an opaque alpha.
            seed = seed * 1664525u + 1013904223u;
            line[x] = 0xff000000u | (seed >> 8);
        }
    }
    return image;
}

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
    // Qt Test runs init() and cleanup() around every data row, not just once per test function. A
    // slot ending in _data supplies the rows for the slot of the same name without that ending.
    void init();
    void cleanup();
    void pictureIsShownScaled_data();
    void pictureIsShownScaled();
    void pictureThatCannotBeTakenKeepsTheLogo_data();
    void pictureThatCannotBeTakenKeepsTheLogo();
    void pictureIsStoredAsReportsPrintIt_data();
    void pictureIsStoredAsReportsPrintIt();
    void choosingTheLogoItselfKeepsIt();
    void oversizedLogoFromBeforeIsStoredSmallWhenChosenAgain();
    void cancelledChoiceChangesNothing();
    void logoDialogStartsInThePictures_data();
    void logoDialogStartsInThePictures();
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
    QString m_startFolder; // where the last file dialog opened

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<MessageBoxCatcher> m_boxes;
    FakeOpener m_opener;
    // Becomes null by itself when the dialog is destroyed, so cleanup() can delete it whether or
    // not a test opened one.
    QPointer<HospitalSetDialog> m_dialog;
};

void tst_HospitalSetDialog::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    m_boxes = std::make_unique<MessageBoxCatcher>();
    // Assigning a fresh opener drops the hospital names recorded by the previous row.
    m_opener = FakeOpener();
}

void tst_HospitalSetDialog::cleanup()
{
    // The dialog goes first, while the message box catcher and the database it was used with still
    // exist.
    delete m_dialog;
    m_boxes.reset();
    m_db.reset();
}

// Call this after logo.png and the table are in their starting state. The fixture keeps ownership:
// cleanup() deletes the dialog, callers must not.
HospitalSetDialog *tst_HospitalSetDialog::open()
{
    m_dialog = new HospitalSetDialog(&m_opener);
    m_dialog->show();
    return m_dialog;
}

void tst_HospitalSetDialog::upload(HospitalSetDialog *dialog, const QString &path)
{
    QString caption;
    // Must exist before the click, because the file dialog opens and is answered while click() is
    // still running.
    ModalAnswer<QFileDialog> answer([&](QFileDialog *files) {
        caption = files->windowTitle();
        // Read before answering, since the answer ends the file dialog. A cancelled choice
        // therefore records its start folder too.
        m_startFolder = files->directory().absolutePath();
        answerFileDialog(files, path);
    });
    buttonNamed(dialog, "上传")->click();
    // A failed check here returns only from this helper; the calling test is marked as failed but
    // carries on with its next line.
    QVERIFY(answer.answered());
    QCOMPARE(caption, QString("请选择公司Logo"));
}

void tst_HospitalSetDialog::pictureIsShownScaled_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    // The preview fits the picture into 180 x 60 and keeps its proportions. 600 x 100 is limited
    // by width: 180 / 600 = 0.3, giving 30 high. 100 x 600 is limited by height: 60 / 600 = 0.1,
    // giving 10 wide.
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
    // One solid colour stays the same under scaling, so the centre pixel can be compared exactly.
    QCOMPARE(dialog->logoPreview()->pixmap(Qt::ReturnByValue).toImage().pixelColor(shown.width() / 2,
                                                                   shown.height() / 2),
             QColor(Qt::darkGreen));
    QCOMPARE(digestOf(HospitalLogo::fileName()), digestOf(source));
    QCOMPARE(storedLogoPath(), QDir::currentPath() + "/logo.png");
    // The dialog stays open for the name.
    QVERIFY(dialog->isVisible());
}

void tst_HospitalSetDialog::pictureThatCannotBeTakenKeepsTheLogo_data()
{
    QTest::addColumn<QByteArray>("content");
    // Values in the rows are written as qint64 because Qt Test requires the exact type of the
    // column.
    QTest::addColumn<qint64>("padTo"); // the file is made this long (sparse); 0: as it is
    QTest::addColumn<QString>("reason");
    const QByteArray picture = pngOf(noise(300, 100));
    QTest::newRow("text named .png") << QByteArray("just some text\n") << qint64(0)
                                     << "所选文件不是可以读取的图片。";
    // The cut leaves the signature and header whole, so the size can still be read; only decoding
    // the pixels shows the damage.
    QTest::newRow("a PNG cut off halfway") << picture.left(picture.size() / 2) << qint64(0)
                                           << "所选文件不是可以读取的图片。";
    QTest::newRow("20000 x 20000: refused from its header")
        << pngHeaderClaiming(20000, 20000) << qint64(0) << "图片太大：最多 40 百万像素、100 MB。";
    // 7000 x 6000 is 42,000,000 pixels.
    QTest::newRow("7000 x 6000: just over 40 megapixels")
        << pngHeaderClaiming(7000, 6000) << qint64(0) << "图片太大：最多 40 百万像素、100 MB。";
    // 60 x 20 is only 1,200 pixels, so nothing but the file length can cause this refusal.
    QTest::newRow("a small picture in a 101 MB file")
        << pngOf(noise(60, 20)) << qint64(101) * 1024 * 1024
        << "图片太大：最多 40 百万像素、100 MB。";
}

void tst_HospitalSetDialog::pictureThatCannotBeTakenKeepsTheLogo()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, padTo);
    QFETCH(QString, reason);
    // The logo in place, stored with its path.
    QVERIFY(!writePicture("logo.png", 300, 100, Qt::red).isEmpty());
    QVERIFY(PatientFixture::count("UPDATE Table_Hospital_ZH SET Logo_Path = ?",
                                  {HospitalLogo::storedPath()})
            >= 0);
    // The UPDATE went straight to the database; the shared model holds the old row until it
    // selects again.
    AccessInterface::instance()->hospitalModel()->select();
    const QByteArray before = digestOf("logo.png");
    const QString chosen = m_db->dir().writeFile("pictures/chosen.png", content);
    if (padTo > 0)
        QVERIFY(QFile::resize(chosen, padTo));
    HospitalSetDialog *dialog = open();
    upload(dialog, chosen);
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().title, QString("警告"));
    QCOMPARE(m_boxes->last().text, QString("上传Logo失败"));
    QCOMPARE(m_boxes->last().informativeText, reason + "\n原有的Logo保持不变。");
    QCOMPARE(digestOf("logo.png"), before);
    QCOMPARE(storedLogoPath(), HospitalLogo::storedPath());
    // The preview still shows the old 300 x 100 logo, scaled by 0.6.
    QCOMPARE(dialog->logoPreview()->pixmap(Qt::ReturnByValue).size(), QSize(180, 60));
    // The pattern needs at least one character after "logo.png", so it finds leftovers beside the
    // logo but not the logo itself.
    QCOMPARE(QDir::current().entryList({"logo.png?*"}, QDir::Files | QDir::Hidden),
             QStringList());
}

void tst_HospitalSetDialog::pictureIsStoredAsReportsPrintIt_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<bool>("asItWas"); // the file itself is the logo, byte for byte
    QTest::newRow("600 x 100 PNG: kept byte for byte")
        << pngOf(noise(600, 100)) << QSize(600, 100) << true;
    // The longer side is brought to 1000: 3000 x 1000 shrinks by 3 to 1000 x 333, and 1000 x 4000
    // below by 4 to 250 x 1000.
    QTest::newRow("3000 x 1000: scaled to 1000 wide")
        << pngOf(noise(3000, 1000)) << QSize(1000, 333) << false;
    QTest::newRow("1000 x 4000: scaled to 1000 high")
        << pngOf(noise(1000, 4000)) << QSize(250, 1000) << false;
    QByteArray padded = pngOf(noise(600, 100));
    // Three megabytes of a private chunk before the end: what a PNG may carry besides pixels.
    padded.insert(padded.size() - 12, chunk("vxPd", QByteArray(3 * 1024 * 1024, 'x')));
    QTest::newRow("600 x 100 in a 3 MB file: stored small")
        << padded << QSize(600, 100) << false;
    QTest::newRow("a JPEG named .png: stored as PNG")
        << pngOf(noise(600, 100), "JPEG") << QSize(600, 100) << false;
}

void tst_HospitalSetDialog::pictureIsStoredAsReportsPrintIt()
{
    QFETCH(QByteArray, content);
    QFETCH(QSize, stored);
    QFETCH(bool, asItWas);
    const QString chosen = m_db->dir().writeFile("pictures/chosen.png", content);
    HospitalSetDialog *dialog = open();
    upload(dialog, chosen);
    QCOMPARE(m_boxes->count(), 0);
    QImageReader logo(HospitalLogo::fileName());
    // The format is recognised from the content, so a JPEG merely copied to this name would fail
    // here.
    QCOMPARE(logo.format(), QByteArray("png"));
    QCOMPARE(logo.size(), stored);
    // Works in both directions: rows marked false must differ from the chosen file. The size limit
    // that follows allows 4 bytes per pixel, 240,000 for 600 x 100, which the 3 MB file would
    // exceed if copied whole.
    QCOMPARE(digestOf(HospitalLogo::fileName()) == digestOf(chosen), asItWas);
    // A stored picture is no larger than its pixels need.
    QVERIFY(QFileInfo(HospitalLogo::fileName()).size()
            <= qMax<qint64>(4 * 1024, qint64(stored.width()) * stored.height() * 4));
    QCOMPARE(storedLogoPath(), HospitalLogo::storedPath());
    QVERIFY(!dialog->logoPreview()->pixmap(Qt::ReturnByValue).isNull());
}

// Source and target are the same file here, so the old logo must not be emptied or removed before
// it has been read.
void tst_HospitalSetDialog::choosingTheLogoItselfKeepsIt()
{
    writePicture("logo.png", 300, 100, Qt::blue);
    const QByteArray before = digestOf("logo.png");
    HospitalSetDialog *dialog = open();
    upload(dialog, QDir::current().filePath("logo.png"));
    QCOMPARE(m_boxes->count(), 0);
    QCOMPARE(digestOf("logo.png"), before);
    QCOMPARE(dialog->logoPreview()->pixmap(Qt::ReturnByValue).size(), QSize(180, 60));
}

void tst_HospitalSetDialog::oversizedLogoFromBeforeIsStoredSmallWhenChosenAgain()
{
    // An older version copied any chosen file whole.
    QVERIFY(noise(3000, 1000).save("logo.png", "PNG"));
    HospitalSetDialog *dialog = open();
    QCOMPARE(dialog->logoPreview()->pixmap(Qt::ReturnByValue).size(), QSize(180, 60));
    upload(dialog, QDir::current().filePath("logo.png"));
    QCOMPARE(m_boxes->count(), 0);
    QCOMPARE(QImageReader("logo.png").size(), QSize(1000, 333));
    QCOMPARE(storedLogoPath(), HospitalLogo::storedPath());
}

void tst_HospitalSetDialog::cancelledChoiceChangesNothing()
{
    writePicture("logo.png", 300, 100, Qt::blue);
    const QByteArray before = digestOf("logo.png");
    const QString path = storedLogoPath();
    HospitalSetDialog *dialog = open();
    upload(dialog, QString());
    QCOMPARE(m_boxes->count(), 0);
    QCOMPARE(digestOf("logo.png"), before);
    QCOMPARE(storedLogoPath(), path);
}

void tst_HospitalSetDialog::logoDialogStartsInThePictures_data()
{
    QTest::addColumn<bool>("pictures"); // whether the home has a Pictures folder
    QTest::newRow("a Pictures folder") << true;
    QTest::newRow("none: home") << false;
}

void tst_HospitalSetDialog::logoDialogStartsInThePictures()
{
    QFETCH(bool, pictures);
    // Has to be in place before the dialog opens, as it decides which home folder the file dialog
    // starts from.
    const ScopedHome home;
    const QString expected = pictures ? home.make("Pictures") : home.path();
    upload(open(), QString());
    QCOMPARE(m_startFolder, QDir(expected).absolutePath());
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
    // Creates a folder with a picture's name, and "pictures" along with it, so the "gone" row
    // fails for the missing file and not for a missing parent.
    QDir().mkpath("pictures/folder.png");
    writePicture("logo.png", 300, 100, Qt::blue);
    const QByteArray before = digestOf("logo.png");
    QString error;
    // Calls the replacement directly, without the dialog, to check the outcome and the error text
    // themselves.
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
    QTest::addColumn<QString>("name");   // typed or pasted
    QTest::addColumn<QString>("stored");
    QTest::newRow("a name, blanks kept") << " 第一人民医院 " << " 第一人民医院 ";
    QTest::newRow("empty") << "" << "";
    // Control characters are removed, not turned into blanks, so the parts of the name join up.
    QTest::newRow("tab and line breaks pasted") << "第一\t人民\r\n医院\n" << "第一人民医院";
    QTest::newRow("NUL, DEL and a C1 control")
        << QString::fromUtf8("第一\0人民\x7f医院\u0085", 22) << "第一人民医院";
    // Each of these characters takes three bytes in UTF-8, so 255 of them are 765 bytes: the limit
    // counts characters, not bytes.
    QTest::newRow("255 characters: all of them")
        << QString(255, QChar(0x533b)) << QString(255, QChar(0x533b));
    QTest::newRow("10,000 characters: the first 255")
        << QString(10000, QChar(0x533b)) << QString(255, QChar(0x533b));
}

void tst_HospitalSetDialog::confirmedNameReachesTheStatusBar()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    HospitalSetDialog *dialog = open();
    QSignalSpy accepted(dialog, &QDialog::accepted);
    dialog->findChild<QLineEdit *>()->setText(name);
    buttonNamed(dialog, "确定")->click();
    QCOMPARE(accepted.count(), 1);
    // Comparing the whole list also proves that the name was passed on exactly once.
    QCOMPARE(m_opener.hospitalNames, QStringList{stored});
    QCOMPARE(PatientFixture::value("SELECT Hospital_Name FROM Table_Hospital_ZH ORDER BY id "
                                   "LIMIT 1")
                 .toString(),
             stored);
}

void tst_HospitalSetDialog::nameWithoutARowIsRefused()
{
    QVERIFY(PatientFixture::count("DELETE FROM Table_Hospital_ZH") >= 0);
    // Makes the model notice that its row is gone; otherwise it would still offer the deleted one
    // for editing.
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

// Supplies main() with the application object that widgets need. The class is declared in a source
// file, so its moc output has to be included below it.
QTEST_MAIN(tst_HospitalSetDialog)
#include "tst_hospitalsetdialog.moc"
