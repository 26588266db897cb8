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
    // Written into one buffer of the final size: a file has some 150 lines.
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const QString &line : lines) {
        if (std::any_of(line.cbegin(), line.cend(),
                        [](QChar c) { return isLineEnd(c) || c == QChar(0); }))
            return std::nullopt;
        if (!cp1252::encodeInto(line, bytes))
            return std::nullopt;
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
    lines.reserve(LinesRead);
    QStringView rest = text;
    while (!rest.isEmpty() && lines.size() < LinesRead) {
        const auto end = std::find_if(rest.begin(), rest.end(), isLineEnd);
        if (end == rest.end()) {
            // The last line of a whole file needs no line end; of the start
            // of a file it may go on beyond what was read.
            if (extent == Extent::WholeFile)
                lines.append(rest.toString());
            break;
        }
        const qsizetype length = end - rest.begin();
        lines.append(rest.first(length).toString());
        const bool crLf = *end == u'\r' && end + 1 != rest.end() && end[1] == u'\n';
        rest = rest.sliced(length + (crLf ? 2 : 1));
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
