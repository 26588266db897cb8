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

ConfirmAddresses confirmAddresses(const ConfigImage::Bytes &read)
{
    constexpr int last = ReadCount - 1;
    for (int i = last - 1; i >= 0; --i) {
        if (read[i] != read[last])
            return {quint8(last), quint8(i)};
    }
    return {quint8(last), quint8(last - 1)};
}

} // namespace vesk::protocol
