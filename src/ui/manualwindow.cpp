#include "manualwindow.h"

#include "language.h"

#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace vesk {

namespace {

// Built into the program, so that the manual matches the program it comes
// with; in the language of the window.
QUrl manualSource()
{
    return QUrl(currentLanguage() == Language::English
                    ? QStringLiteral("qrc:/manual/manual.html")
                    : QStringLiteral("qrc:/manual/handbuch.html"));
}

} // namespace

ManualWindow::ManualWindow(QWidget *parent) : QWidget(parent, Qt::Window), m_text(new QTextBrowser)
{
    setObjectName(QStringLiteral("Handbuch"));
    setWindowTitle(tr("VESK-01 Handbuch"));
    m_text->setObjectName(QStringLiteral("HandbuchText"));
    // An address outside the manual belongs in the user's browser.
    m_text->setOpenExternalLinks(true);
    m_text->document()->setDocumentMargin(8);
    m_text->setSource(manualSource());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
    resize(640, 600);
}

void ManualWindow::present()
{
    show();
    raise();
    activateWindow();
}

} // namespace vesk
