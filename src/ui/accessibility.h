#pragma once

class QWidget;

namespace vesk {

// Names the main window's controls for screen readers (Qt's accessibility,
// over AT-SPI on Linux) after the labels a sighted user reads beside them,
// and gives the status label the role of a status line.
void nameForScreenReaders(QWidget *window);

} // namespace vesk
