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

} // namespace vesk::protocol
