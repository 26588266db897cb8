#pragma once

#include <QString>

// What the file commands write on the status label.
namespace vesk::filemessage {

inline const QString loaded = QStringLiteral(" Datei geladen ");
inline const QString loadCancelled = QStringLiteral("\"Datei Laden\" abgebrochen");
inline const QString loadFailed = QStringLiteral(" Fehler bei \"Datei laden!\"");
inline const QString saved = QStringLiteral(" file gespeichert ");
inline const QString saveCancelled = QStringLiteral("\"Datei Speichern\" abgebrochen");
inline const QString saveFailed = QStringLiteral(" Fehler bei \"Datei speichern!\"");
// The history keeps records: a save goes elsewhere.
inline const QString saveIntoHistory =
    QStringLiteral("Verlauf nicht überschreibbar: anderen Ordner wählen");
inline const QString compareCancelled = QStringLiteral("\"Mit Datei vergleichen\" abgebrochen");

} // namespace vesk::filemessage
