#pragma once

// Root may open any device and write into any folder, so a test case about
// refused rights cannot show them to root. Under root such a case runs
// again in a child process of the same test program that starts as the
// user "nobody": the test process itself never changes its user, and what
// the case leaves behind (a mode, a user id) ends with the child.
#include <QProcessEnvironment>
#include <QString>
#include <QTest>

namespace vesk {

struct NobodyRun
{
    enum Outcome { Passed, Failed, Skipped, CannotRun };
    Outcome outcome = CannotRun;
    QString report; // what the child printed, or why it could not run
};

// Runs the current test function, with its current data row, in a child
// that starts as nobody, with `extra` added to the environment.
NobodyRun runCaseAsNobody(const QProcessEnvironment &extra = {});

} // namespace vesk

// Ends the current test case with the verdict of its run as nobody.
#define VESK_RUN_CASE_AS_NOBODY(extra)                                                             \
    do {                                                                                           \
        const vesk::NobodyRun nobodyRun = vesk::runCaseAsNobody(extra);                            \
        if (nobodyRun.outcome == vesk::NobodyRun::Skipped ||                                       \
            nobodyRun.outcome == vesk::NobodyRun::CannotRun)                                       \
            QSKIP(qPrintable(nobodyRun.report));                                                   \
        QVERIFY2(nobodyRun.outcome == vesk::NobodyRun::Passed, qPrintable(nobodyRun.report));      \
        return;                                                                                    \
    } while (false)
