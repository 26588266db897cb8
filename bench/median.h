#pragma once

#include <algorithm>
#include <vector>

namespace vesk {

// The middle of the figures of several runs, which one slow run does not move.
inline double median(std::vector<double> values)
{
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace vesk
