#pragma once

#include "history.h"

#include <QString>

namespace vesk {

// The choices that steer a device job and outlast a start of the tool: the
// window's check items and the history's size. Both the window and
// vesk01-cli take them from here. They live in the user's settings file,
// ~/.config/vesk01/vesk01.conf (the registry on Windows), which is read and
// written only while it is a regular file or absent: a link to a device, a
// FIFO or a folder in its place is never opened, so reading cannot hang and
// writing cannot replace what the name points to.
enum class JobChoice {
    BackupBeforeProgram, // "Vor dem Programmieren sichern"
    CheckAfterProgram,   // "Nach dem Programmieren prüfen"
    RememberPort,        // "Anschluss merken"
};

// What the settings file says now.
struct JobChoices
{
    bool backupBeforeProgram = false;
    bool checkAfterProgram = false;
    bool rememberPort = false;
    // How many events the history keeps ("Verlauf/Anzahl"); History::DefaultLimit
    // when none is stored. When the file is there but cannot be read, the
    // stored size is unknown, and the history keeps every event rather than
    // trim to a size the user may have raised.
    int historyLimit = History::DefaultLimit;
    // False when the file is there but is no regular file that can be read:
    // the choices then hold only while the program runs.
    bool kept = true;

    bool isOn(JobChoice choice) const;

    // Reads the user's settings file.
    static JobChoices load();
};

enum class ChoiceStored {
    Stored,
    NotKept, // the file is no regular file that can be read: nothing was written
    Failed,  // the file or its folder refused the write
};

// Writes one choice into the settings file, every other line of it kept.
ChoiceStored storeJobChoice(JobChoice choice, bool on);

// Texts the window keeps in the settings file between two starts.
enum class StoredText {
    Port,              // the port chosen last, while "Anschluss merken" is on
    ReportedExitEdits, // the history file of the edits at exit said last at a start
    Language,          // the window's language, "de" or "en"; empty: the desktop's
};

// The text stored, or an empty one when none is or the file cannot be read.
QString loadStoredText(StoredText text);

// Writes one text into the settings file, every other line of it kept.
ChoiceStored storeText(StoredText text, const QString &value);

// The user's settings file.
QString settingsFilePath();

// The folder that holds the settings file's "vesk01" folder: the user's
// configuration folder unless set here (the tests give each run its own).
void setSettingsFolder(const QString &folder);

} // namespace vesk
