#include "asnobody.h"

#include <QCoreApplication>
#include <QProcess>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace vesk {

namespace {

// Set in the child, which gives up root for nobody when it starts.
constexpr char childMark[] = "VESK_TEST_AS_NOBODY";
constexpr int childTimeoutMs = 120000;
// The child's exit status when it could not give up root.
constexpr int cannotDropRoot = 125;

// The child starts as root, so that it can reach its program in a folder
// that nobody cannot enter (a build under /root), and gives up root here,
// before main, before any test code runs.
const bool startedAsNobody = [] {
    if (!qEnvironmentVariableIsSet(childMark) || ::geteuid() != 0)
        return false;
    const struct passwd *nobody = ::getpwnam("nobody");
    if (!nobody || ::setgroups(0, nullptr) != 0 ||
        ::setresgid(nobody->pw_gid, nobody->pw_gid, nobody->pw_gid) != 0 ||
        ::setresuid(nobody->pw_uid, nobody->pw_uid, nobody->pw_uid) != 0)
        ::_exit(cannotDropRoot);
    return true;
}();

} // namespace

NobodyRun runCaseAsNobody(const QProcessEnvironment &extra)
{
    if (startedAsNobody || qEnvironmentVariableIsSet(childMark))
        return {NobodyRun::Failed, QStringLiteral("a child run as nobody starts no child")};
    const struct passwd *nobody = ::getpwnam("nobody");
    if (!nobody)
        return {NobodyRun::CannotRun, QStringLiteral("needs the user nobody")};
    QString testCase = QString::fromLatin1(QTest::currentTestFunction());
    if (const char *row = QTest::currentDataTag(); row && *row)
        testCase += u':' + QString::fromLocal8Bit(row);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(extra);
    environment.insert(QString::fromLatin1(childMark), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), QString::fromLocal8Bit(nobody->pw_dir));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR")); // root's; Qt makes one for nobody

    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {testCase});
    if (!child.waitForStarted())
        return {NobodyRun::CannotRun,
                QStringLiteral("cannot start the test program as nobody: ") + child.errorString()};
    if (!child.waitForFinished(childTimeoutMs)) {
        child.kill();
        child.waitForFinished();
    }
    const QString report =
        QStringLiteral("as nobody, %1:\n%2").arg(testCase, QString::fromLocal8Bit(child.readAll()));
    if (child.exitStatus() != QProcess::NormalExit)
        return {NobodyRun::Failed, report};
    if (child.exitCode() == cannotDropRoot)
        return {NobodyRun::CannotRun, QStringLiteral("cannot give up root for nobody")};
    if (child.exitCode() != 0)
        return {NobodyRun::Failed, report};
    // Qt Test ends a skipped case with status 0 and says so in its output.
    if (report.contains(QLatin1String("\nSKIP ")))
        return {NobodyRun::Skipped, report};
    return {NobodyRun::Passed, report};
}

} // namespace vesk
