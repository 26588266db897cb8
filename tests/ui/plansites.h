/*
 * Writes a three-site plan as real files into a test's folder and returns their paths in site
 * order, ending the test program if a file cannot be saved.
 */
#pragma once

#include "files/buildfile.h"
#include "files/rt1io.h"
#include "model/configimage.h"
#include "plan/chain.h"

#include <QStringList>
#include <QtGlobal>

#include <functional>

namespace vesk {

using SiteChange = std::function<void(int site, ConfigImage &image)>;

// site-01.rt1 to site-03.rt1: a chain of three from the factory defaults,
// addresses 1,2,3 / 2,3,4 / 3,4,5, each image then changed by `change`.
inline QStringList writeSites(const QString &folder, const SiteChange &change = {})
{
    const QStringList paths = plan::chainPaths(folder, 3);
    const QList<plan::ChainAddresses> chain = *plan::chainAddresses(3, 1);
    for (int k = 0; k < 3; ++k) {
        ConfigImage image;
        image.setdefaults();
        image.set(offset::SourceAddress, chain[k].source);
        image.set(offset::OwnAddress, chain[k].own);
        image.set(offset::TargetAddress, chain[k].target);
        // Runs after the addresses are set, so a change can override them. Sites count from 1:
        // site 1 is paths[0].
        if (change)
            change(k + 1, image);
        if (!rt1::save(paths[k], rt1::BuildFile(image, QStringLiteral("COM1"), "0.0")))
            qFatal("the test's plan could not be written");
    }
    return paths;
}

} // namespace vesk
