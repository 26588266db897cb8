#include "rt1parser.h"

#include "cp1252.h"
#include "model/entry.h"

namespace vesk::rt1 {

FileResult<FileContent> parse(const QStringList &lines)
{
    FileContent content;
    for (int i = 0; i < ByteLines; ++i) {
        // A number entry is corrected exactly when it is no valid byte; a
        // file line is refused instead, since a silently changed archive
        // would be worse than none.
        const Checked byte = checkin(255, lines.value(i));
        if (byte.beep)
            return FileError{FileError::Kind::BadLine, i + 1};
        content.image.set(i, int(byte.value));
    }
    content.portName = lines.value(PortLine - 1);
    // Taken as it stands, the name would make every later save fail.
    if (!cp1252::encode(content.portName))
        return FileError{FileError::Kind::PortName, PortLine};
    return content;
}

} // namespace vesk::rt1
