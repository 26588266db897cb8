#pragma once

#include "files/rt1format.h"
#include "plan/planrules.h"

#include <QString>

// The link plan in the window's words.
namespace vesk::plantext {

// Why a file of the plan did not load, and what to do about it.
QString fileProblemText(const rt1::FileError &error);

// The check's result in one line: "Keine Fehler gefunden", "1 Fehler,
// 2 Warnungen", or how many files did not load, which stops the check.
QString checkSummary(int errors, int warnings, int unreadableFiles);

// The template of the plan: the window's image, and whether it holds edits
// that no file keeps.
QString templateText(const QString &fileName, bool unkeptEdits);

// The chain scheme the dialog is about to write: "Gerät 1: 1,2,3 …".
QString chainSchemeText(int count, int first);

// The folder proposed for a chain's files.
QString chainFolder();

QString checkCancelled();
QString planCancelled();
// The site files that are there already, as a question whether to replace
// them: the names the chain of count devices writes (replaced) and the
// sites of an earlier plan beyond them (removed).
QString replaceQuestion(const QString &folder, const QStringList &replaced,
                        const QStringList &removed, int count);
// The status label's messages of planning. It is narrow: the window
// shortens the folder or file name in them to fit.
QString filesWritten(int count, int removed, const QString &folder);
QString folderNotMade(const QString &folder);
QString fileNotWritten(const QString &path);
QString siteNotRemoved(const QString &path);

} // namespace vesk::plantext
