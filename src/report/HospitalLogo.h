#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QString>

// The picture printed in the report header: one file, "./logo.png", for every language. A
// chosen picture is read whole before anything is written; what is stored is a PNG no larger
// than reports print it, written to a temporary file and renamed over the old one, so a
// choice that fails in any way leaves the old logo in place.
class HospitalLogo final
{
    Q_DECLARE_TR_FUNCTIONS(HospitalLogo)
public:
    enum class Outcome {
        Unchanged,  // the logo itself was chosen, and it is stored as it should be
        Replaced,   // the new picture is the logo
        CopyFailed, // the chosen file could not be read, or the logo not written: nothing changed
        Unreadable, // the chosen file is no picture that can be read: nothing changed
        TooLarge,   // the picture is too large to be read safely: nothing changed
    };

    // The widest box a report gives the logo is 60 pt; at the 1200 dpi of the PDF that is
    // 1000 pixels. A larger picture is stored scaled down to fit this square.
    static constexpr int StoredSide = 1000;
    // Beyond these a picture is refused before it is decoded: decoding it would hold the
    // window and hundreds of megabytes for a picture printed three centimetres wide.
    static constexpr qint64 MaxPixels = 40'000'000;
    static constexpr qint64 MaxFileBytes = 100 * 1024 * 1024;
    // A PNG that needs no scaling and is at most this large is kept byte for byte.
    static constexpr qint64 KeptFileBytes = 2 * 1024 * 1024;

    HospitalLogo() = delete;

    static QString fileName();   // "./logo.png"
    static QString storedPath(); // the working folder followed by "/logo.png"

    static Outcome replaceWith(const QString &chosen, QString *error);
    // True when there is no logo file afterwards.
    static bool remove();

    // A picture as the logo is shown and printed: scaled on reading to fit a square of
    // StoredSide. Null when it cannot be, and then `outcome` (CopyFailed, Unreadable or
    // TooLarge) says why; a logo stored by an older version may be any size.
    static QImage read(const QString &path, Outcome *outcome = nullptr,
                       QString *error = nullptr);
};
