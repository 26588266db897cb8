// set's value on any text: what set takes, show then prints in words that
// set takes as written and that store the very same bytes, whether they go
// into the file set started from or into the one it wrote.

#include "cli/fieldforms.h"
#include "fuzzcheck.h"
#include "model/configdocument.h"
#include "model/fieldtable.h"

#include <cstddef>
#include <cstdint>

using namespace vesk;
using namespace vesk::cli;

namespace {

// The settings set takes, in the order of the table.
const QList<const Field *> &settable()
{
    static const QList<const Field *> fields = [] {
        QList<const Field *> found;
        for (const Field &field : fieldTable())
            if (field.editor != Editor::None)
                found.append(&field);
        return found;
    }();
    return fields;
}

// The image after set took text for field in a file holding image; nothing
// when set refuses the text.
std::optional<ConfigImage> stored(const ConfigImage &image, const Field &field, const QString &text,
                                  Taken *taken = nullptr)
{
    ConfigDocument document;
    document.replace(image);
    const Taken outcome = takeValue(document, field, text);
    if (taken)
        *taken = outcome;
    if (outcome == Taken::Refused)
        return std::nullopt;
    return document.image();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The setting, the file's relay bytes (their unit bits choose how a
    // relay timer's amount reads) and its mode byte, then the value as
    // UTF-8, as a command line passes it.
    constexpr size_t Head = 4;
    if (size < Head)
        return 0;
    const Field &field = *settable()[data[0] % settable().size()];
    ConfigDocument defaults;
    ConfigImage file = defaults.image();
    file.set(offset::Relay1, data[1]);
    file.set(offset::Relay2, data[2]);
    file.set(offset::Mode, data[3]);
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data + Head), qsizetype(size - Head));

    Taken taken = Taken::Refused;
    const std::optional<ConfigImage> written = stored(file, field, text, &taken);
    if (!written)
        return 0;
    const QString words = field.words(*written);
    // A count stored as 0 without a warning was written as a 0, never as
    // digits that did not convert.
    if (field.editor == Editor::Number && taken == Taken::AsWritten && field.value(*written) == 0)
        FUZZ_CHECK(text.contains(u'0'));

    Taken again = Taken::Refused;
    const std::optional<ConfigImage> fromWords = stored(file, field, words, &again);
    FUZZ_CHECK(fromWords && again == Taken::AsWritten);
    FUZZ_CHECK(*fromWords == *written);
    const std::optional<ConfigImage> rewritten = stored(*written, field, words);
    FUZZ_CHECK(rewritten && *rewritten == *written);
    return 0;
}
