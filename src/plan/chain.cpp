#include "chain.h"

#include "files/buildfile.h"
#include "model/configdocument.h"
#include "model/fieldtable.h"

namespace vesk::plan {

std::optional<QList<ChainAddresses>> chainAddresses(int count, int first)
{
    if (count < 0 || first < 0 || chainTop(count, first) > 255)
        return std::nullopt;
    QList<ChainAddresses> chain;
    for (int k = 0; k < count; ++k)
        chain.append({first + k, first + k + 1, first + k + 2});
    return chain;
}

QStringList chainFile(const rt1::FileContent &templateFile, const ChainAddresses &addresses)
{
    ConfigDocument document;
    document.replace(templateFile.image);
    // In the order of the window's address fields.
    const std::pair<QStringView, int> typed[] = {{u"Adr_self", addresses.own},
                                                 {u"Adr_fremd1", addresses.target},
                                                 {u"AdrRx", addresses.source}};
    for (const auto &[control, value] : typed)
        document.commit(*fieldOfControl(control), QString::number(value));
    const ConfigImage &image = document.image();
    return rt1::BuildFile(image, templateFile.portName, image.firmwareText());
}

} // namespace vesk::plan
