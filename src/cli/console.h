#pragma once

#include <QMap>
#include <QString>

namespace vesk::cli {

// Standard output and standard error in UTF-8, and the progress bar, which
// is drawn on standard error only when that is a terminal. A message line
// clears the bar first and the next progress draws it again.
//
// Every write to standard output is flushed and checked: the first that
// fails is kept, nothing more is written, and closeOutput() reports it.
class Console
{
public:
    // Before anything else in main: a standard stream that was closed gets
    // /dev/null, so no port or file opened later takes its number (a closed
    // standard output still counts as lost output), and a pipe whose reader
    // left fails the write instead of ending the process at once.
    static void prepareStandardStreams();

    static Console &instance();

    void out(const QString &line);   // one line on standard output
    void error(const QString &line); // one line on standard error
    void outBytes(const QByteArray &bytes);

    // Whether something meant for standard output was lost.
    bool outputLost() const { return m_outputError != 0; }
    // Flushes and closes standard output once the command is done; false,
    // after one line on standard error, when any of its output was lost. When
    // it was lost because the pipe's reader left, the process ends by SIGPIPE
    // instead, quietly, as the shell expects (Unix).
    bool closeOutput();

    bool progressShown() const { return m_progress; }
    void setProgressShown(bool shown) { m_progress = shown; }
    // The progress of one port's work: "read", "program" or "verify" and 0 to 100.
    void progress(const QString &port, const QString &phase, int percent);
    void progressDone(const QString &port);

private:
    Console();
    void clearBar();
    void drawBar();
    void writeOut(const QByteArray &bytes);

    bool m_progress = false;
    bool m_barDrawn = false;
    int m_outputError = 0; // errno of the first failed write
    struct Part
    {
        QString phase;
        int percent;
    };
    QMap<QString, Part> m_parts; // by port
};

} // namespace vesk::cli
