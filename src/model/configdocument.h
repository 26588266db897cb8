#pragma once

#include "configimage.h"
#include "entry.h"

#include <QObject>
#include <QString>
#include <QStringView>

namespace vesk {

// The configuration image as the window edits it, with the operating mode it
// shows. Every change goes through one of the operations below; each ends
// with the mode shown following byte 92 and this tool's version stamped
// into bytes 124 and 125, and then emits changed(). The window redisplays on
// changed(); the command-line tool edits through the same operations, so
// both arrive at the same bytes.
class ConfigDocument final : public QObject
{
    Q_OBJECT

public:
    // The factory defaults, shown in normal mode.
    explicit ConfigDocument(QObject *parent = nullptr);

    const ConfigImage &image() const { return m_image; }
    ModeShown modeShown() const { return m_shown; }

    // What the window shows of the document: enough to go back to it.
    struct State
    {
        ConfigImage image;
        ModeShown shown;

        friend bool operator==(const State &, const State &) = default;
    };
    State state() const { return {m_image, m_shown}; }
    // Goes back (or forth) to a state an operation left; emits changed()
    // but no edited().
    void restore(const State &state);

    // An entry's text committed into its field through the entry rules;
    // whether it converted and whether it was corrected (the caller beeps).
    Checked commit(const Field &field, QStringView text);
    void setRelayBehaviour(int relayOffset, int itemIndex);
    // A relay radio button clicked: `sets` tells whether it sets its bit.
    void applyRelayButton(const Field &field, bool sets, bool checked);
    void setLinkOption(quint8 bit, bool checked);
    // The two mode buttons being checked.
    void modeNormal();
    void modeBroadcast();

    // A whole image that arrives (a load, an image taken over from a compare)
    // is shown in its own mode and keeps every byte.
    void replace(const ConfigImage &image);
    void setdefaults();

    // A device's image that a read brought: every byte taken over in one
    // step, shown in its own mode, and kept (nothing left to save).
    void takeRead(const ConfigImage::Bytes &bytes);
    // The start of a program transfer: bytes 60 to 62 as the device gets
    // them (asProgrammed), one step of its own.
    void forceSystemParameters();

    // Whether a step changed the image since it was last kept: saved,
    // loaded, read or programmed (the window says when with kept()). A read
    // keeps it by itself.
    bool hasUnkeptEdits() const { return m_unkept; }
    void kept() { m_unkept = false; }

    // The file the user works with: shown beside the image, proposed by the
    // dialogs that open a file. A file chosen for loading becomes it even
    // when the load fails.
    const QString &fileName() const { return m_fileName; }
    void chooseFile(const QString &path) { m_fileName = path; }
    // The file the image came from, or was last saved to: a failed load
    // leaves it on the file before.
    const QString &imageFile() const { return m_imageFile; }
    // The image is the file's now, loaded from it or saved into it.
    void belongsTo(const QString &path) { m_fileName = m_imageFile = path; }

signals:
    // After every operation, also one that left the bytes as they were: an
    // entry shows its value again in its own form.
    void changed();
    // Before changed(), when an operation changed the bytes or the mode
    // shown: the states before and after, one step to undo.
    void edited(const vesk::ConfigDocument::State &before,
                const vesk::ConfigDocument::State &after);

private:
    template <typename Change> void change(Change apply);

    ConfigImage m_image;
    ModeShown m_shown;
    State m_settled; // the state the last operation left
    bool m_unkept = false;
    QString m_fileName;
    QString m_imageFile;
};

// The image as the window holds it once a whole image arrived, by a read or
// a load: the document has stamped this tool's version into it.
ConfigImage shownImage(const ConfigImage &image);

} // namespace vesk
