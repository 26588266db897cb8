#include "rt1codec.h"

#include "cp1252.h"

#include <QStringDecoder>

#include <algorithm>

namespace vesk::rt1 {
namespace {

struct ByteOrderMark
{
    QByteArrayView bytes;
    QStringConverter::Encoding encoding;
};

// Looked for in this order: FF FE would also begin a UTF-32 LE mark, which
// Windows text files do not use.
const ByteOrderMark byteOrderMarks[] = {
    {"\xFF\xFE", QStringConverter::Utf16LE},
    {"\xFE\xFF", QStringConverter::Utf16BE},
    {"\xEF\xBB\xBF", QStringConverter::Utf8},
};

const ByteOrderMark *findByteOrderMark(QByteArrayView bytes)
{
    for (const ByteOrderMark &mark : byteOrderMarks) {
        if (bytes.startsWith(mark.bytes))
            return &mark;
    }
    return nullptr;
}

QString decodeText(QByteArrayView bytes)
{
    const ByteOrderMark *mark = findByteOrderMark(bytes);
    if (!mark)
        return cp1252::decode(bytes);
    // A second mark is kept as a character, and what does not decode, a cut
    // sequence at the end included, becomes U+FFFD.
    QStringDecoder decoder(mark->encoding, QStringConverter::Flag::ConvertInitialBom |
                                               QStringConverter::Flag::Stateless);
    return decoder(bytes.sliced(mark->bytes.size()));
}

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

bool isText(QStringView line)
{
    return !line.contains(QChar(0)) && !line.contains(QChar::ReplacementCharacter) &&
           line.isValidUtf16();
}

} // namespace

std::optional<QByteArray> encode(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        if (std::any_of(line.cbegin(), line.cend(),
                        [](QChar c) { return isLineEnd(c) || c == QChar(0); }))
            return std::nullopt;
        const std::optional<QByteArray> encoded = cp1252::encode(line);
        if (!encoded)
            return std::nullopt;
        bytes += *encoded;
        bytes += "\r\n";
    }
    if (findByteOrderMark(bytes))
        return std::nullopt;
    return bytes;
}

FileResult<QStringList> decode(QByteArrayView bytes, Extent extent)
{
    const QString text = decodeText(bytes);
    QStringList lines;
    qsizetype pos = 0;
    while (pos < text.size() && lines.size() < LinesRead) {
        qsizetype end = pos;
        while (end < text.size() && !isLineEnd(text[end]))
            ++end;
        if (end == text.size()) {
            // The last line of a whole file needs no line end; of the start
            // of a file it may go on beyond what was read.
            if (extent == Extent::WholeFile)
                lines.append(text.sliced(pos));
            break;
        }
        lines.append(text.sliced(pos, end - pos));
        pos = end + 1;
        if (text[end] == u'\r' && pos < text.size() && text[pos] == u'\n')
            ++pos;
    }
    if (extent == Extent::StartOfFile && lines.size() < LinesRead)
        return FileError{FileError::Kind::TooLong};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!isText(lines[i]))
            return FileError{FileError::Kind::NotText, int(i + 1)};
    }
    return lines;
}

} // namespace vesk::rt1
