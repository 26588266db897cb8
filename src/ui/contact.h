#pragma once

#include <QStringView>

namespace vesk {

// The maker's contact data: shown in the help window's contact block, and
// the web address also on the main window's homepage panel.
struct Contact
{
    QStringView company;
    QStringView street; // and house number
    QStringView town;   // postcode and town
    QStringView phone;
    QStringView fax;
    QStringView email;
    QStringView web; // without a scheme; the link handlers add "http://"
};

inline constexpr Contact makerContact{
    u"Musterfirma Funktechnik GmbH",
    u"Musterstraße 1",
    u"12345 Musterstadt",
    u"01234 5678-0",
    u"01234 5678-99",
    u"info@example.com",
    u"www.example.com",
};

} // namespace vesk
