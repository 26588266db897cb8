// A program of its own beside the history test: writes COUNT read events of
// a device with the own address ADDRESS into FOLDER, all at the one time TIME
// (ISO 8601 with milliseconds, UTC), once a line on its standard input says
// to begin; it prints "ready" first and then each path written.
//
//   historywriter FOLDER ADDRESS COUNT TIME

#include "files/history.h"
#include "model/configimage.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>

using namespace vesk;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    const int address = args[2].toInt();
    const int count = args[3].toInt();
    const QDateTime time = QDateTime::fromString(args[4], Qt::ISODateWithMs);
    if (!time.isValid())
        return 2;
    ConfigImage image;
    image.setdefaults();
    image.set(offset::OwnAddress, address);

    std::puts("ready");
    std::fflush(stdout);
    char begin[8];
    if (!std::fgets(begin, sizeof begin, stdin))
        return 2;
    History history(args[1]);
    for (int i = 0; i < count; ++i) {
        const std::optional<QString> path =
            history.write(HistoryEvent::Read, image, QStringLiteral("COM1"), -1, time);
        if (!path)
            return 1;
        std::printf("%s\n", qPrintable(*path));
    }
    return 0;
}
