#include "look.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTextDocument>

namespace vesk {
namespace {

// System colours of a Windows desktop without visual themes.
constexpr QRgb buttonFace = qRgb(240, 240, 240);
constexpr QRgb buttonShadow = qRgb(160, 160, 160);
constexpr QRgb darkShadow = qRgb(105, 105, 105);
constexpr QRgb lightFace = qRgb(227, 227, 227);
constexpr QRgb grayText = qRgb(109, 109, 109);
constexpr QRgb selection = qRgb(0, 120, 215);
constexpr QRgb infoBackground = qRgb(255, 255, 225);

// The layout was drawn for MS Sans Serif, Arial and Courier New. The Liberation fonts have
// the metrics of the last two and stand in where those are missing, but Qt takes a substitute
// only for a family it does not find: Windows (and Wine) still have MS Sans Serif, as a bitmap
// font that does not scale to the layout's pixel heights, so Arial replaces it by name.
constexpr char16_t BitmapFamily[] = u"MS Sans Serif";
constexpr char16_t SansFamily[] = u"Arial";

QPalette classicPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, buttonFace);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, buttonFace);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Button, buttonFace);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Midlight, lightFace);
    palette.setColor(QPalette::Mid, buttonShadow);
    palette.setColor(QPalette::Dark, buttonShadow);
    palette.setColor(QPalette::Shadow, darkShadow);
    palette.setColor(QPalette::Highlight, selection);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, infoBackground);
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::PlaceholderText, grayText);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, grayText);
    return palette;
}

// The layout's toolkit turns points into whole pixels, rounding half up
// (8 pt at 96 dpi are 11 pixels); Qt would draw 10.67 pixels.
int layoutPixels(qreal points)
{
    return int(points * 96 / 72 + 0.5);
}

bool autoSizes(const QLabel *label)
{
    const QVariant autoSize = label->property("autoSize");
    return !autoSize.isValid() || autoSize.toBool();
}

} // namespace

void installClassicLook()
{
    const QString sans = QString::fromUtf16(SansFamily);
    const QString sansStandIn = QStringLiteral("Liberation Sans");
    // The controls lay out their text once in MS Sans Serif, before settleLayout() names
    // Arial. Without Arial, that family goes straight to Arial's stand-in: Qt would ask
    // fontconfig for the family's fallbacks instead and load two more fonts.
    QFont::insertSubstitutions(QString::fromUtf16(BitmapFamily), {sans, sansStandIn});
    QFont::insertSubstitution(sans, sansStandIn);
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));

    if (QStyle *windows = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(windows);
    else
        QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(classicPalette());

    // Menus and tool tips use the desktop's menu font, 9 pt.
    QFont menuFont(sans);
    menuFont.setPixelSize(layoutPixels(9));
    QApplication::setFont(menuFont);
}

void settleLayout(QWidget *window)
{
    // Parents come before their children, so a font that only changes the
    // weight inherits the parent's pixel height.
    QList<QWidget *> widgets{window};
    widgets += window->findChildren<QWidget *>();
    for (QWidget *widget : std::as_const(widgets)) {
        if (!widget->testAttribute(Qt::WA_SetFont))
            continue;
        QFont font = widget->font();
        QStringList families = font.families();
        const qsizetype bitmap = families.indexOf(QString::fromUtf16(BitmapFamily));
        if (bitmap >= 0) {
            families[bitmap] = QString::fromUtf16(SansFamily);
            font.setFamilies(families);
        }
        if (font.pointSizeF() > 0)
            font.setPixelSize(layoutPixels(font.pointSizeF()));
        if (font != widget->font())
            widget->setFont(font);
    }
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (autoSizes(label))
            label->resize(label->sizeHint());
    }
}

void setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    if (autoSizes(label))
        label->resize(label->sizeHint());
}

void showLabelsAsPlainText(QWidget *window)
{
    for (QLabel *label : window->findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
}

QString plainToolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

void showErrorBox(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace vesk
