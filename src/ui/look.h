#pragma once

class QLabel;
class QString;
class QWidget;

namespace vesk {

// The classic, unthemed desktop look the windows are laid out for: the
// Windows style with the system colours of a Windows desktop, and the
// metric-compatible substitutes of the layout's fonts. Call once after the
// application object exists and before any window is created.
void installClassicLook();

// Makes a laid-out window independent of the screen: its fonts, given in
// points at 96 dpi, become whole pixel heights rounded as the layout's
// toolkit rounds them, and its labels take the width of their text.
void settleLayout(QWidget *window);

// Sets a label's text and, unless the label has the dynamic property
// autoSize = false, lets it take the width of its text as labels of the
// layout do; the top left corner stays.
void setLabelText(QLabel *label, const QString &text);

// Every label of the window shows its text as it stands. Port names, file
// names and the port line of a file come from outside; as rich text, markup
// in them would be rendered, and an image tag would be loaded on the spot.
void showLabelsAsPlainText(QWidget *window);

// `text` as a tooltip that shows it as it stands: Qt shows a tooltip that
// looks like markup as rich text.
QString plainToolTip(const QString &text);

// A modal error box whose text is shown as it stands.
void showErrorBox(QWidget *parent, const QString &title, const QString &text);

} // namespace vesk
