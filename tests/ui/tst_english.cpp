// The window in English beside German: the language a start chooses, the
// menu that keeps the choice for the next start, and every English text of
// the fixed layout where its German text fits.
#include "files/jobchoices.h"
#include "pdftesting.h"
#include "sheet/sheetpdf.h"
#include "ui/Uhelp.h"
#include "ui/classicwidgets.h"
#include "ui/language.h"
#include "ui/look.h"
#include "ui/manualwindow.h"
#include "ui/plantexts.h"
#include "ui/rememberedchoices.h"
#include "windowtesting.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTextBrowser>
#include <QTranslator>

#include <map>

using namespace vesk;

namespace {

// How much room one text of a fixed control needs and has, in pixels.
struct Room
{
    QString text;
    int needs = 0;
    int has = 0;
};
using Rooms = std::map<QString, Room>;

QString shown(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The room to the right of a control that grows with its text: up to the
// nearest sibling beside it, or the edge of its parent.
int roomBeside(const QWidget *widget)
{
    const QRect own = widget->geometry();
    int right = widget->parentWidget()->contentsRect().right() + 1;
    for (const QObject *object : widget->parentWidget()->children()) {
        const auto *sibling = qobject_cast<const QWidget *>(object);
        if (!sibling || sibling == widget || sibling->isWindow())
            continue;
        const QRect other = sibling->geometry();
        // Boxes that touch in a row or two leave the text clear.
        const int rowsShared =
            std::min(other.bottom(), own.bottom()) - std::max(other.top(), own.top()) + 1;
        if (other.left() > own.left() && rowsShared > 2)
            right = std::min(right, other.left());
    }
    return right - own.left();
}

// A label sizes itself to its text unless the form says otherwise; then its
// lines, wrapped when it wraps, must fit its own width and height.
Room labelRoom(const QLabel *label)
{
    const QVariant autoSize = label->property("autoSize");
    if (!autoSize.isValid() || autoSize.toBool())
        return {label->text(), label->sizeHint().width(), roomBeside(label)};
    const QRect room = label->contentsRect();
    const QFontMetrics metrics = label->fontMetrics();
    if (!label->wordWrap())
        return {label->text(), metrics.horizontalAdvance(label->text()), room.width()};
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, room.width(), 10000),
                             int(label->alignment()) | Qt::TextWordWrap, label->text());
    return {label->text(), needed.height(), room.height()};
}

// Every text of the window's fixed controls, by the control's name: labels
// and captions, buttons with their box or circle, group box titles and the
// items of the combos.
Rooms measure(const QWidget *window)
{
    Rooms rooms;
    const auto add = [&rooms](const QWidget *widget, const QString &what, const Room &room) {
        if (!shown(room.text).trimmed().isEmpty())
            rooms[widget->objectName() + what] = room;
    };
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(u"qt_"))
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            add(widget, {}, labelRoom(label));
        else if (const auto *panel = qobject_cast<const CaptionPanel *>(widget))
            add(widget, {},
                {panel->caption(), panel->fontMetrics().horizontalAdvance(panel->caption()),
                 panel->contentsRect().width()});
        else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            add(widget, {}, {button->text(), button->sizeHint().width(), button->width()});
        else if (const auto *box = qobject_cast<const QGroupBox *>(widget))
            add(widget, {},
                {box->title(), box->fontMetrics().horizontalAdvance(shown(box->title())),
                 box->width() - 16});
        else if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
            const int room = combo->lineEdit() ? combo->lineEdit()->width() : combo->width() - 20;
            for (int i = 0; i < combo->count(); ++i)
                add(widget, QStringLiteral("[%1]").arg(i),
                    {combo->itemText(i), combo->fontMetrics().horizontalAdvance(combo->itemText(i)),
                     room});
        }
    }
    return rooms;
}

// The rows of the window's menu bar: one while every menu's title fits beside the others.
int menuBarRows(const QMenuBar *bar)
{
    QSet<int> tops;
    for (QAction *menu : bar->actions())
        if (menu->isVisible())
            tops.insert(bar->actionGeometry(menu).top());
    return int(tops.size());
}

QAction *languageItem(const QWidget *window, const char *name)
{
    return findComponent<QMenu>(window, "MSprache")->findChild<QAction *>(QLatin1StringView(name));
}

} // namespace

class EnglishTest : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase() { installClassicLook(); }
    void cleanup() { closeWindow(); }

    void chooseLanguage_followsTheChoiceOrTheDesktop_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("desktop");
        QTest::addColumn<Language>("language");
        const auto row = [](const char *name, const char *stored, const QStringList &desktop,
                            Language language) {
            QTest::newRow(name) << QString::fromLatin1(stored) << desktop << language;
        };
        using enum Language;
        row("German desktop", "", {"de-DE", "de"}, German);
        row("English desktop", "", {"en-GB", "en"}, English);
        row("English by an underscore", "", {"en_US"}, English);
        row("a language without a translation", "", {"fr-FR", "fr"}, German);
        row("English behind one without a translation", "", {"fr-FR", "en-US"}, English);
        row("German before English", "", {"de-AT", "en-US"}, German);
        row("no language at all", "", {}, German);
        row("English chosen on a German desktop", "en", {"de-DE"}, English);
        row("German chosen on an English desktop", "de", {"en-US"}, German);
        row("a stored code of no language", "fr", {"en-US"}, English);
    }
    void chooseLanguage_followsTheChoiceOrTheDesktop()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, desktop);
        QFETCH(Language, language);
        QCOMPARE(chooseLanguage(stored, desktop), language);
    }

    // The choice is kept for the next start, which the status label says;
    // this run keeps its language.
    void languageMenu_keepsTheChoiceForTheNextStart()
    {
        openWindow();
        QCOMPARE(control<QMenu>("MSprache")->title(), QStringLiteral("&Sprache"));
        QVERIFY(languageItem(form(), "SpracheDeutsch")->isChecked());
        QCOMPARE(languageItem(form(), "SpracheEnglish")->text(), QStringLiteral("English"));

        languageItem(form(), "SpracheEnglish")->trigger();
        QCOMPARE(loadStoredText(StoredText::Language), QStringLiteral("en"));
        QCOMPARE(info(), QStringLiteral("Die Sprache wechselt beim nächsten Start"));
        QVERIFY(languageItem(form(), "SpracheEnglish")->isChecked());
        QCOMPARE(control<QAbstractButton>("LeseButton")->text(), QStringLiteral("Auslesen"));

        languageItem(form(), "SpracheDeutsch")->trigger();
        QCOMPARE(loadStoredText(StoredText::Language), QStringLiteral("de"));
        QCOMPARE(info(), QStringLiteral("Die Sprache bleibt beim nächsten Start"));
        QCOMPARE(beeps(), 0);
    }

    // A configuration folder below a plain file cannot be made, even by root.
    void languageMenu_choiceNotStored_saysSo()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("datei")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        openWindow();
        setSettingsFolder(blocker.fileName() + QStringLiteral("/config"));

        languageItem(form(), "SpracheEnglish")->trigger();
        QCOMPARE(info(), choiceNotStored());
        QCOMPARE(infoColour(), QColor(Qt::red));
        QCOMPARE(beeps(), 1);
    }

    // Measured with each control's font against its geometry from the form:
    // an English text that outgrows its control would be cut in the window.
    void everyEnglishText_fitsWhereItsGermanTextFits()
    {
        const auto measureAll = [this] {
            openWindow();
            Rooms rooms = measure(form());
            const Thelpform help;
            rooms.merge(measure(&help));
            const int rows = menuBarRows(control<QMenuBar>("MainMenu1"));
            closeWindow();
            return std::pair{rooms, rows};
        };
        const auto [german, germanRows] = measureAll();
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/i18n/vesk01_en.qm")));
        QVERIFY(QCoreApplication::installTranslator(&english));
        const auto [translated, englishRows] = measureAll();
        QCoreApplication::removeTranslator(&english);

        QCOMPARE(englishRows, germanRows);
        QCOMPARE(translated.size(), german.size());
        QStringList cut;
        int changed = 0;
        for (const auto &[name, room] : translated) {
            const Room &before = german.at(name);
            changed += room.text != before.text;
            // Where the German text already takes more, the English may take as much.
            if (room.needs > std::max(room.has, before.needs))
                cut << QStringLiteral("%1: \"%2\" needs %3 px of %4 (German \"%5\")")
                           .arg(name, room.text)
                           .arg(room.needs)
                           .arg(room.has)
                           .arg(before.text);
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        // The translation was in force: most of the window changed.
        QVERIFY2(changed > 50, qPrintable(QString::number(changed)));
    }

    // The English manual is the German one's twin: the same chapters under
    // the same anchors, in the same order, and the same links.
    // German says "Fehler" for one and several; English needs both words.
    void englishCheckSummary_countsOneAndSeveral()
    {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/i18n/vesk01_en.qm")));
        QVERIFY(QCoreApplication::installTranslator(&english));
        const QString one = plantext::checkSummary(1, 2, 0);
        const QString several = plantext::checkSummary(3, 1, 0);
        QCoreApplication::removeTranslator(&english);
        QCOMPARE(one, QStringLiteral("1 error, 2 warnings"));
        QCOMPARE(several, QStringLiteral("3 errors, 1 warning"));
    }

    void englishManual_hasEveryChapterOfTheGerman()
    {
        const auto anchorsAndLinks = [](const char *path) {
            QFile file(QString::fromLatin1(path));
            if (!file.open(QIODevice::ReadOnly))
                qFatal("no %s", path);
            const QString html = QString::fromUtf8(file.readAll());
            QStringList found;
            static const QRegularExpression anchor(QStringLiteral("<a (name|href)=\"([^\"]*)\""));
            for (const QRegularExpressionMatch &m : anchor.globalMatch(html))
                found << m.captured(1) + u' ' + m.captured(2);
            return found;
        };
        const QStringList german = anchorsAndLinks(":/manual/handbuch.html");
        QVERIFY(german.size() > 30);
        QCOMPARE(anchorsAndLinks(":/manual/manual.html"), german);
    }

    // Last: from here on the process speaks English, as after a start on an
    // English desktop.
    void englishStart_showsTheWindowHelpAndManualInEnglish()
    {
        QCOMPARE(installLanguage(*qApp, Language::English), Language::English);
        QCOMPARE(currentLanguage(), Language::English);
        openWindow();
        QCOMPARE(control<QAbstractButton>("LeseButton")->text(), QStringLiteral("Read"));
        QCOMPARE(control<QMenu>("MHilfe")->title(), QStringLiteral("&Help"));
        QCOMPARE(control<QMenu>("MSprache")->title(), QStringLiteral("&Language"));
        QVERIFY(languageItem(form(), "SpracheEnglish")->isChecked());
        // The texts the device and the file fix stay as they are.
        QCOMPARE(control<QLabel>("Version")->text(), QStringLiteral("1.24"));
        QCOMPARE(control<QLabel>("SB1Panel1")->text(), QStringLiteral("neue datei.rt1"));

        const Thelpform help;
        QCOMPARE(help.windowTitle(), QStringLiteral("Help on radio system configuration"));

        control<QAction>("Handbuch1")->trigger();
        auto *manual = form()->findChild<ManualWindow *>();
        QVERIFY(manual);
        QCOMPARE(manual->windowTitle(), QStringLiteral("VESK-01 manual"));
        const QString text = manual->findChild<QTextBrowser *>()->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("Help → Manual")), qPrintable(text.left(300)));
        QVERIFY(!text.contains(QStringLiteral("Handbuch")));
    }

    // A plan's sheets in English: the overview with its findings, and each
    // site's page with its settings in words. Three devices share their own
    // address: the rule they break is said in English too.
    void englishStart_writesTheSiteSheetsInEnglish()
    {
#ifdef Q_OS_WIN
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("the sheet's text needs poppler's pdftotext, which is not installed");
#endif
        if (currentLanguage() != Language::English)
            QCOMPARE(installLanguage(*qApp, Language::English), Language::English);
        QTemporaryDir dir;
        ConfigImage image;
        image.setdefaults();
        QList<sheet::DevicePage> devices;
        for (const char *site : {"Turm.rt1", "Tal.rt1", "Berg.rt1"})
            devices.append({dir.filePath(QString::fromLatin1(site)), image});
        const QString path = dir.filePath(QStringLiteral("plan.pdf"));
        QVERIFY(sheet::writeSheet(path, sheet::planSheet(devices, QDate(2027, 1, 1))));
        const QString text = pdftest::simplified(pdftest::pageTexts(path).join(u' '));
        QVERIFY2(!text.isEmpty(), "pdftotext (poppler-utils) read nothing");
        for (const char *english :
             {"VESK-01 radio link", "Overview", "Check of the radio link", "Error",
              "belongs to several devices", "VESK-01 site sheet", "Settings", "Own address B",
              "Normal mode", "(set when programming)", "Page 1 of", "receive from address (A)",
              "no change on error (switching mode)"})
            QVERIFY2(text.contains(QString::fromUtf8(english)), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Standortblatt")), qPrintable(text));
    }
};

QTEST_MAIN(EnglishTest)
#include "tst_english.moc"
