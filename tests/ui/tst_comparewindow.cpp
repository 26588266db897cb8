// The compares through the window: the menu items, the compare with the
// device and the check after programming, against the built-in simulator.
#include "URxTx01.h"
#include "comparedialog.h"
#include "fieldtable.h"
#include "look.h"
#include "windowtesting.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace vesk;

class CompareWindowTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<QSignalSpy> m_beeps;

    template <class Control = QWidget> Control *control(const char *name) const
    {
        return findComponent<Control>(m_form.get(), name);
    }
    // The texts of a menu's items, separators as empty texts.
    QStringList menuTexts(const char *menu) const
    {
        QStringList texts;
        for (const QAction *item : control<QMenu>(menu)->actions())
            texts << item->text();
        return texts;
    }

private slots:
    void initTestCase() { installClassicLook(); }

    void init()
    {
        m_form = std::make_unique<TForm1>();
        m_beeps = std::make_unique<QSignalSpy>(m_form.get(), &TForm1::beeped);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void cleanup()
    {
        m_beeps.reset();
        m_form.reset();
    }

    void fileMenu_comparesAfterSave()
    {
        QCOMPARE(menuTexts("MDatei"),
                 (QStringList{"&Laden", "&Speichern", "Mit &Datei vergleichen…", "", "E&xit"}));
    }

    // Within one menu an access key leads to one item only.
    void menus_accessKeysUniqueInEachMenu()
    {
        const QList<QMenu *> menus = control<QMenuBar>("MainMenu1")->findChildren<QMenu *>();
        QVERIFY(menus.size() >= 2);
        for (QMenu *menu : menus) {
            QStringList keys;
            for (const QAction *item : menu->actions()) {
                const QString key = QKeySequence::mnemonic(item->text()).toString();
                if (key.isEmpty())
                    continue;
                QVERIFY2(!keys.contains(key),
                         qPrintable(menu->objectName() + QStringLiteral(": ") + item->text()));
                keys << key;
            }
        }
    }

    // The relay combos show the texts the compare and the reports use.
    void relayCombos_showTheFieldTablesItems()
    {
        for (const char *name : {"VRelais1", "VRelais2"}) {
            auto *combo = control<QComboBox>(name);
            QCOMPARE(combo->count(), int(relayBehaviourItems.size()));
            for (int i = 0; i < combo->count(); ++i)
                QCOMPARE(combo->itemText(i), relayBehaviourItems[i].toString());
        }
    }
};

QTEST_MAIN(CompareWindowTest)
#include "tst_comparewindow.moc"
