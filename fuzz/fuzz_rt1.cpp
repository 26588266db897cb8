// The .rt1 decoder and parser on any bytes: no crash, no error without a
// reason, and every error names a line where one belongs. The round trips of
// what they take in are fuzz_rt1_roundtrip's; apart they run many times faster.

#include "files/rt1codec.h"
#include "files/rt1parser.h"
#include "fuzzcheck.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace vesk;
using namespace vesk::rt1;

namespace {

// Random bytes rarely make 128 valid lines. An even first byte puts the input
// behind 120 to 128 valid byte lines, so that the port line and the last byte
// lines get their share of the runs.
QByteArray fileFrom(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (data[0] & 1)
        return input;
    // Made once: the runs are short, and building these lines took a share.
    static const std::vector<QByteArray> prefixes = [] {
        std::vector<QByteArray> made;
        QByteArray bytes;
        for (int i = 0; i < ByteLines; ++i) {
            bytes += QByteArray::number(i * 37 % 256) + "\r\n";
            if (i + 1 >= 120)
                made.push_back(bytes);
        }
        return made;
    }();
    return prefixes[(data[0] >> 1) % prefixes.size()] + input;
}

void checkContent(const FileResult<FileContent> &content)
{
    if (content)
        return;
    const FileError error = content.error();
    FUZZ_CHECK(
        (error.kind == FileError::Kind::BadLine && error.line >= 1 && error.line <= ByteLines) ||
        (error.kind == FileError::Kind::PortName && error.line == PortLine));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray file = fileFrom(data, size);
    // The second bit chooses how much of a file the input stands for.
    const Extent extent = data[0] & 2 ? Extent::StartOfFile : Extent::WholeFile;
    const FileResult<QStringList> lines = decode(file, extent);
    if (!lines) {
        const FileError error = lines.error();
        FUZZ_CHECK(error.kind == FileError::Kind::NotText ||
                   error.kind == FileError::Kind::TooLong);
        FUZZ_CHECK(error.kind != FileError::Kind::TooLong || extent == Extent::StartOfFile);
        return 0;
    }
    FUZZ_CHECK(lines->size() <= LinesRead);
    checkContent(parse(*lines));
    return 0;
}
