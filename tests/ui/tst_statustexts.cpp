// Every message the window puts on its status label, at its longest: a
// port such as /dev/ttyUSB0, a long path, the last byte of the image. The
// label is 360 pixels wide and shows one line; what a message leaves out
// goes in the label's tooltip. Built twice: in German, and with VESK_ENGLISH
// in English.
#include "link/port/comport.h"
#include "model/imagecompare.h"
#include "ui/classicwidgets.h"
#include "ui/comparetexts.h"
#include "ui/filemessages.h"
#include "ui/historytexts.h"
#include "ui/language.h"
#include "ui/look.h"
#include "ui/plantexts.h"
#include "ui/portcheck.h"
#include "ui/rememberedchoices.h"
#include "ui/searchtexts.h"
#include "ui/sheettexts.h"
#include "ui/statusfit.h"
#include "ui/transfertexts.h"
#include "windowtesting.h"

#include <QTest>

using namespace vesk;

namespace {

// A 60-character path, as the window's file dialogs hand it over.
const QString longPath =
    QStringLiteral("/home/techniker/Funkstrecken/Nordkette/Standort-12/Turm1.rt1");
// Used as the default byte of transfer(), so a message that quotes a byte number has three digits
// to fit.
constexpr int lastByte = 127;

using Message = std::function<QString(const StatusLine &)>;

// A text that does not depend on the label.
Message fixed(const QString &text)
{
    // The text is captured by value, because the row outlives the data function that built it.
    // Being finished at that point, it must already be in the language under test.
    return [text](const StatusLine &) { return text; };
}
// A message that names a file, shortened by the window to fit.
Message naming(const std::function<QString(const QString &)> &message, const QString &name)
{
    // Nothing is shortened here. The name is fitted when the test calls the message with the label
    // of an open window; while the rows are being built, no window is open yet.
    return [message, name](const StatusLine &label) { return fitName(label, message, name); };
}

// A port by its device, or by a name that stands for one: "COM1 (/dev/ttyS0)".
PortProbe port(OpenFailure failure, const QString &group = {},
               const QString &name = QStringLiteral("/dev/ttyUSB0"))
{
    // The device stays the same whatever the name is. With the default name the two are equal;
    // with "COM2" they differ, which is the case of a name standing for a device.
    PortProbe probe;
    probe.name = name;
    probe.device = QStringLiteral("/dev/ttyUSB0");
    probe.failure = failure;
    probe.group = group;
    // Set for failed probes too, and three digits long, so that a text quoting it is measured with
    // a wide number.
    probe.latencyTimerMs = 255;
    return probe;
}

// A caller gives a byte only where the position matters, as for a device that stops answering at
// byte 0; otherwise the last one is used.
TransferResult transfer(TransferResult::Kind kind, int byte = lastByte)
{
    return {kind, byte};
}

// Every setting differs: the longest list of names a compare can give.
QList<Difference> everyDifference()
{
    ConfigImage window;
    window.setdefaults();
    ConfigImage device;
    // The complement differs from its byte in all eight bits, so no byte can match by chance. The
    // operator works on int, hence the cast: 5 becomes -6 and then 250 as a quint8.
    for (int i = 0; i < ConfigImage::Size; ++i)
        device.EDATA[i] = quint8(~window.EDATA[i]);
    // Both sides go through asProgrammed(), so what is compared is the form that would be
    // programmed, not the raw images.
    return compareImages(asProgrammed(window), asProgrammed(device));
}

} // namespace

// Lets a std::function travel through QVariant, which addColumn and QFETCH need. It has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Message)

class StatusTextsTest : public WindowTest
{
    Q_OBJECT

private slots:
    // Qt Test runs this once, before any data function. The order matters: rows made with fixed()
    // hold texts already worded, so a language installed later would not reach them.
    void initTestCase()
    {
        installClassicLook();
#ifdef VESK_ENGLISH
        QCOMPARE(installLanguage(*qApp, Language::English), Language::English);
        // Compares a real text as well as the return value. Without it, a run with no translation
        // in effect would measure the German texts a second time and pass.
        QCOMPARE(transferMessage({TransferResult::Kind::Read}).text,
                 QStringLiteral("Data read successfully"));
#endif
    }
    // Runs anew for each data row, so a message is measured on a label that no earlier row has
    // touched.
    void init()
    {
        openWindow();
    }
    void cleanup()
    {
        closeWindow();
    }

    void everyMessage_fitsTheStatusLabel_data()
    {
        using Kind = TransferResult::Kind;
        QTest::addColumn<Message>("message");
        // Qt Test copies the row name, so the temporary behind qPrintable() only has to last until
        // the call ends.
        const auto row = [](const char *name, const Message &message) {
            QTest::newRow(name) << message;
        };
        const auto text = [&row](const char *name, const QString &message) {
            row(name, fixed(message));
        };

        using namespace filemessage;
        for (const QString &message : {loaded(), loadCancelled(), loadFailed(), saved(),
                                       saveCancelled(), saveFailed(), compareCancelled()})
            text(qPrintable(QStringLiteral("file: ") + message), message);

        // One result gives three rows: its own message, that message inside the failed backup's,
        // and the result with the history lost. The wrapped forms are measured separately because
        // a message that fits alone may not fit with words added.
        for (const TransferResult &result :
             {transfer(Kind::Read), transfer(Kind::Programmed), transfer(Kind::NoAnswer, 0),
              transfer(Kind::NoAnswer), transfer(Kind::LineNoise), transfer(Kind::Interrupted)}) {
            const StatusMessage message = transferMessage(result);
            text(qPrintable(QStringLiteral("transfer: ") + message.text), message.text);
            text(qPrintable(QStringLiteral("backup failed: ") + message.text),
                 historymessage::backupFailed(message).text);
            text(qPrintable(QStringLiteral("history lost: ") + message.text),
                 historymessage::withHistoryLost(result).text);
        }
        text("history not saved", historymessage::notSaved());
        text("backup not saved", historymessage::backupNotSaved().text);
        text("choice not stored", choiceNotStored());
        for (const QString &busy : {busytext::programming(), busytext::deviceCheck(),
                                    busytext::search(), busytext::transfer(), busytext::planLoop()})
            text(qPrintable(busy), busy);

        for (const CompareTarget target : {CompareTarget::Device, CompareTarget::File}) {
            text("compare: none", compareSummary(target, 0));
            text("compare: many", compareSummary(target, 128));
        }
        text("program check: good", programCheckSummary({}));
        // The window's own choice between the names and their count.
        for (const qsizetype count : {1, 2, 3, 1000}) {
            // mid() stops at the end of the list, so 1000 simply means the whole of it. The row is
            // therefore named after differences.size(), not after count.
            const QList<Difference> differences = everyDifference().mid(0, count);
            row(qPrintable(QStringLiteral("program check: %1 differ").arg(differences.size())),
                [differences](const StatusLine &label) {
                    // Both wordings are handed over, and the choice falls against the live label.
                    // The list is captured by value, since the loop's own copy is gone by then.
                    return fitOr(label, programCheckSummary(differences),
                                 programCheckCount(differences.size()));
                });
        }

        // A port's name is any text a file brought: the window shortens it.
        const PortProbe sim{QStringLiteral("SIM"), {}, true, OpenFailure::None, {}};
        // These three and the 3 names times 6 outcomes below make 21 probes, and with three rows
        // for each, 63 rows. Only the probe here carries a group; the loop passes none.
        QList<PortProbe> probes{sim, PortProbe{},
                                port(OpenFailure::AccessRefused, QStringLiteral("dialout"))};
        for (const QString &name : {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("COM2"),
                                    QStringLiteral("/dev/serial/by-id/"
                                                   "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0")})
            for (const OpenFailure failure :
                 {OpenFailure::None, OpenFailure::NoSuchPort, OpenFailure::NotSerial,
                  OpenFailure::AccessRefused, OpenFailure::InUse, OpenFailure::Other})
                probes.append(port(failure, {}, name));
        for (const PortProbe &probe : probes) {
            // Worded without a fitter, so the port's name is unshortened. It serves only to name
            // the rows; the texts measured are made again with nameFitter().
            const QString name = portCheckMessage(probe).text;
            row(qPrintable(QStringLiteral("port: ") + name), [probe](const StatusLine &label) {
                return portCheckMessage(probe, nameFitter(label)).text;
            });
            row(qPrintable(QStringLiteral("start: ") + name), [probe](const StatusLine &label) {
                return openFailureText(probe, nameFitter(label));
            });
            row(qPrintable(QStringLiteral("program check: ") + name),
                [probe](const StatusLine &label) {
                    return programCheckFailureText(probe, nameFitter(label));
                });
        }
        const DeviceProbeResult answered{DeviceProbeResult::Kind::Answered, port(OpenFailure::None),
                                         255, 255, 255};
        text("device check running", deviceCheckRunningText());
        text("device answers", deviceCheckMessage(answered).text);
        text("device silent", deviceCheckMessage({DeviceProbeResult::Kind::Silent, {}}).text);
        text("line talks", deviceCheckMessage({DeviceProbeResult::Kind::Talks, {}}).text);
        text("search running", searchRunningText());
        text("several devices", severalDevicesText());
        text("device chosen", deviceChosenText(answered));
        text("no port", noDeviceMessage(0).text);
        text("no device", noDeviceMessage(1).text);

        text("plan: no findings", plantext::checkSummary(0, 0, 0));
        text("plan: findings", plantext::checkSummary(1000, 1000, 0));
        text("plan: unreadable", plantext::checkSummary(0, 0, 1000));
        text("plan: check cancelled", plantext::checkCancelled());
        text("plan: cancelled", plantext::planCancelled());
        // naming() wants a function of the name alone, so the lambda fixes the two counts. The
        // messages below take just the name and are passed directly.
        row("plan: written",
            naming([](const QString &folder) { return plantext::filesWritten(99, 99, folder); },
                   longPath));
        row("plan: folder not made", naming(plantext::folderNotMade, longPath));
        row("plan: file not written", naming(plantext::fileNotWritten, longPath));
        row("plan: site not removed", naming(plantext::siteNotRemoved, longPath));

        text("sheet: cancelled", sheettext::cancelled());
        row("sheet: written", naming(sheettext::written, longPath));
        row("sheet: not written", naming(sheettext::notWritten, longPath));
    }
    void everyMessage_fitsTheStatusLabel()
    {
        QFETCH(Message, message);
        const auto *label = control<StatusLine>("info");
        // Here the row's function finally meets a real label, and any shortening takes place.
        const QString text = message(*label);
        QVERIFY2(label->holds(text),
                 qPrintable(QStringLiteral("%1 px: %2")
                                .arg(label->fontMetrics().horizontalAdvance(text))
                                .arg(text)));
    }

    // A message worded too long all the same shows its start and is whole
    // in the tooltip; the warning fails any window test that shows one.
    void tooLongMessage_isCutAtItsEnd_wholeInTheTooltip()
    {
        auto *label = control<StatusLine>("info");
        const QString tooLong = QStringLiteral("Anfang ") + QString(200, QLatin1Char('x'));
        // Must come before setMessage(). The text has to match exactly, and the test also fails if
        // the warning never appears.
        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(QStringLiteral("A message does not fit the status label: ") + tooLong));
        label->setMessage(tooLong, QStringLiteral("Mehr dazu"));
        QVERIFY(label->text().startsWith(QStringLiteral("Anfang x")));
        QVERIFY(label->holds(label->text()));
        QCOMPARE(label->toolTip(), tooLong + QStringLiteral("\nMehr dazu"));

        // A message that fits, given without a detail, must also clear the tooltip left by the one
        // before.
        label->setMessage(QStringLiteral("kurz"));
        QCOMPARE(label->text(), QStringLiteral("kurz"));
        QCOMPARE(label->toolTip(), QString());
    }

    // The 50-pixel port panel keeps a port's both ends, the whole name in its tooltip.
    void portPanel_showsBothEndsOfALongName()
    {
        const QString name = QStringLiteral("/dev/pts/12");
        control<ComPort>("RS232")->setPort(name);
        form()->showdata();
        const auto *panel = control<StatusPanel>("SB1Panel0");
        QCOMPARE(panel->toolTip(), name);
        const QString shown = panel->shownText();
        // For "/dev/pts/12" the leading slash and the final 12 must survive, with an ellipsis
        // (U+2026) for what was dropped between them.
        QVERIFY2(shown.startsWith(QLatin1Char('/')) && shown.endsWith(QStringLiteral("12")) &&
                     shown.contains(QChar(0x2026)),
                 qPrintable(shown));
        QVERIFY(panel->fontMetrics().horizontalAdvance(shown) <= panel->contentsRect().width());

        // The opposite case: a name short enough is shown whole, with no ellipsis left from the
        // long one.
        control<ComPort>("RS232")->setPort(QStringLiteral("COM1"));
        form()->showdata();
        QCOMPARE(panel->shownText(), QStringLiteral("COM1"));
    }
};

// Creates the QApplication before the test object, so qApp is already there when initTestCase()
// installs the language.
QTEST_MAIN(StatusTextsTest)
#include "tst_statustexts.moc"
