#pragma once

#include <QString>

namespace vesk::cli {

// text as lines of at most 80 characters, for a terminal, each indented by
// indent; the first line starts after lead, which is padded to the indent
// or, when longer, stands on a line of its own. Ends with a line break.
QString wrapped(const QString &lead, const QString &text, qsizetype indent);

} // namespace vesk::cli
