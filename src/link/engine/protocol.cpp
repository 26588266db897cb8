/*
 * Computes the gauge percentages and picks the two addresses a finished read asks for again.
 */
#include "protocol.h"

#include <cmath>

namespace vesk::protocol {

namespace {

int progress(int i, int divisor)
{
    // nearbyint rounds halves to even in the default rounding mode.
    return int(std::nearbyint(double(i) / divisor * 100.0));
}

} // namespace

int readProgress(int i)
{
    return progress(i, ReadCount - 1);
}

int programProgress(int i)
{
    return progress(i, ProgramCount - 1);
}

ConfirmAddresses confirmAddresses(std::span<const quint8> asked, const ConfigImage::Bytes &answers)
{
    const quint8 last = asked.back();
    // Answers 1, 4, 4 to addresses 126, 127, 10 give {10, 126}: 127 is passed over, as it holds
    // the same 4.
    for (auto earlier = asked.rbegin() + 1; earlier != asked.rend(); ++earlier) {
        if (answers[*earlier] != answers[last])
            return {last, *earlier};
    }
    // All answers are equal; fewer than two addresses would wrap this index.
    return {last, asked[asked.size() - 2]};
}

ConfirmAddresses confirmAddresses(const ConfigImage::Bytes &read)
{
    return confirmAddresses(AllAddresses, read);
}

} // namespace vesk::protocol
