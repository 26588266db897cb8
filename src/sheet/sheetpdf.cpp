#include "sheetpdf.h"

#include "files/rt1io.h"
#include "files/shownpath.h"
#include "model/fingerprint.h"
#include "model/version.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <array>
#include <functional>
#include <span>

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

// What the pages are drawn with: positions in millimetres from a page's top
// left corner, and a pen that moves down the page. What does not fit goes
// on a new page, which begins with what the continuation draws.
class Page
{
public:
    // total: the document's pages, for the footers.
    Page(QPdfWriter &writer, QPainter &painter, int total)
        : m_writer(writer), m_painter(painter), m_dots(writer.resolution() / 25.4), m_total(total)
    {}

    // The next page, empty; the footer of the page before.
    void begin()
    {
        if (m_number > 0) {
            footer();
            m_writer.newPage();
        }
        ++m_number;
        m_y = Margin;
        m_continuation = {};
    }
    void finish() { footer(); }
    int number() const { return m_number; }
    void setContinuation(std::function<void()> draw) { m_continuation = std::move(draw); }
    // Room for height mm at the pen, on a new page when this one is full.
    void room(double height)
    {
        if (m_y + height <= PageHeight - Margin)
            return;
        std::function<void()> draw = std::move(m_continuation);
        begin();
        if (draw)
            draw();
        m_continuation = std::move(draw);
    }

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
        room(measure(ContentWidth, text, font));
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
    void footer()
    {
        const double y = PageHeight - Margin + 4;
        const QFont small = font(8);
        textAt(Margin, y, ContentWidth,
               QStringLiteral("vesk01 %1").arg(QString::fromLatin1(ProgramVersion)), small);
        textAt(Margin, y, ContentWidth,
               QCoreApplication::translate("vesk::sheet", "Seite %1 von %2")
                   .arg(m_number)
                   .arg(m_total),
               small, Qt::AlignRight);
    }

    QPdfWriter &m_writer;
    QPainter &m_painter;
    double m_dots;
    int m_total;
    int m_number = 0;
    double m_y = Margin;
    std::function<void()> m_continuation;
};

// The top of every page: what it is, and the date, then its title.
void heading(Page &page, const QString &kind, const QString &title, const QDate &date)
{
    const QFont small = page.font(9);
    page.textAt(Margin, page.y(), ContentWidth, kind, small);
    page.textAt(Margin, page.y(), ContentWidth,
                QCoreApplication::translate("vesk::sheet", "Datum: ") + dateText(date), small,
                Qt::AlignRight);
    page.skip(6);
    page.line(title, page.font(18, true), 1);
    page.rule(Margin, page.y(), PageWidth - Margin, page.y(), 0.5);
    page.skip(4);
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
        {QT_TRANSLATE_NOOP("vesk::sheet", "Empfang von Adresse (A)"), offset::SourceAddress},
        {QT_TRANSLATE_NOOP("vesk::sheet", "eigene Adresse (B)"), offset::OwnAddress},
        {QT_TRANSLATE_NOOP("vesk::sheet", "Zieladresse (C)"), offset::TargetAddress},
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
        page.textAt(x, top + 2, Width, QCoreApplication::translate("vesk::sheet", roles[i].caption),
                    page.font(9), Qt::AlignHCenter);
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
                    QCoreApplication::translate("vesk::sheet", "sendet nicht selbst"), page.font(7),
                    Qt::AlignHCenter);
    page.skip(Height + 4);
}

// A table's row as high as its highest cell (a long value wraps): the cells
// at the columns' left edges in mm, the last reaching to the right margin.
void tableRow(Page &page, std::span<const double> columns, const QStringList &cells,
              const QFont &font, bool shaded)
{
    constexpr double Row = 5.3;
    const auto width = [&columns](size_t i) {
        const double end = i + 1 < columns.size() ? columns[i + 1] : ContentWidth;
        return end - columns[i] - 2;
    };
    double height = Row;
    for (size_t i = 0; i < columns.size(); ++i)
        height = std::max(height, page.measure(width(i), cells.value(qsizetype(i)), font) + 1);
    page.room(height);
    if (shaded)
        page.shade(page.y() - 0.4, height);
    for (size_t i = 0; i < columns.size(); ++i)
        page.textAt(Margin + columns[i] + 1, page.y(), width(i), cells.value(qsizetype(i)), font);
    page.skip(height);
}

// The rows of a table below its bold header, every second one shaded; a
// page that continues it begins as `continued` draws it, then the header.
void table(Page &page, std::span<const double> columns, const QStringList &header,
           const QList<QStringList> &rows, const std::function<void()> &continued)
{
    const auto drawHeader = [&page, columns, &header] {
        tableRow(page, columns, header, page.font(9.5, true), false);
        page.rule(Margin, page.y() - 0.8, PageWidth - Margin, page.y() - 0.8);
    };
    drawHeader();
    page.setContinuation([&continued, &drawHeader] {
        continued();
        drawHeader();
    });
    const QFont plain = page.font(9.5);
    for (qsizetype i = 0; i < rows.size(); ++i)
        tableRow(page, columns, rows[i], plain, i % 2 == 1);
    page.setContinuation(continued);
}

void settingsTable(Page &page, const ConfigImage &image, const std::function<void()> &continued)
{
    static constexpr std::array<double, 2> columns{0, 82};
    QList<QStringList> rows;
    for (const SettingLine &line : settingLines(image))
        rows.append({line.name, line.words});
    table(page, columns,
          {QCoreApplication::translate("vesk::sheet", "Einstellung"),
           QCoreApplication::translate("vesk::sheet", "Wert")},
          rows, continued);
    const QStringList carried = carriedBytes(image);
    if (!carried.isEmpty()) {
        page.skip(1.5);
        page.line(QCoreApplication::translate(
                      "vesk::sheet", "Bytes ohne Bedeutung, die nicht 0 sind (Byte = Wert): ") +
                      carried.join(QStringLiteral(", ")),
                  page.font(8));
    }
}

void devicePage(Page &page, const DevicePage &device, const QDate &date)
{
    const QString kind = QCoreApplication::translate("vesk::sheet", "VESK-01 Standortblatt");
    heading(page, kind, device.site(), date);
    const auto continued = [&page, &kind, &device, &date] {
        heading(page, kind,
                device.site() + QCoreApplication::translate("vesk::sheet", " (Fortsetzung)"), date);
    };
    page.setContinuation(continued);
    page.line(QCoreApplication::translate("vesk::sheet", "Datei: ") + shownPath(device.path) +
                  (device.saved
                       ? QString()
                       : QCoreApplication::translate("vesk::sheet", " (nicht gespeichert)")),
              page.font(9), 3);
    section(page, QCoreApplication::translate("vesk::sheet", "Funkstrecke"));
    linkDiagram(page, device.image);
    section(page, QCoreApplication::translate("vesk::sheet", "Einstellungen"));
    settingsTable(page, device.image, continued);
    page.skip(3);
    page.line(QCoreApplication::translate("vesk::sheet", "Firmware: ") +
                  device.image.firmwareText(),
              page.font(10), 2);
    page.line(
        QCoreApplication::translate("vesk::sheet", "Fingerabdruck (SHA-256 wie programmiert):"),
        page.font(10), 0.5);
    page.line(fingerprint(device.image), page.font(9, false, true));
}

void overviewPage(Page &page, const Sheet &sheet)
{
    const QString kind = QCoreApplication::translate("vesk::sheet", "VESK-01 Funkstrecke");
    heading(page, kind, QCoreApplication::translate("vesk::sheet", "Übersicht"), sheet.date);
    // A long plan's overview goes on over further pages.
    const auto continued = [&page, &kind, &sheet] {
        heading(page, kind, QCoreApplication::translate("vesk::sheet", "Übersicht (Fortsetzung)"),
                sheet.date);
    };
    page.setContinuation(continued);
    page.line(
        sheet.devices.size() == 1
            ? QCoreApplication::translate("vesk::sheet", "1 Gerät")
            : QCoreApplication::translate("vesk::sheet", "%1 Geräte").arg(sheet.devices.size()),
        page.font(10), 3);
    // Number, site, the three addresses, the mode.
    static constexpr std::array<double, 6> columns{0, 12, 72, 87, 102, 117};
    const Field *mode = findField(u"mode");
    QList<QStringList> rows;
    for (int i = 0; i < sheet.devices.size(); ++i) {
        const ConfigImage &image = sheet.devices[i].image;
        rows.append({QString::number(i + 1), sheet.devices[i].site(),
                     QString::number(image.at(offset::SourceAddress)),
                     QString::number(image.at(offset::OwnAddress)),
                     QString::number(image.at(offset::TargetAddress)), mode->words(image)});
    }
    table(page, columns,
          {QCoreApplication::translate("vesk::sheet", "Nr."),
           QCoreApplication::translate("vesk::sheet", "Standort"), QStringLiteral("A"),
           QStringLiteral("B"), QStringLiteral("C"),
           QCoreApplication::translate("vesk::sheet", "Betriebsart")},
          rows, continued);
    section(page, QCoreApplication::translate("vesk::sheet", "Prüfung der Funkstrecke"));
    if (sheet.findings.isEmpty())
        page.line(QCoreApplication::translate("vesk::sheet", "Keine Fehler und keine Warnungen."),
                  page.font(10));
    for (const QString &finding : sheet.findings)
        page.line(finding, page.font(9.5), 2);
}

} // namespace

namespace {

void setUp(QPdfWriter &writer, const Sheet &sheet)
{
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                                     QPageLayout::Millimeter));
    writer.setResolution(600);
    writer.setTitle(sheet.overview
                        ? QCoreApplication::translate("vesk::sheet", "VESK-01 Funkstrecke")
                        : QCoreApplication::translate("vesk::sheet", "VESK-01 Standortblatt"));
    writer.setCreator(QStringLiteral("vesk01 %1").arg(QString::fromLatin1(ProgramVersion)));
}

// Draws the sheet and returns its number of pages; total goes into the footers.
int draw(QPdfWriter &writer, const Sheet &sheet, int total)
{
    QPainter painter(&writer);
    Page page(writer, painter, total);
    if (sheet.overview) {
        page.begin();
        overviewPage(page, sheet);
    }
    for (const DevicePage &device : sheet.devices) {
        page.begin();
        devicePage(page, device, sheet.date);
    }
    page.finish();
    return page.number();
}

} // namespace

QByteArray sheetPdf(const Sheet &sheet)
{
    // The footers say how many pages there are, which a long plan's overview
    // only knows once it is drawn: so it is drawn twice.
    int total = 0;
    {
        QBuffer scratch;
        scratch.open(QIODevice::WriteOnly);
        QPdfWriter writer(&scratch);
        setUp(writer, sheet);
        total = draw(writer, sheet, 0);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        setUp(writer, sheet);
        draw(writer, sheet, total);
    }
    return bytes;
}

bool writeSheet(const QString &path, const Sheet &sheet)
{
    const QByteArray bytes = sheetPdf(sheet);
    return !bytes.isEmpty() && rt1::writeBytes(path, bytes);
}

} // namespace vesk::sheet
