#pragma once

#include "rt1format.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include <optional>

namespace vesk::rt1 {

// The bytes of a file: Windows-1252, CR LF after every line (the last one
// included), no byte-order mark. Empty when the lines would not read back as
// they are: a character outside the code page, a CR, LF or NUL inside a line,
// or a first line whose bytes look like a byte-order mark.
std::optional<QByteArray> encode(const QStringList &lines);

// Whether the bytes given to decode() are a whole file or only its start.
enum class Extent { WholeFile, StartOfFile };

// The first lines of a file, at most LinesRead of them; fewer when the file
// has fewer (a missing line reads as empty text). A byte-order mark selects
// UTF-16 LE, UTF-16 BE or UTF-8, looked for in that order; without one the
// text is Windows-1252. CR LF, LF and CR each end a line. Of only the start
// of a file, the text after its last line end is dropped and LinesRead
// complete lines must be there. A line read that holds NUL or what does not
// decode makes the file no text file.
FileResult<QStringList> decode(QByteArrayView bytes, Extent extent = Extent::WholeFile);

} // namespace vesk::rt1
