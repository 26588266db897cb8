#pragma once

#include <QMap>
#include <QString>

namespace vesk::cli {

// Standard output and standard error in UTF-8, and the progress bar, which
// is drawn on standard error only when that is a terminal. A message line
// clears the bar first and the next progress draws it again.
class Console
{
public:
    static Console &instance();

    void out(const QString &line);   // one line on standard output
    void error(const QString &line); // one line on standard error
    void outBytes(const QByteArray &bytes);

    bool progressShown() const { return m_progress; }
    void setProgressShown(bool shown) { m_progress = shown; }
    // The progress of one port's work: "read", "program" or "verify" and 0 to 100.
    void progress(const QString &port, const QString &phase, int percent);
    void progressDone(const QString &port);

private:
    Console();
    void clearBar();
    void drawBar();

    bool m_progress = false;
    bool m_barDrawn = false;
    struct Part
    {
        QString phase;
        int percent;
    };
    QMap<QString, Part> m_parts; // by port
};

} // namespace vesk::cli
