#pragma once

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

// Look-alikes of the classic desktop controls the window is laid out with,
// where Qt has no control that draws the same way.
namespace vesk {

// A bevelled panel that shows a caption, centred unless told otherwise (the
// arrows of the link diagram, the homepage panels), and reports double-clicks.
class CaptionPanel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(Qt::Alignment captionAlignment READ captionAlignment WRITE setCaptionAlignment)

public:
    explicit CaptionPanel(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    // An arrow with a label under it draws at the top, so that the label's
    // text stays clear of the arrow's tip.
    Qt::Alignment captionAlignment() const { return m_alignment; }
    void setCaptionAlignment(Qt::Alignment alignment);

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString m_caption;
    Qt::Alignment m_alignment = Qt::AlignCenter;
};

// A circle of the largest diameter that fits, centred, with a one-pixel
// black outline.
class CircleShape : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor brushColor READ brushColor WRITE setBrushColor)

public:
    explicit CircleShape(QWidget *parent = nullptr);

    QColor brushColor() const { return m_brush; }
    void setBrushColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_brush = Qt::white;
};

// A flat progress gauge: the bar in foreColor on backColor, the percentage
// centred on it, drawn in the opposite colour wherever the bar lies under it.
class Gauge : public QProgressBar
{
    Q_OBJECT
    Q_PROPERTY(QColor foreColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor)

public:
    explicit Gauge(QWidget *parent = nullptr);

    QColor foreColor() const { return m_fore; }
    void setForeColor(const QColor &color);
    QColor backColor() const { return m_back; }
    void setBackColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fore = Qt::black;
    QColor m_back = Qt::white;
};

// One text panel of a status bar: the text centred while it fits, otherwise
// from the left edge and cut at the right, or shortened as `elideMode` says.
class StatusPanel : public QLabel
{
    Q_OBJECT

public:
    explicit StatusPanel(QWidget *parent = nullptr);

    void setElideMode(Qt::TextElideMode mode) { m_elideMode = mode; }
    // The text as the panel draws it.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textArea() const; // inside the frame, two pixels off either edge
    Qt::TextElideMode m_elideMode = Qt::ElideNone;
};

// The window's status label: one line of messages, a status line to screen
// readers, which announce each new message.
class StatusLine : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Whether `text` shows whole on the label's one line.
    bool holds(const QString &text) const;
    // `text` on the label and `detail`, what the text leaves out, in its
    // tooltip. Every message is worded to fit; one that does not anyway is
    // shortened at its end, whole in the tooltip, and warned of, so that a
    // test that shows it fails.
    void setMessage(const QString &text, const QString &detail = {});
};

} // namespace vesk
