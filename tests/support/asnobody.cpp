#include "asnobody.h"

#include <QCoreApplication>
#include <QProcess>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace vesk {

namespace {

// Set in the child: a child that is still root must not start another one.
constexpr char childMark[] = "VESK_TEST_AS_NOBODY";
constexpr int childTimeoutMs = 120000;
// The child's exit status when it could not give up root before exec.
constexpr int cannotDropRoot = 125;

} // namespace

NobodyRun runCaseAsNobody(const QProcessEnvironment &extra)
{
    if (qEnvironmentVariableIsSet(childMark))
        return {NobodyRun::Failed, QStringLiteral("the child runs as root in spite of all")};
    const struct passwd *nobody = ::getpwnam("nobody");
    if (!nobody)
        return {NobodyRun::CannotRun, QStringLiteral("needs the user nobody")};
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;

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
    // Between fork and exec only system calls; the program never starts as root.
    child.setChildProcessModifier([uid, gid] {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
            ::setresuid(uid, uid, uid) != 0)
            ::_exit(cannotDropRoot);
    });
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
