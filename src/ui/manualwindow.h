#pragma once

#include <QWidget>

class QTextBrowser;

namespace vesk {

// The manual: what the window does beyond its settings, in a window of its
// own beside the main window, which stays usable meanwhile.
class ManualWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ManualWindow(QWidget *parent);

    // Brings the window up where the user left it, or opens it.
    void present();

private:
    QTextBrowser *m_text;
};

} // namespace vesk
