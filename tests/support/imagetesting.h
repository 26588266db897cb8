#pragma once

#include "model/configimage.h"

#include <QByteArray>
#include <QTest>

namespace vesk {

// The bytes in which two images differ, as a failing check prints them:
// "byte 12 is 5, expected 7; ...". Empty when they are equal.
inline QByteArray imageDifferences(const ConfigImage::Bytes &actual,
                                   const ConfigImage::Bytes &expected)
{
    constexpr int Listed = 16; // enough to see the pattern of a shifted image
    QByteArray text;
    int count = 0;
    for (int n = 0; n < ConfigImage::Size; ++n) {
        if (actual[n] == expected[n])
            continue;
        if (++count <= Listed) {
            text += (text.isEmpty() ? "" : "; ") + QByteArray("byte ") + QByteArray::number(n) +
                    " is " + QByteArray::number(actual[n]) + ", expected " +
                    QByteArray::number(expected[n]);
        }
    }
    if (count > Listed)
        text += "; " + QByteArray::number(count - Listed) + " more bytes differ";
    return text;
}

inline QByteArray imageDifferences(const ConfigImage &actual, const ConfigImage &expected)
{
    return imageDifferences(actual.EDATA, expected.EDATA);
}

} // namespace vesk

// QCOMPARE for whole images (or their bytes): a failure names the bytes that
// differ, where QCOMPARE could only say that the images do.
#define COMPARE_IMAGES(actual, expected)                                                           \
    do {                                                                                           \
        const QByteArray imageDifferences_ = vesk::imageDifferences((actual), (expected));         \
        QVERIFY2(imageDifferences_.isEmpty(), imageDifferences_.constData());                      \
    } while (false)
