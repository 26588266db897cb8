#pragma once

#include "files/rt1format.h"

#include <QTest>

namespace vesk::rt1 {

// A switch without default, so that a new kind warns here until it is named.
inline const char *kindName(FileError::Kind kind)
{
    using Kind = FileError::Kind;
    switch (kind) {
    case Kind::None:
        return "None";
    case Kind::Unreadable:
        return "Unreadable";
    case Kind::TooLong:
        return "TooLong";
    case Kind::NotText:
        return "NotText";
    case Kind::BadLine:
        return "BadLine";
    case Kind::PortName:
        return "PortName";
    }
    return "unknown kind";
}

// Lets QCOMPARE print a load error.
inline char *toString(const FileError &error)
{
    return QTest::toString(QByteArray(kindName(error.kind)) + " at line " +
                           QByteArray::number(error.line));
}

} // namespace vesk::rt1
