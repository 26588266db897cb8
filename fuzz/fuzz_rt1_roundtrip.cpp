// The .rt1 round trips on any content: lines that encode read back as they
// were, and a loaded image and port name that are saved load the same.

#include "files/buildfile.h"
#include "files/rt1codec.h"
#include "files/rt1parser.h"
#include "fuzzcheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace vesk;
using namespace vesk::rt1;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input(data, qsizetype(size));

    // Whatever decodes and encodes decodes to the same lines again.
    if (const FileResult<QStringList> lines = decode(input, Extent::StartOfFile)) {
        if (const std::optional<QByteArray> encoded = encode(*lines)) {
            const FileResult<QStringList> again = decode(*encoded);
            FUZZ_CHECK(again && *again == *lines);
        }
    }

    // The first 128 bytes are an image, the rest a port name as UTF-8. Their
    // saved file loads the same; a name that no save can write no load takes.
    if (size < size_t(ByteLines))
        return 0;
    FileContent content;
    for (int i = 0; i < ByteLines; ++i)
        content.image.set(i, data[i]);
    // One line of text, as a file line is: no line break, no NUL.
    const QByteArrayView name = input.sliced(ByteLines);
    const auto lineEnd = std::find_if(name.begin(), name.end(),
                                      [](char c) { return c == '\n' || c == '\r' || c == 0; });
    content.portName = QString::fromUtf8(name.first(lineEnd - name.begin()));
    const QStringList built = BuildFile(content.image, content.portName, QStringLiteral("0.0"));
    const std::optional<QByteArray> saved = encode(built);
    if (!saved) {
        // No save can write the name, so no load may take it.
        const FileResult<FileContent> parsed = parse(built);
        FUZZ_CHECK(!parsed && parsed.error().kind == FileError::Kind::PortName);
        return 0;
    }
    const FileResult<QStringList> lines = decode(*saved);
    FUZZ_CHECK(lines && lines->size() == LinesRead);
    const FileResult<FileContent> reloaded = parse(*lines);
    FUZZ_CHECK(reloaded && *reloaded == content);
    return 0;
}
