#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The ANSI code page of the old records and narrow strings: GBK (code page 936).
namespace codepage {

// Characters that GBK cannot hold become '?' and set *lossy.
QByteArray fromUnicode(const QString &text, bool *lossy = nullptr);
// Bytes that are no GBK sequence become '?' and set *invalid. The text ends at
// the first zero byte.
QString toUnicode(QByteArrayView bytes, bool *invalid = nullptr);

} // namespace codepage
