#pragma once

// What a test learns of a PDF document: its pages from the document's own
// page objects, and its text through poppler's pdftotext.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace vesk::pdftest {

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page objects ("/Type /Page", not the "/Pages" tree above them).
inline int pageCount(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page(?![A-Za-z]))"));
    return int(QString::fromLatin1(pdf).count(page));
}

// The text of each page, its lines as laid out; empty when pdftotext failed.
inline QStringList pageTexts(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                   QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Blanks collapsed, so that a test need not know the columns' widths.
inline QString simplified(const QString &text)
{
    return text.simplified();
}

} // namespace vesk::pdftest
