/*
 * Supplies the texts for the outcomes of loading, saving and comparing files. Each function looks
 * its text up at the moment of the call under the context "vesk::filemessage", so a translator
 * installed later takes effect from the next call; without a translation the source text itself
 * comes back.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

// What the file commands write on the status label.
namespace vesk::filemessage {

inline QString loaded()
{
    // The blanks at both ends are part of the lookup key: changing them here loses the existing
    // translation.
    return QCoreApplication::translate("vesk::filemessage", " Datei geladen ");
}
inline QString loadCancelled()
{
    return QCoreApplication::translate("vesk::filemessage", "\"Datei Laden\" abgebrochen");
}
inline QString loadFailed()
{
    return QCoreApplication::translate("vesk::filemessage", " Fehler bei \"Datei laden!\"");
}
inline QString saved()
{
    return QCoreApplication::translate("vesk::filemessage", " file gespeichert ");
}
inline QString saveCancelled()
{
    return QCoreApplication::translate("vesk::filemessage", "\"Datei Speichern\" abgebrochen");
}
inline QString saveFailed()
{
    return QCoreApplication::translate("vesk::filemessage", " Fehler bei \"Datei speichern!\"");
}
// The history keeps records: a save goes elsewhere.
inline QString saveIntoHistory()
{
    return QCoreApplication::translate("vesk::filemessage",
                                       "Verlauf nicht überschreibbar: anderen Ordner wählen");
}
inline QString compareCancelled()
{
    return QCoreApplication::translate("vesk::filemessage",
                                       "\"Mit Datei vergleichen\" abgebrochen");
}

} // namespace vesk::filemessage
