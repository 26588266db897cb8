#pragma once

#include "files/rt1format.h"

#include <QTest>

namespace vesk::rt1 {

// Lets QCOMPARE print a load error.
inline char *toString(const FileError &error)
{
    static const char *const kinds[] = {"None", "Unreadable", "TooLong", "NotText", "BadLine"};
    return QTest::toString(QByteArray(kinds[int(error.kind)]) + " at line " +
                           QByteArray::number(error.line));
}

} // namespace vesk::rt1
