#pragma once

#include <QByteArray>
#include <QString>

// The search code of a dictionary entry: the upper-case initial of the Mandarin reading of
// every GB2312 Chinese character, other bytes passed through as Latin-1 characters. The input
// is the entry in GBK bytes, read up to the first zero byte.
QString pinyinInitials(const QByteArray &gbk);

// The same for a text, converted to GBK first.
QString pinyinInitialsOf(const QString &text);

// The 3008 initials of the level-2 characters in code order ("[" for the radical forms).
QByteArray pinyinLevel2Table();
