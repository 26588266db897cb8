/*
 * Puts the counts, names and errors of the link plan into German sentences for the window. The
 * functions keep no state and can be called in any order; being free functions without tr(), they
 * look their strings up under the context "vesk::plantext". Names and numbers go into numbered
 * placeholders, and counted() supplies a number with its noun. Where a text depends on a case,
 * such as one or several files, the function picks the wording, so callers pass plain values.
 */
#include "plantexts.h"

#include "files/shownpath.h"
#include "plan/chain.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace vesk::plantext {

namespace {

// counted(1, "Datei", "Dateien") gives "1 Datei"; any other count, zero included, takes the
// plural: "0 Dateien".
QString counted(int count, const QString &one, const QString &many)
{
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

} // namespace

QString fileProblemText(const rt1::FileError &error)
{
    using Kind = rt1::FileError::Kind;
    // A damaged file is best made again from its device.
    const QString again =
        QCoreApplication::translate("vesk::plantext", "Gerät neu auslesen und speichern");
    // Only the three kinds that name a line use error.line. None has no text of its own and ends
    // in the general one below the switch.
    switch (error.kind) {
    case Kind::None:
        break;
    case Kind::Unreadable:
        return QCoreApplication::translate("vesk::plantext",
                                           "Datei nicht lesbar: Datei und Zugriffsrechte prüfen");
    case Kind::TooLong:
        return QCoreApplication::translate(
            "vesk::plantext", "zu lang für eine Konfigurationsdatei: andere Datei wählen");
    case Kind::NotText:
        // Each arg() fills the lowest placeholder left, so the line number has to come before the
        // advice: "Zeile 7 ist kein Text: Gerät neu auslesen und speichern".
        return QCoreApplication::translate("vesk::plantext", "Zeile %1 ist kein Text: %2")
            .arg(error.line)
            .arg(again);
    case Kind::BadLine:
        return QCoreApplication::translate("vesk::plantext",
                                           "Zeile %1 ist keine Zahl von 0 bis 255: %2")
            .arg(error.line)
            .arg(again);
    case Kind::PortName:
        return QCoreApplication::translate(
                   "vesk::plantext", "Zeile %1 ist kein Portname, den die Datei halten kann: %2")
            .arg(error.line)
            .arg(again);
    }
    return QCoreApplication::translate("vesk::plantext",
                                       "keine Konfigurationsdatei: andere Datei wählen");
}

QString checkSummary(int errors, int warnings, int unreadableFiles)
{
    // Files that did not load outrank the findings: the other two counts are then ignored, as the
    // summary says that nothing was checked.
    if (unreadableFiles > 0)
        return QCoreApplication::translate("vesk::plantext",
                                           "%1 nicht lesbar: Funkstrecke nicht geprüft")
            .arg(counted(unreadableFiles, QCoreApplication::translate("vesk::plantext", "Datei"),
                         QCoreApplication::translate("vesk::plantext", "Dateien")));
    if (errors == 0 && warnings == 0)
        return QCoreApplication::translate("vesk::plantext", "Keine Fehler gefunden");
    // Reached with at least one finding. No errors and two warnings give "Keine Fehler, 2
    // Warnungen"; two errors and no warning give "2 Fehler, 0 Warnungen". The notes "one" and
    // "several" keep singular and plural apart for a translation, since the German word is the
    // same.
    return QStringLiteral("%1, %2").arg(
        errors == 0
            ? QCoreApplication::translate("vesk::plantext", "Keine Fehler")
            : counted(errors, QCoreApplication::translate("vesk::plantext", "Fehler", "one"),
                      QCoreApplication::translate("vesk::plantext", "Fehler", "several")),
        counted(warnings, QCoreApplication::translate("vesk::plantext", "Warnung"),
                QCoreApplication::translate("vesk::plantext", "Warnungen")));
}

QString templateText(const QString &fileName, bool unkeptEdits)
{
    // With unsaved edits no file is named, because the file does not hold what the template holds.
    if (unkeptEdits)
        return QCoreApplication::translate(
            "vesk::plantext", "Vorlage: die Einstellungen im Fenster, mit den Änderungen, die noch "
                              "nicht gespeichert sind");
    return QCoreApplication::translate("vesk::plantext",
                                       "Vorlage: die Einstellungen im Fenster (%1)")
        .arg(QFileInfo(fileName).fileName());
}

QString chainSchemeText(int count, int first)
{
    // No chain for this count and first address means no scheme to show, and the text is empty.
    const std::optional<QList<plan::ChainAddresses>> chain = plan::chainAddresses(count, first);
    if (!chain)
        return {};
    // k counts from 0, the devices in the text from 1.
    const auto device = [&chain](qsizetype k) {
        const plan::ChainAddresses &a = chain->at(k);
        return QCoreApplication::translate("vesk::plantext", "Gerät %1: %2,%3,%4")
            .arg(k + 1)
            .arg(a.source)
            .arg(a.own)
            .arg(a.target);
    };
    // The first two devices are read without a test, so a chain must have at least two.
    QStringList shown{device(0), device(1)};
    // The dots appear only where devices are left out. Two devices are both shown, three are shown
    // in full, and of five the text has the first two, the dots and the fifth.
    if (chain->size() > 3)
        shown.append(QStringLiteral("…"));
    if (chain->size() > 2)
        shown.append(device(chain->size() - 1));
    return shown.join(QStringLiteral("  ")) + QStringLiteral("  (A,B,C)");
}

QString chainFolder()
{
    return QCoreApplication::translate("vesk::plantext", "Funkstrecke");
}

QString checkCancelled()
{
    return QCoreApplication::translate("vesk::plantext", "\"Funkstrecke prüfen\" abgebrochen");
}

QString planCancelled()
{
    return QCoreApplication::translate("vesk::plantext", "\"Funkstrecke planen\" abgebrochen");
}

QString replaceQuestion(const QString &folder, const QStringList &replaced,
                        const QStringList &removed, int count)
{
    // Files to be replaced and files to be removed are listed together, as both exist already; the
    // removed ones are named once more in the paragraph below.
    const QString names = (replaced + removed).join(QStringLiteral(", "));
    QString removal;
    // The verbs follow the number of files: "gehört" and "wird" for one, "gehören" and "werden"
    // for several. The paragraph brings its own blank line, so that nothing is left over in the
    // question when there is nothing to remove.
    if (!removed.isEmpty())
        removal =
            QCoreApplication::translate("vesk::plantext",
                                        "%1 %2 nicht zur neuen Funkstrecke mit %3 Geräten und %4 "
                                        "gelöscht.\n\n")
                .arg(removed.join(QStringLiteral(", ")),
                     removed.size() == 1 ? QCoreApplication::translate("vesk::plantext", "gehört")
                                         : QCoreApplication::translate("vesk::plantext", "gehören"))
                .arg(count)
                .arg(removed.size() == 1 ? QCoreApplication::translate("vesk::plantext", "wird")
                                         : QCoreApplication::translate("vesk::plantext", "werden"));
    // All three go in with one arg() call, so a percent sign with a digit in a folder or file name
    // is not taken for a placeholder.
    return QCoreApplication::translate("vesk::plantext", "In %1 gibt es schon:\n%2\n\n%3Ersetzen?")
        .arg(shownPath(folder), names, removal);
}

QString filesWritten(int count, int removed, const QString &folder)
{
    const QString written = counted(count, QCoreApplication::translate("vesk::plantext", "Datei"),
                                    QCoreApplication::translate("vesk::plantext", "Dateien"));
    // Removal is mentioned only when it happened: four files written and two removed give "4
    // Dateien geschrieben und 2 gelöscht in" and the folder.
    if (removed == 0)
        return QCoreApplication::translate("vesk::plantext", "%1 geschrieben in %2")
            .arg(written, folder);
    return QCoreApplication::translate("vesk::plantext", "%1 geschrieben und %2 gelöscht in %3")
        .arg(written)
        .arg(removed)
        .arg(folder);
}

QString folderNotMade(const QString &folder)
{
    return QCoreApplication::translate("vesk::plantext", "Ordner %1 nicht angelegt: anderen wählen")
        .arg(folder);
}

QString fileNotWritten(const QString &path)
{
    return QCoreApplication::translate("vesk::plantext",
                                       "%1 nicht geschrieben: Schreibrechte prüfen")
        .arg(path);
}

QString siteNotRemoved(const QString &path)
{
    return QCoreApplication::translate("vesk::plantext", "%1 nicht gelöscht: von Hand löschen")
        .arg(path);
}

} // namespace vesk::plantext
