#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Windows-1252, the ANSI code page of the PCs the files come from. Written
// out as a table rather than asked of the platform, because Qt finds this
// code page only through ICU, which not every Qt build has.
namespace vesk::cp1252 {

// Every byte decodes; the five bytes that the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 controls of the same number,
// as Windows decodes them.
QString decode(QByteArrayView bytes);

// Empty when a character has no byte in the code page.
std::optional<QByteArray> encode(QStringView text);
// Appends the bytes of text to bytes; false when a character has no byte in
// the code page, and bytes then holds an unfinished part of them.
bool encodeInto(QStringView text, QByteArray &bytes);

} // namespace vesk::cp1252
