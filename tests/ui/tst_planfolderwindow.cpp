// The window of a plan folder: its sites with their settings, fingerprints
// and last programming, the findings of its check selecting the sites they
// name, a site loaded into the main window, the folder's changes noticed,
// and the workshop loop over its sites on pseudo-terminal devices that are
// plugged and pulled as an operator does.
#include "files/buildfile.h"
#include "files/history.h"
#include "files/jobchoices.h"
#include "files/rt1io.h"
#include "files/shownpath.h"
#include "imagetesting.h"
#include "impostorrows.h"
#include "link/engine/protocol.h"
#include "model/configdocument.h"
#include "model/fingerprint.h"
#include "model/imagecompare.h"
#include "plan/chain.h"
#include "plansites.h"
#include "session/productionlog.h"
#include "ui/look.h"
#include "ui/planchaindialog.h"
#include "ui/planloopview.h"
#include "ui/plansitemodel.h"
#include "ui/planwindow.h"
#include "windowtesting.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace vesk;

namespace {

// Long enough for a program transfer with its check, and a probe's wait.
constexpr int Bound = 20000;

using Change = SiteChange;

ConfigImage loaded(const QString &path)
{
    return rt1::load(path)->image;
}

QPushButton *buttonWithText(const QWidget *box, const QString &text)
{
    for (QPushButton *button : box->findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    qFatal("no button %s", qPrintable(text));
}

} // namespace

class PlanFolderWindowTest : public WindowTest
{
    Q_OBJECT

private:
    // "Funkstrecke öffnen…" on `folder`: the user goes into it and takes it.
    PlanWindow *openPlan(const QString &folder)
    {
        answerModal([this] { control<QAction>("Funkstreckeoeffnen1")->trigger(); },
                    [&folder](QWidget *modal) {
                        auto *dialog = qobject_cast<QFileDialog *>(modal);
                        QVERIFY(dialog);
                        dialog->setDirectory(folder);
                        QCOMPARE(dialog->selectedFiles(), QStringList{folder});
                        static_cast<QDialog *>(dialog)->accept();
                    });
        PlanWindow *window = planWindow();
        if (window && !QTest::qWaitForWindowExposed(window))
            return nullptr;
        return window;
    }
    PlanWindow *planWindow() const { return form()->findChild<PlanWindow *>(); }
    static QString cell(const PlanWindow *window, int row, int column)
    {
        const auto *table = findComponent<QTableView>(window, "PlanSites");
        return table->model()->index(row, column).data().toString();
    }
    static QStringList column(const PlanWindow *window, int column)
    {
        QStringList texts;
        const auto *table = findComponent<QTableView>(window, "PlanSites");
        for (int row = 0; row < table->model()->rowCount(); ++row)
            texts.append(cell(window, row, column));
        return texts;
    }
    static QList<int> selectedRows(const PlanWindow *window)
    {
        QList<int> rows;
        const auto *table = findComponent<QTableView>(window, "PlanSites");
        for (const QModelIndex &index : table->selectionModel()->selectedRows())
            rows.append(index.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    static QString text(const PlanWindow *window, const char *label)
    {
        return findComponent<QLabel>(window, label)->text();
    }
    // "Programmieren…" on `port`, the log going to `log`.
    static void program(PlanWindow *window, const QString &port, const QString &log = {})
    {
        const bool shown =
            answerModal([window] { findComponent<QPushButton>(window, "PlanProgram")->click(); },
                        [&](QWidget *dialog) {
                            auto *ports = findComponent<QComboBox>(dialog, "PlanPort");
                            if (port == QLatin1String("Simulator"))
                                ports->setCurrentIndex(ports->count() - 1);
                            else
                                ports->setEditText(port);
                            findComponent<QLineEdit>(dialog, "PlanLog")->setText(log);
                            findComponent<QPushButton>(dialog, "PlanStart")->click();
                        });
        QVERIFY(shown);
    }

    std::unique_ptr<QTemporaryDir> m_folder;

private slots:
    void initTestCase() { installClassicLook(); }
    void init()
    {
        // Each test its own plan folder, and a main window without pacing:
        // the simulator's pace is not what these tests are about.
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        openWindow({.pacedSimulator = false});
    }
    void cleanup() { closeWindow(); }

    // A row per site with its settings in the compare's words, the short
    // fingerprint, and when the history last saw exactly that image
    // programmed: a programming of another image of the same address does
    // not count.
    void table_showsEachSiteAndItsLastProgramming()
    {
        const QStringList paths = writeSites(m_folder->path(), [](int site, ConfigImage &image) {
            if (site == 3) {
                image.set(offset::Mode, 5);
                image.setU16(offset::TimeoutAB, 42);
            }
        });
        History history(historyFolder());
        const QDateTime programmed(QDate(2026, 11, 3), QTime(14, 25), Qt::UTC);
        QVERIFY(history.write(HistoryEvent::Programmed, asProgrammed(loaded(paths[1])),
                              QStringLiteral("/dev/ttyUSB0"), -1, programmed));
        ConfigImage other = loaded(paths[0]);
        other.set(offset::ReportInterval, 9);
        QVERIFY(history.write(HistoryEvent::Programmed, asProgrammed(other),
                              QStringLiteral("/dev/ttyUSB0"), -1, programmed));

        PlanWindow *window = openPlan(m_folder->path());
        QVERIFY(window);
        QTRY_VERIFY(window->isVisible());
        using C = PlanSiteModel;
        QCOMPARE(column(window, C::File),
                 (QStringList{"site-01.rt1", "site-02.rt1", "site-03.rt1"}));
        QCOMPARE(column(window, C::Source), (QStringList{"1", "2", "3"}));
        QCOMPARE(column(window, C::Own), (QStringList{"2", "3", "4"}));
        QCOMPARE(column(window, C::Target), (QStringList{"3", "4", "5"}));
        QCOMPARE(column(window, C::Mode), (QStringList{"Normalbetrieb", "Normalbetrieb",
                                                       "Broadcastbetrieb, 5 Wiederholungen"}));
        QCOMPARE(cell(window, 2, C::TimeoutAB), QStringLiteral("42 s"));
        for (int row = 0; row < 3; ++row)
            QCOMPARE(cell(window, row, C::Fingerprint), shortFingerprint(loaded(paths[row])));
        QCOMPARE(
            column(window, C::LastProgrammed),
            (QStringList{"nie", programmed.toLocalTime().toString("dd.MM.yyyy HH:mm"), "nie"}));
        QCOMPARE(text(window, "PlanFolder"),
                 QStringLiteral("Ordner: ") + shownPath(m_folder->path()));
        // Site 3 sends in broadcast mode: no chain's end, but a mixed plan.
        QCOMPARE(text(window, "PlanSummary"), QStringLiteral("Keine Fehler, 2 Warnungen"));
        QCOMPARE(column(window, C::Findings), (QStringList{"2 Warnungen", "1 Warnung", ""}));

        // Opened again on the same folder, the one window comes up.
        openPlan(m_folder->path());
        QCOMPARE(form()->findChildren<PlanWindow *>().size(), 1);
    }

    // Selecting a finding selects the sites it names; a site double-clicked
    // goes into the main window.
    void findings_selectTheirSites_andASiteLoads()
    {
        const QStringList paths = writeSites(m_folder->path(), [](int site, ConfigImage &image) {
            if (site == 2)
                image.set(offset::TargetAddress, 9);
        });
        PlanWindow *window = openPlan(m_folder->path());
        QVERIFY(window);
        QCOMPARE(text(window, "PlanSummary"), QStringLiteral("2 Fehler, 2 Warnungen"));
        QCOMPARE(column(window, PlanSiteModel::Findings),
                 (QStringList{"1 Warnung", "2 Fehler", "2 Fehler, 1 Warnung"}));
        auto *findings = findComponent<QTableWidget>(window, "PlanFindings");
        QCOMPARE(findings->rowCount(), 4);
        QCOMPARE(findings->item(1, 1)->text(), QStringLiteral("site-02.rt1, site-03.rt1"));
        findings->selectRow(1);
        QCOMPARE(selectedRows(window), (QList<int>{1, 2}));
        findings->selectRow(0);
        QCOMPARE(selectedRows(window), QList<int>{0});

        auto *sites = findComponent<QTableView>(window, "PlanSites");
        const QRect second = sites->visualRect(sites->model()->index(1, PlanSiteModel::File));
        // A double click begins with a press, which the view needs to see.
        QTest::mousePress(sites->viewport(), Qt::LeftButton, {}, second.center());
        QTest::mouseDClick(sites->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(form()->image().at(offset::TargetAddress), 9);
        QCOMPARE(form()->imageFile(), paths[1]);
    }

    // Edits that no file keeps go only on the user's word.
    void siteLoad_overUnsavedEdits_asksFirst()
    {
        writeSites(m_folder->path());
        auto *own = control<QLineEdit>("Adr_self");
        QTest::mouseClick(own, Qt::LeftButton);
        own->selectAll();
        QTest::keyClicks(own, QStringLiteral("77"));
        QTest::keyClick(own, Qt::Key_Tab);
        QCOMPARE(form()->image().at(offset::OwnAddress), 77);
        PlanWindow *window = openPlan(m_folder->path());
        QVERIFY(window);
        const auto load = [window] {
            auto *sites = findComponent<QTableView>(window, "PlanSites");
            emit sites->doubleClicked(sites->model()->index(2, 0));
        };
        QString question;
        answerModal(load, [&question](QWidget *box) {
            question = findComponent<QLabel>(box, "qt_msgbox_label")->text();
            buttonWithText(box, QStringLiteral("Abbrechen"))->click();
        });
        QCOMPARE(question, QStringLiteral("Die Einstellungen im Fenster haben Änderungen, die "
                                          "noch nicht gespeichert sind.\n\nsite-03.rt1 trotzdem "
                                          "laden?"));
        QCOMPARE(form()->image().at(offset::OwnAddress), 77);
        answerModal(load,
                    [](QWidget *box) { buttonWithText(box, QStringLiteral("&Laden"))->click(); });
        QCOMPARE(form()->image().at(offset::OwnAddress), 4);
    }

    // A file changed on disk leaves the table stale until "Prüfen" reads it
    // again; a file that is no site (a log) changes nothing.
    void changedFolder_isNoticed_andCheckReadsItAgain()
    {
        const QStringList paths = writeSites(m_folder->path());
        PlanWindow *window = openPlan(m_folder->path());
        QVERIFY(window);
        auto *stale = findComponent<QLabel>(window, "PlanStale");
        QVERIFY(stale->isHidden());
        ConfigImage image = loaded(paths[2]);
        image.set(offset::TargetAddress, 4); // its own address
        QVERIFY(rt1::save(paths[2], rt1::BuildFile(image, QStringLiteral("COM1"), "0.0")));
        QTRY_VERIFY(!stale->isHidden());
        QCOMPARE(cell(window, 2, PlanSiteModel::Target), QStringLiteral("5"));
        findComponent<QPushButton>(window, "PlanCheck")->click();
        QVERIFY(stale->isHidden());
        QCOMPARE(cell(window, 2, PlanSiteModel::Target), QStringLiteral("4"));
        QVERIFY2(!text(window, "PlanSummary").startsWith(QStringLiteral("Keine Fehler")),
                 qPrintable(text(window, "PlanSummary")));

        // A new site is a change of the plan too.
        QVERIFY(QFile::copy(paths[0], m_folder->filePath(QStringLiteral("site-04.rt1"))));
        QTRY_VERIFY(!stale->isHidden());
        findComponent<QPushButton>(window, "PlanCheck")->click();
        QCOMPARE(column(window, PlanSiteModel::File).size(), 4);
    }

    // Three sites, one device plugged and pulled: a device that differs is
    // followed by another for the same site; every device is in the log
    // and the history, and each row says how its site ended.
    void loop_goesSiteBySite_andAsksAgainForAFailedSite()
    {
        const QStringList paths = writeSites(m_folder->path());
        PtyDevice device{ConfigImage{}};
        QVERIFY(device.isValid());
        PlanWindow *window = openPlan(m_folder->path());
        QVERIFY(window);
        const QString log = m_folder->filePath(QStringLiteral("werkstatt.csv"));
        auto *prompt = findComponent<QLabel>(window, "PlanPrompt");
        const auto result = [window](int row) { return cell(window, row, PlanSiteModel::Result); };

        // The device already on the line becomes site-01.
        program(window, device.port(), log);
        QVERIFY(findComponent<QWidget>(window, "PlanLoop")->isVisible());
        QVERIFY(!findComponent<QPushButton>(window, "PlanProgram")->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(result(0), QStringLiteral("programmiert und geprüft"), Bound);
        QCOMPARE(prompt->text(), QStringLiteral("Gerät abziehen"));
        QCOMPARE(text(window, "PlanPhase"), QStringLiteral("Prüfen"));
        COMPARE_IMAGES(device.image(), asProgrammed(shownImage(loaded(paths[0]))));

        // A device that keeps its own address differs: site-02 is asked again.
        device.unplug();
        QTRY_COMPARE_WITH_TIMEOUT(prompt->text(), QStringLiteral("Gerät für site-02 anschließen"),
                                  Bound);
        QCOMPARE(selectedRows(window), QList<int>{1});
        device.plugIn(ConfigImage{}, SimFaults{.keepsOldByteAt = offset::OwnAddress});
        QTRY_COMPARE_WITH_TIMEOUT(result(1),
                                  QStringLiteral("weicht ab: 1 Unterschied, bei Byte 10"), Bound);
        device.unplug();
        QTRY_COMPARE_WITH_TIMEOUT(prompt->text(),
                                  QStringLiteral("Gerät für site-02 erneut anschließen"), Bound);
        device.plugIn(ConfigImage{});
        QTRY_COMPARE_WITH_TIMEOUT(result(1), QStringLiteral("programmiert und geprüft"), Bound);
        device.unplug();
        QTRY_COMPARE_WITH_TIMEOUT(prompt->text(), QStringLiteral("Gerät für site-03 anschließen"),
                                  Bound);
        device.plugIn(ConfigImage{});
        QTRY_COMPARE_WITH_TIMEOUT(text(window, "PlanStatus"),
                                  QStringLiteral("Alle 3 Geräte programmiert und geprüft"), Bound);
        QVERIFY(!findComponent<QWidget>(window, "PlanLoop")->isVisible());
        QVERIFY(findComponent<QPushButton>(window, "PlanProgram")->isEnabled());
        QCOMPARE(result(2), QStringLiteral("programmiert und geprüft"));
        for (const QString &when : column(window, PlanSiteModel::LastProgrammed))
            QVERIFY2(when != QStringLiteral("nie"), qPrintable(when));
        // The log was written into the plan's folder: no change of the plan.
        QVERIFY(findComponent<QLabel>(window, "PlanStale")->isHidden());

        // One record a device, as the command line's loop writes them.
        QFile written(log);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = written.readAll().split('\n');
        QCOMPARE(lines.takeFirst() + '\n', ProductionLog::header());
        QCOMPARE(lines.takeLast(), QByteArray());
        QStringList outcomes;
        for (const QByteArray &line : lines) {
            const QList<QByteArray> fields = line.split(',');
            outcomes.append(QString::fromUtf8(
                fields.value(2) + ' ' +
                QFileInfo(QString::fromUtf8(fields.value(5))).fileName().toUtf8()));
        }
        QCOMPARE(outcomes, (QStringList{"ok site-01.rt1", "differences site-02.rt1",
                                        "ok site-02.rt1", "ok site-03.rt1"}));
        const QList<HistoryEntry> events = History(historyFolder()).entries();
        QCOMPARE(std::count_if(
                     events.cbegin(), events.cend(),
                     [](const HistoryEntry &e) { return e.event == HistoryEvent::Programmed; }),
                 4);
    }

    // The main window keeps its port open after a read; the loop on that
    // port takes it over instead of waiting for a port it cannot open.
    void loop_onTheMainWindowsOpenPort_takesItOver()
    {
        writeSites(m_folder->path());
        connectDevice(ConfigImage{});
        QTest::mouseClick(control("LeseButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("Daten erfolgreich gelesen"), Bound);
        PlanWindow *window = openPlan(m_folder->path());
        QVERIFY(window);
        program(window, device().port());
        QTRY_COMPARE_WITH_TIMEOUT(cell(window, 0, PlanSiteModel::Result),
                                  QStringLiteral("programmiert und geprüft"), Bound);
        // While the loop waits for the next device, the window's own
        // transfers stay off its port.
        QTest::mouseClick(control("LeseButton"), Qt::LeftButton);
        QCOMPARE(info(), QStringLiteral("Funkstrecke wird an diesem Anschluss programmiert"));
        QVERIFY(window->programming());
        findComponent<QPushButton>(window, "PlanCancel")->click();
        QTRY_VERIFY(!window->programming());
    }

    // With "Vor dem Programmieren sichern" on, each device is read into the
    // history before it is programmed, as the main window's jobs do.
    void loop_backsUpEachDeviceWhenChosen()
    {
        writeSites(m_folder->path());
        QCOMPARE(storeJobChoice(JobChoice::BackupBeforeProgram, true), ChoiceStored::Stored);
        PtyDevice device{ConfigImage{}};
        QVERIFY(device.isValid());
        PlanWindow *window = openPlan(m_folder->path());
        QVERIFY(window);
        program(window, device.port());
        QTRY_COMPARE_WITH_TIMEOUT(cell(window, 0, PlanSiteModel::Result),
                                  QStringLiteral("programmiert und geprüft"), Bound);
        findComponent<QPushButton>(window, "PlanCancel")->click();
        QTRY_VERIFY(!window->programming());
        // The backup, the image programmed, the check: oldest first.
        QList<HistoryEvent> events;
        for (const HistoryEntry &entry : History(historyFolder()).entries())
            events.prepend(entry.event);
        QCOMPARE(events, (QList<HistoryEvent>{HistoryEvent::Read, HistoryEvent::Programmed,
                                              HistoryEvent::Read}));
    }

    // A plan whose check finds errors is programmed only on the user's
    // word; one whose file does not load is not programmed at all.
    void program_refusedOrAskedForAPlanThatIsNotSound()
    {
        const QStringList paths = writeSites(m_folder->path(), [](int site, ConfigImage &image) {
            if (site == 2)
                image.set(offset::TargetAddress, 9);
        });
        PlanWindow *window = openPlan(m_folder->path());
        QVERIFY(window);
        QString question;
        answerModal([window] { findComponent<QPushButton>(window, "PlanProgram")->click(); },
                    [&question](QWidget *box) {
                        question = findComponent<QLabel>(box, "qt_msgbox_label")->text();
                        buttonWithText(box, QStringLiteral("Abbrechen"))->click();
                    });
        QCOMPARE(question, QStringLiteral("Die Prüfung findet 2 Fehler, 2 Warnungen.\n\nTrotzdem "
                                          "programmieren?"));
        QCOMPARE(text(window, "PlanStatus"), QStringLiteral("\"Programmieren\" abgebrochen"));
        QVERIFY(!window->programming());

        QFile broken(paths[1]);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("zwei\n");
        broken.close();
        const bool asked =
            answerModal([window] { findComponent<QPushButton>(window, "PlanProgram")->click(); },
                        [](QWidget *modal) { modal->close(); });
        QVERIFY(!asked);
        QCOMPARE(text(window, "PlanStatus"),
                 QStringLiteral("Nicht programmiert: site-02.rt1 ist nicht lesbar"));
        QCOMPARE(cell(window, 1, PlanSiteModel::Fingerprint), QStringLiteral("nicht lesbar"));
    }

    // A log the loop cannot write to stops it before any device is asked.
    void program_logThatCannotBeWritten_startsNothing()
    {
        writeSites(m_folder->path());
        const QString log = m_folder->filePath(QStringLiteral("alt.csv"));
        QFile other(log);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("zeit,ergebnis\n");
        other.close();
        PtyDevice device{ConfigImage{}};
        QVERIFY(device.isValid());
        PlanWindow *window = openPlan(m_folder->path());
        QVERIFY(window);
        program(window, device.port(), log);
        QCOMPARE(text(window, "PlanStatus"),
                 QStringLiteral("Protokoll %1 hat andere Spalten: neue Datei wählen")
                     .arg(shownPath(log)));
        QVERIFY(!window->programming());
        QCOMPARE(device.answered(), 0);
    }

    // "Neu planen…" is the chain planner on this folder; the window then
    // shows the new plan.
    void planAgain_writesIntoThisFolder_andTheWindowShowsIt()
    {
        writeSites(m_folder->path());
        PlanWindow *window = openPlan(m_folder->path());
        QVERIFY(window);
        const bool shown = answerModal(
            [window] { findComponent<QPushButton>(window, "PlanAgain")->click(); },
            [this](QWidget *modal) {
                auto *dialog = qobject_cast<PlanChainDialog *>(modal);
                QVERIFY(dialog);
                QCOMPARE(dialog->folder(), m_folder->path());
                findComponent<QSpinBox>(dialog, "PlanCount")->setValue(4);
                answerModal([dialog] { findComponent<QPushButton>(dialog, "PlanWrite")->click(); },
                            [](QWidget *box) {
                                buttonWithText(box, QStringLiteral("&Ersetzen"))->click();
                            });
                if (dialog->isVisible())
                    dialog->reject();
            });
        QVERIFY(shown);
        QCOMPARE(column(window, PlanSiteModel::File),
                 (QStringList{"site-01.rt1", "site-02.rt1", "site-03.rt1", "site-04.rt1"}));
        QVERIFY(findComponent<QLabel>(window, "PlanStale")->isHidden());
        QCOMPARE(form()->findChildren<PlanWindow *>().size(), 1);
    }

    // "Abbrechen" while the loop waits for a device ends it, naming the
    // sites left; closing the window while it waits ends it too.
    void loop_cancelledWhileWaiting_namesTheSitesLeft()
    {
        writeSites(m_folder->path());
        PtyDevice device{ConfigImage{}};
        QVERIFY(device.isValid());
        device.unplug();
        PlanWindow *window = openPlan(m_folder->path());
        QVERIFY(window);
        program(window, device.port());
        auto *prompt = findComponent<QLabel>(window, "PlanPrompt");
        QCOMPARE(prompt->text(), QStringLiteral("Gerät für site-01 anschließen"));
        findComponent<QPushButton>(window, "PlanCancel")->click();
        QTRY_COMPARE(text(window, "PlanStatus"),
                     QStringLiteral("Abgebrochen, nicht programmiert: site-01, site-02, site-03"));
        QVERIFY(!findComponent<QWidget>(window, "PlanLoop")->isVisible());
        QCOMPARE(column(window, PlanSiteModel::Result), (QStringList{"", "", ""}));
        QVERIFY(findComponent<QPushButton>(window, "PlanProgram")->isEnabled());

        program(window, device.port());
        QVERIFY(window->programming());
        QPointer<PlanWindow> closed = window;
        window->close();
        QTRY_VERIFY(!closed);
    }

    // The simulator is no device on the cable: the prompt and each result say so.
    // A device whose images the history did not take says so in its row.
    void result_withoutHistory_saysSo()
    {
        ProductionResult result;
        result.record.outcome = ProductionOutcome::Ok;
        QCOMPARE(PlanLoopView::resultText(result, false),
                 QStringLiteral("programmiert und geprüft"));
        result.historyLost = true;
        QCOMPARE(PlanLoopView::resultText(result, false),
                 QStringLiteral("programmiert und geprüft – ohne Verlauf"));
    }

    void loop_onTheSimulator_saysSo()
    {
        writeSites(m_folder->path());
        PlanWindow *window = openPlan(m_folder->path());
        QVERIFY(window);
        program(window, QStringLiteral("Simulator"));
        QCOMPARE(text(window, "PlanStatus"),
                 QStringLiteral("Programmieren auf dem Simulator, kein Gerät am Kabel"));
        QTRY_COMPARE_WITH_TIMEOUT(cell(window, 0, PlanSiteModel::Result),
                                  QStringLiteral("programmiert und geprüft (Simulator)"), Bound);
        QTRY_COMPARE_WITH_TIMEOUT(text(window, "PlanPrompt"),
                                  QStringLiteral("Gerät für site-02 anschließen (Simulator)"),
                                  Bound);
        findComponent<QPushButton>(window, "PlanCancel")->click();
        QTRY_COMPARE(
            text(window, "PlanStatus"),
            QStringLiteral("Abgebrochen, nicht programmiert: site-02, site-03 (Simulator)"));
    }

    // A line that only talks is never taken for a device: the loop says so
    // and waits, and never sends it a write request.
    void loop_lineThatIsNoDevice_isNeverWritten_data() { addImpostorRows(); }
    void loop_lineThatIsNoDevice_isNeverWritten()
    {
        QFETCH(ImpostorLine::Kind, line);
        writeSites(m_folder->path());
        ImpostorLine impostor(line);
        QVERIFY(impostor.isValid());
        PlanWindow *window = openPlan(m_folder->path());
        QVERIFY(window);
        program(window, impostor.port());
        QTRY_COMPARE_WITH_TIMEOUT(
            text(window, "PlanNote"),
            QStringLiteral("Leitung sendet ungefragt Daten – kein Gerät – warte auf ein Gerät"),
            Bound);
        findComponent<QPushButton>(window, "PlanCancel")->click();
        QTRY_VERIFY(!window->programming());
        QCOMPARE(column(window, PlanSiteModel::Result), (QStringList{"", "", ""}));
        QVERIFY(!impostor.received().contains(char(protocol::WriteCommand)));
    }

    // The plan's commands after their dialogs: "Funkstrecke prüfen…" opens
    // the window on the folder it checked, and the sheet of the plan goes
    // into one PDF.
    void checkItem_opensTheWindow_andItPrintsThePlan()
    {
        const QStringList paths = writeSites(m_folder->path());
        form()->loadFile(paths[0]);
        answerModal([this] { control<QAction>("Funkstreckepruefen1")->trigger(); },
                    [](QWidget *dialog) { static_cast<QDialog *>(dialog)->accept(); });
        QTRY_VERIFY(planWindow());
        PlanWindow *window = planWindow();
        QCOMPARE(window->folder(), QDir(m_folder->path()).absolutePath());

        const QString pdf = m_folder->filePath(QStringLiteral("plan.pdf"));
        answerFileDialog([window] { findComponent<QPushButton>(window, "PlanPrint")->click(); },
                         pdf,
                         [this](QFileDialog *dialog) {
                             QCOMPARE(dialog->selectedFiles().value(0),
                                      m_folder->path() + QStringLiteral(".pdf"));
                         });
        QCOMPARE(text(window, "PlanStatus"), QStringLiteral("PDF gespeichert: ") + shownPath(pdf));
        QFile written(pdf);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.read(5) == "%PDF-");
    }
};

QTEST_MAIN(PlanFolderWindowTest)
#include "tst_planfolderwindow.moc"
