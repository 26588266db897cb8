/*
 * Fills an image with the factory values and writes its firmware version as text.
 */
#include "configimage.h"

namespace vesk {

void ConfigImage::setdefaults()
{
    // Bytes not set below, the version bytes among them, end as 0.
    EDATA.fill(0);
    set(offset::LinkOptions, linkbit::TransmitSelf | linkbit::AckRequired);
    set(offset::SourceAddress, 1);
    set(offset::OwnAddress, 1);
    set(offset::TargetAddress, 1);
    setU16(offset::ReportInterval, 5);
    set(offset::HfTimeout, 100);
    set(offset::RepeatTime, 100);
    set(offset::RepeatCount, 10);
    // Low byte first: 1200 = 4 * 256 + 176 puts 176 in byte 69 and 4 in byte 70.
    setU16(offset::TimeoutBC, 1200);
    setU16(offset::TimeoutAB, 16);
    set(offset::Mode, 0);
}

QString ConfigImage::firmwareText() const
{
    return QStringLiteral("%1.%2").arg(at(offset::FirmwareMajor)).arg(at(offset::FirmwareMinor));
}

} // namespace vesk
