/*
 * Lists differing settings in words and forces an image's system bytes.
 */
#include "imagecompare.h"

namespace vesk {

QList<Difference> compareImages(const ConfigImage &left, const ConfigImage &right)
{
    QList<Difference> differences;
    for (const Field &f : fieldTable()) {
        // Keeps the address of f, so f must stay a reference into the table.
        if (f.compared && f.offset < offset::SoftwareMajor && f.differs(left, right))
            differences.append({&f, f.words(left), f.words(right)});
    }
    return differences;
}

ConfigImage asProgrammed(ConfigImage image)
{
    image.forceSystemParameters();
    return image;
}

} // namespace vesk
