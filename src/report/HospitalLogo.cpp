/*
 * Checks, decodes and stores the one logo picture. replaceWith() and read() share readPicture(),
 * which judges the byte count, then the header, then the pixel count, and decodes only what
 * passes. replaceWith() then leaves the stored file alone, copies the chosen bytes or encodes a
 * new PNG through writeLogo(). The logo is named relative to the working folder, so storing,
 * reading and removing meet in one file only while that folder stays the same.
 */
#include "report/HospitalLogo.h"

#include "foundation/LogCategories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

#include <sys/stat.h>

namespace {

using Outcome = HospitalLogo::Outcome;

// Compares device and inode instead of the names, so another spelling of the path, a symbolic link
// or a hard link to the logo counts as the logo. A file that is missing fails stat() and gives
// false, which lets a first logo be stored.
bool sameFile(const QString &a, const QString &b)
{
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0
           && ::stat(QFile::encodeName(b).constData(), &second) == 0
           && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The result of one reading. `failure` stays Replaced exactly when `image` holds a picture, and
// callers test either of the two.
struct Picture {
    QImage image;
    bool keepBytes = false; // a PNG that fits as it is: store the file itself
    Outcome failure = Outcome::Replaced;
    QString error;
};

// Reads the picture, checking its size from the file's header before anything is decoded,
// and scales it while reading where it is larger than a report prints it.
Picture readPicture(QFile &file)
{
    Picture picture;
    if (QFileInfo(file.fileName()).isDir() || !file.open(QIODevice::ReadOnly)) {
        picture.failure = Outcome::CopyFailed;
        picture.error = file.errorString();
        return picture;
    }
    if (file.size() > HospitalLogo::MaxFileBytes) {
        picture.failure = Outcome::TooLarge;
        picture.error = QStringLiteral("%1 bytes").arg(file.size());
        return picture;
    }
    QImageReader reader(&file);
    const QSize size = reader.canRead() ? reader.size() : QSize();
    // An invalid size counts as empty too, so a format that cannot tell its size is refused here
    // instead of being decoded without the pixel check.
    if (size.isEmpty()) {
        picture.failure = Outcome::Unreadable;
        picture.error = reader.canRead() ? QStringLiteral("no size in its header")
                                         : reader.errorString();
        return picture;
    }
    // Multiplied in 64 bits: 50000 x 50000 would overflow an int. 8000 x 5000 is exactly the limit
    // and passes.
    if (qint64(size.width()) * size.height() > HospitalLogo::MaxPixels) {
        picture.failure = Outcome::TooLarge;
        picture.error = QStringLiteral("%1 x %2 pixels").arg(size.width()).arg(size.height());
        return picture;
    }
    const QSize box(HospitalLogo::StoredSide, HospitalLogo::StoredSide);
    // The picture only ever shrinks: 3000 x 1500 becomes 1000 x 500, while 400 x 200 stays. A
    // strip of 5000 x 2 would scale to a height of 0, so each side is held at 1 pixel or more.
    QSize target = size;
    if (size.width() > box.width() || size.height() > box.height())
        target = size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    if (target != size)
        reader.setScaledSize(target);
    picture.keepBytes = target == size && reader.format() == "png"
                        && file.size() <= HospitalLogo::KeptFileBytes;
    // Decoded even when the bytes are to be kept, so that a PNG with a good header and broken data
    // can fail here, before the logo is touched.
    picture.image = reader.read();
    if (picture.image.isNull()) {
        picture.failure = Outcome::Unreadable;
        picture.error = reader.errorString();
        picture.keepBytes = false;
    }
    return picture;
}

bool writeLogo(QFile &source, const Picture &picture, QString *error)
{
    QByteArray bytes;
    if (picture.keepBytes) {
        // The reader has moved the position in the file, which is still open from readPicture();
        // without the seek only the rest would be copied.
        if (!source.seek(0)) {
            *error = source.errorString();
            return false;
        }
        bytes = source.readAll();
        if (bytes.size() != source.size()) {
            *error = source.errorString();
            return false;
        }
    }
    QSaveFile out(HospitalLogo::fileName());
    if (!out.open(QIODevice::WriteOnly)) {
        *error = out.errorString();
        return false;
    }
    const bool written = picture.keepBytes ? out.write(bytes) == bytes.size()
                                           : picture.image.save(&out, "PNG");
    // commit() runs only after a full write, since it is the step that puts the new file in the
    // old one's place.
    if (!written || !out.commit()) {
        *error = out.errorString().isEmpty() ? QStringLiteral("the picture was not written")
                                             : out.errorString();
        out.cancelWriting();
        return false;
    }
    return true;
}

} // namespace

QString HospitalLogo::fileName()
{
    return QStringLiteral("./logo.png");
}

QString HospitalLogo::storedPath()
{
    return QDir::currentPath() + QStringLiteral("/logo.png");
}

HospitalLogo::Outcome HospitalLogo::replaceWith(const QString &chosen, QString *error)
{
    QFile source(chosen);
    // `source` is kept open past this call because writeLogo() may read its bytes again.
    const Picture picture = readPicture(source);
    const QString name = QFileInfo(chosen).fileName();
    if (picture.failure != Outcome::Replaced) {
        *error = picture.error;
        qCWarning(lcReport).noquote() << "logo: not replaced by" << name << ":" << *error;
        return picture.failure;
    }
    // The logo chosen again stays as it is, unless it is larger than it should be.
    if (picture.keepBytes && sameFile(chosen, fileName()))
        return Outcome::Unchanged;
    if (!writeLogo(source, picture, error)) {
        qCWarning(lcReport).noquote() << "logo: not replaced by" << name << ":" << *error;
        return Outcome::CopyFailed;
    }
    if (!picture.keepBytes) {
        qCInfo(lcReport).noquote() << "logo:" << name << "stored as a PNG of"
                                   << picture.image.width() << "x" << picture.image.height();
    }
    return Outcome::Replaced;
}

QImage HospitalLogo::read(const QString &path, Outcome *outcome, QString *error)
{
    QFile file(path);
    const Picture picture = readPicture(file);
    // A missing logo is not logged, though the caller still gets CopyFailed. On success `outcome`
    // is Replaced, even though nothing was stored.
    if (picture.image.isNull() && QFileInfo::exists(path)) {
        qCWarning(lcReport).noquote() << "logo:" << QFileInfo(path).fileName()
                                      << "not shown:" << picture.error;
    }
    if (outcome)
        *outcome = picture.failure;
    if (error)
        *error = picture.error;
    return picture.image;
}

bool HospitalLogo::remove()
{
    QFile::remove(storedPath());
    // Judged by what is there afterwards, so removing a logo that never existed succeeds too.
    return !QFileInfo::exists(storedPath());
}
