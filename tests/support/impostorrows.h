#pragma once

// The rows of a test's table over the lines that are no device: the column
// "line", one row for each kind.
#include "ptyline.h"

#include <QTest>

Q_DECLARE_METATYPE(vesk::ImpostorLine::Kind)

inline void addImpostorRows()
{
    using Kind = vesk::ImpostorLine::Kind;
    QTest::addColumn<Kind>("line");
    QTest::newRow("echo") << Kind::Echo;
    QTest::newRow("talks on its own") << Kind::Talks;
    QTest::newRow("noise") << Kind::Noise;
    QTest::newRow("answers out of step") << Kind::OutOfStep;
}
