// The .rt1 decoder and parser on any bytes: no crash, no error without a
// reason, and whatever they take in can be saved so that it loads the same.

#include "buildfile.h"
#include "fuzzcheck.h"
#include "rt1codec.h"
#include "rt1parser.h"

#include <cstddef>
#include <cstdint>

using namespace vesk;
using namespace vesk::rt1;

namespace {

// Random bytes rarely make 128 valid lines. An even first byte puts the input
// behind 120 to 128 valid byte lines, so that the port line, the last byte
// lines and the save of what was loaded get their share of the runs.
QByteArray fileFrom(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (data[0] & 1)
        return input;
    QByteArray bytes;
    const int validLines = 120 + (data[0] >> 1) % 9;
    for (int i = 0; i < validLines; ++i)
        bytes += QByteArray::number(i * 37 % 256) + "\r\n";
    return bytes + input;
}

void checkLines(const QStringList &lines)
{
    FUZZ_CHECK(lines.size() <= LinesRead);
    // What encodes reads back as it was.
    if (const std::optional<QByteArray> encoded = encode(lines)) {
        const FileResult<QStringList> again = decode(*encoded);
        FUZZ_CHECK(again && *again == lines);
    }
}

void checkContent(const FileResult<FileContent> &content)
{
    if (!content) {
        const FileError error = content.error();
        FUZZ_CHECK(error.kind == FileError::Kind::BadLine);
        FUZZ_CHECK(error.line >= 1 && error.line <= ByteLines);
        return;
    }
    // A load followed by a save writes a file that loads the same, unless
    // the port name has characters the file's code page lacks.
    const std::optional<QByteArray> saved =
        encode(BuildFile(content->image, content->portName, "0.0"));
    if (!saved)
        return;
    const FileResult<QStringList> lines = decode(*saved);
    FUZZ_CHECK(lines && lines->size() == LinesRead);
    const FileResult<FileContent> reloaded = parse(*lines);
    FUZZ_CHECK(reloaded && *reloaded == *content);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray file = fileFrom(data, size);
    for (const Extent extent : {Extent::WholeFile, Extent::StartOfFile}) {
        const FileResult<QStringList> lines = decode(file, extent);
        if (!lines) {
            const FileError error = lines.error();
            FUZZ_CHECK(error.kind == FileError::Kind::NotText ||
                       error.kind == FileError::Kind::TooLong);
            FUZZ_CHECK(error.kind != FileError::Kind::TooLong || extent == Extent::StartOfFile);
            continue;
        }
        checkLines(*lines);
        checkContent(parse(*lines));
    }
    return 0;
}
