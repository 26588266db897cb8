#include "sheetpdf.h"

#include "files/rt1io.h"
#include "model/version.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <array>

namespace vesk::sheet {

namespace {

// The fonts the installation brings (fonts-liberation), so the document
// looks the same on every machine that makes it.
const QString SansFamily = QStringLiteral("Liberation Sans");
const QString MonoFamily = QStringLiteral("Liberation Mono");

constexpr double PageWidth = 210; // mm, A4
constexpr double PageHeight = 297;
constexpr double Margin = 20;
constexpr double ContentWidth = PageWidth - 2 * Margin;

// What a page is drawn with: positions in millimetres from the page's top
// left corner, and a pen that moves down the page.
class Page
{
public:
    Page(QPainter &painter, double dotsPerMm) : m_painter(painter), m_dots(dotsPerMm) {}

    double y() const { return m_y; }
    void skip(double mm) { m_y += mm; }

    QFont font(double points, bool bold = false, bool mono = false) const
    {
        QFont font(mono ? MonoFamily : SansFamily);
        font.setPointSizeF(points);
        font.setBold(bold);
        return font;
    }

    QRectF rect(double x, double y, double width, double height) const
    {
        return {x * m_dots, y * m_dots, width * m_dots, height * m_dots};
    }

    // Text in a column from x of width mm, wrapped at its words; its height in mm.
    double textAt(double x, double y, double width, const QString &text, const QFont &font,
                  int flags = Qt::AlignLeft)
    {
        m_painter.setFont(font);
        QRectF used;
        m_painter.drawText(rect(x, y, width, PageHeight), flags | Qt::TextWordWrap, text, &used);
        return used.height() / m_dots;
    }

    // The height in mm that text takes in a column of width mm.
    double measure(double width, const QString &text, const QFont &font) const
    {
        const QFontMetricsF metrics(font, m_painter.device());
        return metrics.boundingRect(rect(0, 0, width, PageHeight), Qt::TextWordWrap, text)
                   .height() /
               m_dots;
    }

    // A line of text across the page at the pen, which moves below it.
    void line(const QString &text, const QFont &font, double after = 1.5)
    {
        m_y += textAt(Margin, m_y, ContentWidth, text, font) + after;
    }

    void rule(double x1, double y1, double x2, double y2, double width = 0.3,
              Qt::PenStyle style = Qt::SolidLine)
    {
        m_painter.setPen(QPen(Qt::black, width * m_dots, style));
        m_painter.drawLine(QPointF(x1 * m_dots, y1 * m_dots), QPointF(x2 * m_dots, y2 * m_dots));
        m_painter.setPen(QPen(Qt::black));
    }

    void box(double x, double y, double width, double height, double border, const QColor &fill)
    {
        m_painter.setPen(QPen(Qt::black, border * m_dots));
        m_painter.setBrush(fill);
        m_painter.drawRect(rect(x, y, width, height));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.setPen(QPen(Qt::black));
    }

    // An arrow from left to right at height y, its head at x2.
    void arrow(double x1, double x2, double y, Qt::PenStyle style)
    {
        constexpr double Head = 2.5;
        rule(x1, y, x2 - Head, y, 0.5, style);
        QPainterPath head;
        head.moveTo(x2 * m_dots, y * m_dots);
        head.lineTo((x2 - Head) * m_dots, (y - Head / 2) * m_dots);
        head.lineTo((x2 - Head) * m_dots, (y + Head / 2) * m_dots);
        head.closeSubpath();
        m_painter.fillPath(head, Qt::black);
    }

    void shade(double y, double height)
    {
        m_painter.fillRect(rect(Margin, y, ContentWidth, height), QColor(236, 236, 236));
    }

private:
    QPainter &m_painter;
    double m_dots;
    double m_y = Margin;
};

// The top of every page: what it is, and the date, then its title.
void heading(Page &page, const QString &kind, const QString &title, const QDate &date)
{
    const QFont small = page.font(9);
    page.textAt(Margin, page.y(), ContentWidth, kind, small);
    page.textAt(Margin, page.y(), ContentWidth, QStringLiteral("Datum: ") + dateText(date), small,
                Qt::AlignRight);
    page.skip(6);
    page.line(title, page.font(18, true), 1);
    page.rule(Margin, page.y(), PageWidth - Margin, page.y(), 0.5);
    page.skip(4);
}

void footer(Page &page, int number, int count)
{
    const double y = PageHeight - Margin + 4;
    const QFont small = page.font(8);
    page.textAt(Margin, y, ContentWidth,
                QStringLiteral("vesk01 %1").arg(QString::fromLatin1(ProgramVersion)), small);
    page.textAt(Margin, y, ContentWidth, QStringLiteral("Seite %1 von %2").arg(number).arg(count),
                small, Qt::AlignRight);
}

void section(Page &page, const QString &title)
{
    page.skip(2);
    page.line(title, page.font(12, true), 2);
}

// The link A -> B -> C: this device in the middle, the address of each.
void linkDiagram(Page &page, const ConfigImage &image)
{
    struct Role
    {
        const char *caption;
        int offset;
    };
    // As the help text names the three addresses.
    static constexpr std::array<Role, 3> roles{{
        {"Empfang von Adresse (A)", offset::SourceAddress},
        {"eigene Adresse (B)", offset::OwnAddress},
        {"Zieladresse (C)", offset::TargetAddress},
    }};
    constexpr double Width = 44;
    constexpr double Height = 19;
    constexpr double Gap = (ContentWidth - 3 * Width) / 2;
    const double top = page.y();
    for (int i = 0; i < int(roles.size()); ++i) {
        const double x = Margin + i * (Width + Gap);
        const bool self = roles[i].offset == offset::OwnAddress;
        page.box(x, top, Width, Height, self ? 0.6 : 0.3,
                 self ? QColor(225, 235, 250) : QColor(Qt::white));
        page.textAt(x, top + 2, Width, QString::fromUtf8(roles[i].caption), page.font(9),
                    Qt::AlignHCenter);
        page.textAt(x, top + 8, Width, QString::number(image.at(roles[i].offset)),
                    page.font(18, true), Qt::AlignHCenter);
    }
    const double middle = top + Height / 2;
    const bool sends = image.at(offset::LinkOptions) & linkbit::TransmitSelf;
    page.arrow(Margin + Width + 2, Margin + Width + Gap - 2, middle, Qt::SolidLine);
    page.arrow(Margin + 2 * Width + Gap + 2, Margin + 2 * (Width + Gap) - 2, middle,
               sends ? Qt::SolidLine : Qt::DashLine);
    if (!sends)
        page.textAt(Margin + 2 * Width + Gap, middle + 1.5, Gap,
                    QStringLiteral("sendet nicht selbst"), page.font(7), Qt::AlignHCenter);
    page.skip(Height + 4);
}

void settingsTable(Page &page, const ConfigImage &image)
{
    constexpr double NameWidth = 82;
    constexpr double Row = 5.3;
    const QFont bold = page.font(9.5, true);
    const QFont plain = page.font(9.5);
    page.textAt(Margin + 1, page.y(), NameWidth, QStringLiteral("Einstellung"), bold);
    page.textAt(Margin + NameWidth, page.y(), ContentWidth - NameWidth, QStringLiteral("Wert"),
                bold);
    page.skip(Row - 0.8);
    page.rule(Margin, page.y(), PageWidth - Margin, page.y());
    page.skip(0.8);
    bool shaded = false;
    for (const SettingLine &line : settingLines(image)) {
        // A long value takes a second line: "… angezogen (Bitwert 2)".
        const double height =
            std::max(Row, page.measure(ContentWidth - NameWidth, line.words, plain) + 1);
        if (shaded)
            page.shade(page.y() - 0.4, height);
        shaded = !shaded;
        page.textAt(Margin + 1, page.y(), NameWidth - 2, line.name, plain);
        page.textAt(Margin + NameWidth, page.y(), ContentWidth - NameWidth, line.words, plain);
        page.skip(height);
    }
    const QStringList carried = carriedBytes(image);
    if (!carried.isEmpty()) {
        page.skip(1.5);
        page.line(QStringLiteral("Bytes ohne Bedeutung, die nicht 0 sind (Byte = Wert): ") +
                      carried.join(QStringLiteral(", ")),
                  page.font(8));
    }
}

void devicePage(Page &page, const DevicePage &device, const QDate &date)
{
    heading(page, QStringLiteral("VESK-01 Standortblatt"), device.site(), date);
    page.line(QStringLiteral("Datei: ") + device.path, page.font(9), 3);
    section(page, QStringLiteral("Funkstrecke"));
    linkDiagram(page, device.image);
    section(page, QStringLiteral("Einstellungen"));
    settingsTable(page, device.image);
    page.skip(3);
    page.line(QStringLiteral("Firmware: ") + device.image.firmwareText(), page.font(10), 2);
    page.line(QStringLiteral("SHA-256 der Datei:"), page.font(10), 0.5);
    page.line(hashText(device.sha256), page.font(9, false, device.sha256.has_value()));
}

void overviewPage(Page &page, const Sheet &sheet)
{
    heading(page, QStringLiteral("VESK-01 Funkstrecke"), QStringLiteral("Übersicht"), sheet.date);
    page.line(sheet.devices.size() == 1 ? QStringLiteral("1 Gerät")
                                        : QStringLiteral("%1 Geräte").arg(sheet.devices.size()),
              page.font(10), 3);
    // Number, site, the three addresses, the mode.
    static constexpr std::array<double, 6> columns{0, 12, 72, 87, 102, 117};
    constexpr double Row = 5.6;
    const auto row = [&page](const QStringList &cells, const QFont &font) {
        for (int i = 0; i < cells.size(); ++i) {
            const double end = i + 1 < int(columns.size()) ? columns[i + 1] : ContentWidth;
            page.textAt(Margin + columns[i] + 1, page.y(), end - columns[i] - 2, cells[i], font);
        }
        page.skip(Row);
    };
    row({QStringLiteral("Nr."), QStringLiteral("Standort"), QStringLiteral("A"),
         QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("Betriebsart")},
        page.font(9.5, true));
    page.rule(Margin, page.y() - 0.8, PageWidth - Margin, page.y() - 0.8);
    const Field *mode = findField(u"mode");
    for (int i = 0; i < sheet.devices.size(); ++i) {
        const DevicePage &device = sheet.devices[i];
        if (i % 2)
            page.shade(page.y() - 0.4, Row);
        row({QString::number(i + 1), device.site(),
             QString::number(device.image.at(offset::SourceAddress)),
             QString::number(device.image.at(offset::OwnAddress)),
             QString::number(device.image.at(offset::TargetAddress)), mode->words(device.image)},
            page.font(9.5));
    }
    section(page, QStringLiteral("Prüfung der Funkstrecke"));
    if (sheet.findings.isEmpty())
        page.line(QStringLiteral("Keine Fehler und keine Warnungen."), page.font(10));
    for (const QString &finding : sheet.findings)
        page.line(finding, page.font(9.5), 2);
}

} // namespace

QByteArray sheetPdf(const Sheet &sheet)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(), QPageLayout::Millimeter));
        writer.setResolution(600);
        writer.setTitle(sheet.overview ? QStringLiteral("VESK-01 Funkstrecke")
                                       : QStringLiteral("VESK-01 Standortblatt"));
        writer.setCreator(QStringLiteral("vesk01 %1").arg(QString::fromLatin1(ProgramVersion)));
        QPainter painter(&writer);
        const double dotsPerMm = writer.resolution() / 25.4;
        int number = 0;
        const auto next = [&](const auto &draw) {
            if (number++ > 0)
                writer.newPage();
            Page page(painter, dotsPerMm);
            draw(page);
            footer(page, number, sheet.pageCount());
        };
        if (sheet.overview)
            next([&](Page &page) { overviewPage(page, sheet); });
        for (const DevicePage &device : sheet.devices)
            next([&](Page &page) { devicePage(page, device, sheet.date); });
    }
    return bytes;
}

bool writeSheet(const QString &path, const Sheet &sheet)
{
    const QByteArray bytes = sheetPdf(sheet);
    return !bytes.isEmpty() && rt1::writeBytes(path, bytes);
}

} // namespace vesk::sheet
