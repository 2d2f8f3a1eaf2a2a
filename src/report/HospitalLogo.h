#pragma once

#include <QCoreApplication>
#include <QString>

// The picture printed in the report header: one file, "./logo.png", for every language. A new
// picture is copied into a temporary file first and renamed over the old one, so a copy that
// fails leaves the old logo in place.
class HospitalLogo final
{
    Q_DECLARE_TR_FUNCTIONS(HospitalLogo)
public:
    enum class Outcome {
        Unchanged,  // the logo itself was chosen
        Replaced,   // the new picture is the logo
        CopyFailed, // nothing changed
        Unreadable, // the copy was no picture: the logo file is gone
    };

    HospitalLogo() = delete;

    static QString fileName();   // "./logo.png"
    static QString storedPath(); // the working folder followed by "/logo.png"

    static Outcome replaceWith(const QString &chosen, QString *error);
    // True when there is no logo file afterwards.
    static bool remove();
};
