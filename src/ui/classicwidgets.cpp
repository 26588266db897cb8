/*
 * Paints the look-alike controls. The setters that change how a control looks store the value and
 * ask for a repaint with update(); the paint events then draw from the stored state alone.
 * StatusLine paints nothing itself: it decides which text and tooltip its QLabel base shows.
 */
#include "classicwidgets.h"

#include "look.h"

#include <QPainter>
#include <QStyle>

namespace vesk {

CaptionPanel::CaptionPanel(QWidget *parent) : QFrame(parent) {}

void CaptionPanel::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void CaptionPanel::setCaptionAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void CaptionPanel::paintEvent(QPaintEvent *event)
{
    // The frame comes first; the caption is then drawn inside contentsRect, which leaves the frame
    // out.
    QFrame::paintEvent(event);
    if (m_caption.isEmpty())
        return;
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), m_alignment | Qt::TextSingleLine, palette(),
                          isEnabled(), m_caption, QPalette::WindowText);
}

void CaptionPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    QFrame::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

CircleShape::CircleShape(QWidget *parent) : QWidget(parent) {}

void CircleShape::setBrushColor(const QColor &color)
{
    m_brush = color;
    update();
}

void CircleShape::paintEvent(QPaintEvent *)
{
    const int diameter = qMin(width(), height());
    // The half pixels put the one-pixel pen exactly on the pixel grid. In a widget of 21 by 11 the
    // diameter is 11, and the rectangle starts at 5.5, 0.5 and is 10 wide, so the outline covers
    // the pixels 5 to 15 across and 0 to 10 down.
    const QRectF circle((width() - diameter) / 2 + 0.5, (height() - diameter) / 2 + 0.5,
                        diameter - 1, diameter - 1);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(m_brush);
    painter.drawEllipse(circle);
}

Gauge::Gauge(QWidget *parent) : QProgressBar(parent) {}

void Gauge::setForeColor(const QColor &color)
{
    m_fore = color;
    update();
}

void Gauge::setBackColor(const QColor &color)
{
    m_back = color;
    update();
}

void Gauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    // One pixel smaller each way, because drawRect with a one-pixel pen reaches one pixel past the
    // rectangle's width and height.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    const QRect inner = rect().adjusted(1, 1, -1, -1);
    const int span = maximum() - minimum();
    // An empty range counts as nothing done instead of dividing by zero. The bound below also
    // catches a value under the minimum, which QProgressBar has after a reset.
    const double done = span > 0 ? double(value() - minimum()) / span : 0.0;
    QRect bar = inner;
    bar.setWidth(qRound(inner.width() * qBound(0.0, done, 1.0)));
    QRect rest = inner;
    // Bar and rest split the inside without gap or overlap: with 100 pixels inside and a quarter
    // done, the bar covers 1 to 25 and the rest starts at 26.
    rest.setLeft(bar.right() + 1);

    painter.fillRect(rest, m_back);
    painter.fillRect(bar, m_fore);
    if (!isTextVisible())
        return;
    const QString percent = text();
    // The same text is drawn twice at the same place, each time clipped to one part, so a digit
    // across the bar's end changes colour in its middle.
    painter.setClipRect(rest);
    painter.setPen(m_fore);
    painter.drawText(inner, Qt::AlignCenter, percent);
    painter.setClipRect(bar);
    painter.setPen(m_back);
    painter.drawText(inner, Qt::AlignCenter, percent);
}

StatusPanel::StatusPanel(QWidget *parent) : QLabel(parent) {}

QRect StatusPanel::textArea() const
{
    return contentsRect().adjusted(2, 0, -2, 0);
}

QString StatusPanel::shownText() const
{
    const int room = textArea().width();
    if (m_elideMode == Qt::ElideNone || fontMetrics().horizontalAdvance(text()) <= room)
        return text();
    return fontMetrics().elidedText(text(), m_elideMode, room);
}

void StatusPanel::paintEvent(QPaintEvent *event)
{
    // QFrame's painting, not QLabel's, which would draw the label's text a second time under ours.
    QFrame::paintEvent(event);
    const QRect area = textArea();
    const QString shown = shownText();
    // Centred text that is too wide would lose both ends; from the left edge it keeps its
    // beginning.
    const bool fits = fontMetrics().horizontalAdvance(shown) <= area.width();
    QPainter painter(this);
    painter.setClipRect(area);
    style()->drawItemText(&painter, area,
                          (fits ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter |
                              Qt::TextSingleLine,
                          palette(), isEnabled(), shown, QPalette::WindowText);
}

bool StatusLine::holds(const QString &text) const
{
    return fontMetrics().horizontalAdvance(text) <= contentsRect().width();
}

void StatusLine::setMessage(const QString &text, const QString &detail)
{
    if (holds(text)) {
        setText(text);
        setToolTip(plainToolTip(detail));
        return;
    }
    qWarning("A message does not fit the status label: %s", qPrintable(text));
    setText(fontMetrics().elidedText(text, Qt::ElideRight, contentsRect().width()));
    setToolTip(plainToolTip(detail.isEmpty() ? text : text + QLatin1Char('\n') + detail));
}

} // namespace vesk
