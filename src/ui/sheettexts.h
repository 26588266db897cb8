#pragma once

#include <QCoreApplication>
#include <QString>

// What "Als PDF drucken…" writes on the status label; the file's name is
// shortened to fit, its whole path goes in the label's tooltip.
namespace vesk::sheettext {

inline QString cancelled()
{
    return QCoreApplication::translate("vesk::sheettext", "\"Als PDF drucken\" abgebrochen");
}
inline QString written(const QString &name)
{
    return QCoreApplication::translate("vesk::sheettext", "PDF gespeichert: %1").arg(name);
}
inline QString notWritten(const QString &name)
{
    return QCoreApplication::translate("vesk::sheettext",
                                       "PDF nicht geschrieben: %1 – anderen Ordner wählen")
        .arg(name);
}
// The tooltip of a sheet that was not written: where, and what to do.
inline QString notWrittenDetail(const QString &path)
{
    return QCoreApplication::translate(
               "vesk::sheettext", "%1 nicht geschrieben: bitte einen Ordner wählen, in den Sie "
                                  "schreiben dürfen")
        .arg(path);
}

} // namespace vesk::sheettext
