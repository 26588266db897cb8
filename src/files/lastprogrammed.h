#pragma once

#include "history.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace vesk {

// When the history last saw each image programmed: the time of the newest
// "Programmiert" event whose image has the same fingerprint; none when it
// never did. Only the events of the images' own addresses are read, newest
// first, each file once.
QList<std::optional<QDateTime>> lastProgrammed(const History &history,
                                               const QList<ConfigImage> &images);

} // namespace vesk
