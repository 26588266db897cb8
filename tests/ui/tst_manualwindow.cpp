// The manual: "Hilfe → Handbuch" opens it beside the main window, made
// when first asked for; its chapters name what the window does beyond the
// help window, and the links between them lead there.
#include "ui/manualwindow.h"
#include "windowtesting.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <cstdlib>
#include <optional>

using namespace vesk;

namespace {

// The headings of the chapters, in their order.
QStringList headings(const QTextDocument *document)
{
    QStringList found;
    // Only level 2 counts as a chapter, so a title or subheading at another level never enters the
    // list. The trimmed text must equal an expected heading exactly.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() == 2)
            found << block.text().trimmed();
    return found;
}

// Every link target and every anchor name of the document.
struct Links
{
    // Targets keep the href as written, with its "#", while anchor names carry none: "#status"
    // here matches "status" below.
    QStringList targets;
    QStringList anchors;
};

// Walks the text fragment by fragment, because anchors live in character formats. A link split by
// a change of format is listed once per fragment, so targets can hold duplicates.
Links links(const QTextDocument *document)
{
    Links found;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                found.targets << format.anchorHref();
            // Appends a list: a fragment without names adds nothing.
            found.anchors << format.anchorNames();
        }
    return found;
}

// The block that holds the anchor `name`.
QTextBlock anchorBlock(const QTextDocument *document, const QString &name)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().anchorNames().contains(name))
                return block;
    // An invalid block tells the caller that no fragment carries the name.
    return {};
}

// Where a click on the link to `href` lands, in the viewport.
std::optional<QPoint> linkPoint(const QTextBrowser *text, const QString &href)
{
    const QTextDocument *document = text->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().anchorHref() == href) {
                QTextCursor cursor(block);
                // Fragment positions count from the start of the document, as the cursor's do. One
                // past the start puts the cursor behind the link's first character: a fragment at
                // 120 gives 121. At 120 itself the point would sit on the link's edge, where a
                // click could miss it.
                cursor.setPosition(fragment.fragment().position() + 1);
                // The rectangle is relative to the viewport at its current scroll position, so the
                // point can be clicked only while the link is in view.
                return text->cursorRect(cursor).center();
            }
    return std::nullopt;
}

} // namespace

class ManualWindowTest : public WindowTest
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so every one starts with a main window that has not
    // yet made a manual.
    void init() { openWindow({.untilActive = true}); }
    void cleanup() { closeWindow(); }

    void helpMenu_holdsTheHelpWindowAndTheManual()
    {
        QStringList texts;
        // A separator would add an empty text here and fail the comparison, as would a changed
        // order.
        for (const QAction *item : control<QMenu>("MHilfe")->actions())
            texts << item->text();
        QCOMPARE(texts, (QStringList{"&Hilfe", "Hand&buch", "&Sprache"}));
        QCOMPARE(control<QMenu>("MHilfe")->menuAction()->text(), QStringLiteral("&Hilfe"));
    }

    // Made on first use, beside the main window, which stays usable.
    void handbuch_opensTheGermanManualInAWindowOfItsOwn()
    {
        // Has to come before the trigger, which makes the window.
        QVERIFY(!form()->findChild<ManualWindow *>());
        control<QAction>("Handbuch1")->trigger();
        auto *manual = control<ManualWindow>("Handbuch");
        QVERIFY(QTest::qWaitForWindowExposed(manual));
        // The manual is a child of the main window, yet has to be a top-level window.
        QVERIFY(manual->isWindow());
        QCOMPARE(manual->windowTitle(), QStringLiteral("VESK-01 Handbuch"));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        auto *text = findComponent<QTextBrowser>(manual, "HandbuchText");
        QCOMPARE(text->source().scheme(), QStringLiteral("qrc"));
        QCOMPARE(text->document()->metaInformation(QTextDocument::DocumentTitle),
                 QStringLiteral("Handbuch"));
        QVERIFY(text->toPlainText().contains(QStringLiteral("Rückgängig und Wiederherstellen")));
    }

    // Every function beyond the help window has its chapter.
    void manual_hasAChapterForEachFunction_data()
    {
        QTest::addColumn<QString>("heading");
        // The check runs one way: a heading missing from the manual fails its row, but a new
        // chapter without a row goes unnoticed.
        for (const char *heading : {
                 "Ohne Gerät ausprobieren: der Simulator",
                 "Verbindung prüfen",
                 "Gerät suchen",
                 "Vor dem Programmieren sichern, nach dem Programmieren prüfen",
                 "Mit Gerät vergleichen",
                 "Mit Datei vergleichen",
                 "Verlauf",
                 "Rückgängig und Wiederherstellen",
                 "Standortblatt als PDF",
                 "Funkstrecken prüfen und planen",
                 "Das Fenster einer Funkstrecke",
                 "Gemerkte Einstellungen",
                 "Was die Statuszeile meldet",
                 "Sprache",
             })
            QTest::newRow(heading) << QString::fromUtf8(heading);
    }
    void manual_hasAChapterForEachFunction()
    {
        QFETCH(QString, heading);
        control<QAction>("Handbuch1")->trigger();
        const auto *text =
            findComponent<QTextBrowser>(control<ManualWindow>("Handbuch"), "HandbuchText");
        QVERIFY2(headings(text->document()).contains(heading),
                 qPrintable(headings(text->document()).join(QStringLiteral(" | "))));
    }

    // Each link inside the manual has its target, and a click on one shows it.
    void links_leadToTheirChapters()
    {
        control<QAction>("Handbuch1")->trigger();
        auto *manual = control<ManualWindow>("Handbuch");
        QVERIFY(QTest::qWaitForWindowExposed(manual));
        auto *text = findComponent<QTextBrowser>(manual, "HandbuchText");
        const QTextDocument *document = text->document();
        const Links found = links(document);
        // Compares counts only: 14 chapters need at least 14 link fragments. It also keeps the
        // loop below from passing on a manual that has chapters but no links.
        QVERIFY(found.targets.size() >= headings(document).size());
        for (const QString &target : found.targets) {
            // A link to a web page or another file fails here, as each has to stay within the
            // document.
            QVERIFY2(target.startsWith(QLatin1Char('#')), qPrintable(target));
            QVERIFY2(found.anchors.contains(target.mid(1)), qPrintable(target));
        }

        // The contents' link to the status texts, clicked as a user does.
        const QString target = QStringLiteral("#status");
        const std::optional<QPoint> at = linkPoint(text, target);
        // Stops the test before the empty optional is dereferenced. A link found here also means
        // the loop above has proved its anchor, so the block looked up below exists.
        QVERIFY(at);
        QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, *at);
        const QTextBlock chapter = anchorBlock(document, target.mid(1));
        // Document coordinates in pixels, the same scale as the scroll bar's value.
        const int chapterTop = int(document->documentLayout()->blockBoundingRect(chapter).top());
        const QScrollBar *scroll = text->verticalScrollBar();
        // The view starts at 0, so a click that hit no link fails here.
        QTRY_VERIFY(scroll->value() > 0);
        // With a chapter top of 1500, values from 1481 to 1519 pass. The chapter must lie more
        // than a viewport's height before the end, or the scroll bar stops short of it.
        QVERIFY2(std::abs(scroll->value() - chapterTop) < 20,
                 qPrintable(QStringLiteral("%1 %2").arg(scroll->value()).arg(chapterTop)));
        QCOMPARE(text->source().fragment(), target.mid(1));
    }

    // Asked for again, the one window comes back, as the user left it.
    void handbuchTwice_reusesTheWindow()
    {
        control<QAction>("Handbuch1")->trigger();
        auto *manual = control<ManualWindow>("Handbuch");
        QVERIFY(QTest::qWaitForWindowExposed(manual));
        auto *text = findComponent<QTextBrowser>(manual, "HandbuchText");
        // The bar clamps to its maximum, so the manual must be at least 200 pixels longer than the
        // viewport for the last comparison to hold.
        text->verticalScrollBar()->setValue(200);
        // Closing may only hide the window: the pointers taken above are used again below.
        manual->close();
        QVERIFY(!manual->isVisible());

        control<QAction>("Handbuch1")->trigger();
        QCOMPARE(form()->findChildren<ManualWindow *>().size(), 1);
        QCOMPARE(control<ManualWindow>("Handbuch"), manual);
        QVERIFY(QTest::qWaitForWindowExposed(manual));
        // Loading the page afresh on the second request would put the view back to the top.
        QCOMPARE(text->verticalScrollBar()->value(), 200);
    }
};

QTEST_MAIN(ManualWindowTest)
#include "tst_manualwindow.moc"
