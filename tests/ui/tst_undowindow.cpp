// Undo and redo of the window's image: every change is one step, from the
// menu and from the standard keys, and the keys of the file and help
// commands.
#include "files/buildfile.h"
#include "files/history.h"
#include "files/rt1io.h"
#include "imagetesting.h"
#include "ui/filemessages.h"
#include "windowtesting.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vesk;

namespace {

ConfigImage fileImage()
{
    ConfigImage image;
    image.setdefaults();
    image.set(offset::OwnAddress, 77);
    image.set(offset::Mode, 4);
    image.set(offset::Relay1, 0x05); // kept: a loaded image shows in its own mode
    return image;
}

// A read from a simulated device on a pseudo-terminal, which Windows does not have.
#ifdef Q_OS_UNIX
constexpr int transferTimeoutMs = 10000;

ConfigImage deviceImage()
{
    ConfigImage image;
    image.setdefaults();
    image.set(offset::OwnAddress, 42);
    image.set(offset::FirmwareMajor, 3);
    image.set(offset::FirmwareMinor, 1);
    return image;
}
#endif

} // namespace

class UndoWindowTest : public WindowTest
{
    Q_OBJECT

private slots:
    void init() { openWindow({.untilActive = true}); }
    void cleanup() { closeWindow(); }

    void walk_undoneAndRedoneStepByStep();
    void typedText_ctrlZUndoesTheTypingOnly();
    void restingFocus_menuCommandEntersNothing_data();
    void restingFocus_menuCommandEntersNothing();
#ifdef Q_OS_UNIX
    void program_forcingIsAStepOfItsOwn();
#endif
    void standardKeys_openTheirCommands_data();
    void standardKeys_openTheirCommands();

private:
    QAction *undo() const
    {
        return control<QAction>("Rueckgaengig1");
    }
    QAction *redo() const
    {
        return control<QAction>("Wiederherstellen1");
    }
    // The lines "Speichern" would write now, without the port's: the port
    // is no part of the image and has no steps.
    QStringList savedLines() const
    {
        QStringList lines = rt1::BuildFile(form()->image(), form()->portName(),
                                           control<QLabel>("Firmware")->text());
        lines.removeAt(ConfigImage::Size);
        return lines;
    }
};

// An edit, a mode choice, a load and a read (where a simulated device can
// serve it); a failed load adds no step.
// Undone one by one, each step gives back what the window showed and would
// have saved before it; redone, the same again.
void UndoWindowTest::walk_undoneAndRedoneStepByStep()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("anlage.rt1"));
    QVERIFY(rt1::save(path,
                      rt1::BuildFile(fileImage(), QStringLiteral("COM1"), QStringLiteral("0.0"))));
    QVERIFY(!undo()->isEnabled() && !redo()->isEnabled());

    QList<QStringList> saved{savedLines()};
    QList<bool> broadcast{false};
    const auto step = [&] {
        saved.append(savedLines());
        broadcast.append(control<QRadioButton>("RBbroadcast")->isChecked());
    };

    auto *own = control<QLineEdit>("Adr_self");
    own->setFocus();
    own->selectAll();
    QTest::keyClicks(own, QStringLiteral("12"));
    QTest::keyClick(own, Qt::Key_Return);
    QCOMPARE(form()->image().at(offset::OwnAddress), 12);
    step();
    QTest::mouseClick(control("RBbroadcast"), Qt::LeftButton);
    QVERIFY(form()->image().isBroadcast());
    step();
    form()->loadFile(path);
    QCOMPARE(form()->image().at(offset::OwnAddress), 77);
    step();
    form()->loadFile(dir.filePath(QStringLiteral("fehlt.rt1")));
    QCOMPARE(info(), filemessage::loadFailed());
#ifdef Q_OS_UNIX
    connectDevice(deviceImage());
    QTest::mouseClick(control("LeseButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("Daten erfolgreich gelesen"),
                              transferTimeoutMs);
    QCOMPARE(form()->image().at(offset::OwnAddress), 42);
    step();
    const QString last = QStringLiteral(" 42");
#else
    const QString last = QStringLiteral(" 77");
#endif

    // Ctrl+Z with the focus in an edit that shows its value undoes the image.
    own->setFocus();
    for (qsizetype n = saved.size() - 2; n >= 0; --n) {
        QVERIFY(undo()->isEnabled());
        QTest::keyClick(own, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(savedLines(), saved[n]);
        QCOMPARE(control<QRadioButton>("RBbroadcast")->isChecked(), broadcast[n]);
        QCOMPARE(control<QRadioButton>("RBnormal")->isChecked(), !broadcast[n]);
    }
    QVERIFY(!undo()->isEnabled());
    for (qsizetype n = 1; n < saved.size(); ++n) {
        QVERIFY(redo()->isEnabled());
        if (n % 2)
            QTest::keyClick(own, Qt::Key_Y, Qt::ControlModifier);
        else
            redo()->trigger();
        QCOMPARE(savedLines(), saved[n]);
        QCOMPARE(control<QRadioButton>("RBbroadcast")->isChecked(), broadcast[n]);
    }
    QVERIFY(!redo()->isEnabled());
    QCOMPARE(own->text(), last);
}

#ifdef Q_OS_UNIX
// The program transfer sends bytes 60 to 62 as the device must have them;
// the window shows them so, and an edit after it undoes only itself.
void UndoWindowTest::program_forcingIsAStepOfItsOwn()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("anlage.rt1"));
    ConfigImage image = fileImage();
    image.set(61, 50);
    QVERIFY(rt1::save(path, rt1::BuildFile(image, QStringLiteral("COM1"), QStringLiteral("0.0"))));
    form()->loadFile(path);
    connectDevice(deviceImage());
    QTest::mouseClick(control("ProgButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("Daten erfolgreich programmiert"),
                              transferTimeoutMs);
    QCOMPARE(form()->image().at(61), 100);

    auto *own = control<QLineEdit>("Adr_self");
    own->setFocus();
    own->selectAll();
    QTest::keyClicks(own, QStringLiteral("7"));
    QTest::keyClick(own, Qt::Key_Return);
    QTest::keyClick(own, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form()->image().at(offset::OwnAddress), 77);
    QCOMPARE(form()->image().at(61), 100);
    QTest::keyClick(own, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form()->image().at(61), 50);
}
#endif

void UndoWindowTest::typedText_ctrlZUndoesTheTypingOnly()
{
    auto *own = control<QLineEdit>("Adr_self");
    own->setFocus();
    own->selectAll();
    QTest::keyClicks(own, QStringLiteral("9"));
    QTest::keyClick(own, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(own->text(), QStringLiteral("  1"));
    QCOMPARE(form()->image().at(offset::OwnAddress), 1);
    QVERIFY(!undo()->isEnabled());
}

namespace {
enum class Command { Save, UndoKey, Exit };
}
Q_DECLARE_METATYPE(Command)

void UndoWindowTest::restingFocus_menuCommandEntersNothing_data()
{
    QTest::addColumn<Command>("command");
    QTest::newRow("Speichern") << Command::Save;
    QTest::newRow("Ctrl+Z") << Command::UndoKey;
    QTest::newRow("E&xit") << Command::Exit;
}

// The focus rests in the report interval, nothing typed: a command from the
// menu or its keys must not enter the field again, which would rerun the
// repeat-count rule (byte 62 from 10 to 35) as an edit of its own.
void UndoWindowTest::restingFocus_menuCommandEntersNothing()
{
    QFETCH(Command, command);
    auto *own = control<QLineEdit>("Adr_self");
    if (command != Command::Exit) {
        own->setFocus();
        own->selectAll();
        QTest::keyClicks(own, QStringLiteral("12"));
        QTest::keyClick(own, Qt::Key_Return);
    }
    auto *interval = control<QLineEdit>("Testzyklus");
    interval->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), interval);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ruhend.rt1"));
    switch (command) {
    case Command::Save: {
        answerFileDialog([this] { control<QAction>("Speichern1")->trigger(); }, path);
        const auto saved = rt1::load(path);
        QVERIFY(saved);
        QCOMPARE(saved->image.at(offset::RepeatCount), 10);
        QCOMPARE(saved->image.at(offset::OwnAddress), 12);
        break;
    }
    case Command::UndoKey:
        QTest::keyClick(interval, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form()->image().at(offset::OwnAddress), 1);
        QVERIFY(!undo()->isEnabled());
        break;
    case Command::Exit:
        control<QAction>("Exit1")->trigger();
        QVERIFY(!form()->isVisible());
        QCOMPARE(History(historyFolder()).entries().size(), 0);
        break;
    }
    QCOMPARE(form()->image().at(offset::RepeatCount), 10);
}

void UndoWindowTest::standardKeys_openTheirCommands_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("cancelled");
    QTest::newRow("Ctrl+O loads") << QKeySequence(QKeySequence::Open)
                                  << filemessage::loadCancelled();
    QTest::newRow("Ctrl+S saves") << QKeySequence(QKeySequence::Save)
                                  << filemessage::saveCancelled();
}

void UndoWindowTest::standardKeys_openTheirCommands()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, cancelled);
    answerFileDialog([&] { QTest::keySequence(form(), keys); }, QString());
    QCOMPARE(info(), cancelled);
}

QTEST_MAIN(UndoWindowTest)
#include "tst_undowindow.moc"
