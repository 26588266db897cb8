// Check items that keep their state across starts of the window.
#include "ui/rememberedchoices.h"
#include "windowtesting.h"

#include <QAction>
#include <QFile>
#include <QSettings>
#include <QTest>

using namespace vesk;

class RememberedChoicesTest : public WindowTest
{
    Q_OBJECT

private slots:
    void cleanup() { closeWindow(); }

    void checkItem_offAtFirstStart_thenAsLeft();
    void checkItem_notStored_saysSo();
};

void RememberedChoicesTest::checkItem_offAtFirstStart_thenAsLeft()
{
    openWindow();
    QVERIFY(!control<QAction>("NachdemProgrammierenpruefen1")->isChecked());
    control<QAction>("NachdemProgrammierenpruefen1")->trigger();
    closeWindow();

    openWindow({.keepSettings = true});
    QVERIFY(control<QAction>("NachdemProgrammierenpruefen1")->isChecked());
    control<QAction>("NachdemProgrammierenpruefen1")->trigger();
    closeWindow();

    openWindow({.keepSettings = true});
    QVERIFY(!control<QAction>("NachdemProgrammierenpruefen1")->isChecked());
    QCOMPARE(beeps(), 0);
}

// A configuration folder below a plain file cannot be made, even by root.
void RememberedChoicesTest::checkItem_notStored_saysSo()
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("datei")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    openWindow();
    QSettings::setPath(QSettings::defaultFormat(), QSettings::UserScope,
                       blocker.fileName() + QStringLiteral("/config"));

    control<QAction>("NachdemProgrammierenpruefen1")->trigger();
    QCOMPARE(info(), choiceNotStored);
    QCOMPARE(infoColour(), QColor(Qt::red));
    QCOMPARE(beeps(), 1);
    // The item stays as the user set it for this run.
    QVERIFY(control<QAction>("NachdemProgrammierenpruefen1")->isChecked());
}

QTEST_MAIN(RememberedChoicesTest)
#include "tst_rememberedchoices.moc"
