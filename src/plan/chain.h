#pragma once

#include "files/rt1parser.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace vesk::plan {

// The three addresses of one device of a chain.
struct ChainAddresses
{
    int source; // A
    int own;    // B
    int target; // C

    friend bool operator==(const ChainAddresses &, const ChainAddresses &) = default;
};

// The addresses of a chain of count devices: device k (from 0) receives from
// first + k, is reached at first + k + 1 and sends to first + k + 2, so each
// device's target is the next one's own address and its own address the
// next one's source. Nothing when an address would pass 255.
std::optional<QList<ChainAddresses>> chainAddresses(int count, int first);

// The highest address such a chain uses.
constexpr int chainTop(int count, int first)
{
    return first + count + 1;
}

// The file the window saves after loading the template and typing the
// device's three addresses: every other setting and the port line from the
// template.
QStringList chainFile(const rt1::FileContent &templateFile, const ChainAddresses &addresses);

} // namespace vesk::plan
