// The transfer engine on a fake line fed with arbitrary byte batches, starts
// and watchdog firings. Checks that the image is replaced only by a clean,
// complete read; that no more requests go out than the protocol allows, one
// at a time and in order; and that the engine is never busy without a
// running watchdog.

#include "fuzzcheck.h"
#include "link/protocol.h"
#include "link/transfer.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

using namespace vesk;
using namespace vesk::protocol;

namespace {

// What went out and what was taken since the line was last reopened, that
// is since the current transfer started.
class FakeLine : public ByteLine
{
public:
    std::deque<quint8> incoming;
    QByteArray sent;
    std::vector<int> takenFor;      // per request: bytes taken while it was outstanding
    std::vector<quint8> firstTaken; // per request: the first of them
    int requests = 0;
    quint8 command = 0; // of this transfer's requests

    // One line serves every input, and emptying it keeps its buffers: fresh
    // ones for each input and each request cost more than the engine's work.
    void reopen() override
    {
        incoming.clear();
        sent.resize(0);
        takenFor.clear();
        firstTaken.clear();
        requests = 0;
        command = 0;
    }
    void send(quint8 byte) override
    {
        sent.append(char(byte));
        const qsizetype n = sent.size();
        if (n <= WakeUpCount) {
            FUZZ_CHECK(byte == WakeUp);
            return;
        }
        const qsizetype at = n - WakeUpCount - 1;
        if (at == 0)
            command = byte;
        FUZZ_CHECK(command == ReadCommand || command == WriteCommand);
        const int length = command == ReadCommand ? 2 : 3;
        if (at % length != length - 1)
            return;
        // A whole request went out: the next one in order, within the count,
        // and only once the one before had an answer.
        const char *request = sent.constData() + n - length;
        FUZZ_CHECK(quint8(request[0]) == command);
        FUZZ_CHECK(quint8(request[1]) == requests);
        FUZZ_CHECK(requests < (command == ReadCommand ? ReadCount : ProgramCount));
        FUZZ_CHECK(requests == 0 || takenFor[requests - 1] >= 1);
        ++requests;
        takenFor.push_back(0);
        firstTaken.push_back(0);
    }
    std::optional<quint8> take() override
    {
        if (incoming.empty())
            return std::nullopt;
        const quint8 byte = incoming.front();
        incoming.pop_front();
        if (requests > 0 && takenFor[requests - 1]++ == 0)
            firstTaken[requests - 1] = byte;
        return byte;
    }
};

class HandWatchdog : public Watchdog
{
public:
    bool running = false;
    void restart(std::chrono::milliseconds interval) override
    {
        FUZZ_CHECK(interval.count() > 0 && interval <= WatchdogTime);
        running = true;
    }
    void stop() override { running = false; }
};

class Listener : public TransferListener
{
public:
    int replacements = 0;
    void gaugeVisible(bool) override {}
    void gaugeProgress(int percent) override { FUZZ_CHECK(percent >= 0 && percent <= 100); }
    void info(const QString &, InfoColour) override {}
    void beep() override {}
    void logLine(const QString &) override {}
    bool showsLog() const override { return false; }
    void buttonsEnabled(bool) override {}
    void imageReplaced() override { ++replacements; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ConfigImage image;
    image.setdefaults();
    static FakeLine line;
    line.reopen();
    HandWatchdog watchdog;
    Listener listener;
    Transfer transfer(image, line, watchdog, listener);

    size_t i = 0;
    auto next = [&]() -> quint8 { return i < size ? data[i++] : 0; };
    while (i < size) {
        const ConfigImage before = image;
        const int replacementsBefore = listener.replacements;
        const quint8 op = next();
        switch (op % 8) {
        case 0:
            transfer.startRead();
            break;
        case 1: {
            transfer.startProgram();
            // The forced system parameters are the only change a start makes.
            ConfigImage forced = before;
            if (transfer.progmode())
                for (const ForcedByte &f : forcedBytes)
                    forced.set(f.offset, f.value);
            FUZZ_CHECK(image == forced);
            continue;
        }
        case 2:
            if (watchdog.running)
                transfer.watchdogExpired();
            break;
        case 3:
        case 4:
        case 5: {
            // A device that answers right: the read's byte, or the echo.
            if (line.requests == 0)
                break;
            const quint8 right =
                line.command == ReadCommand ? quint8(op * 7) : quint8(line.sent.back());
            line.incoming.push_back(right);
            break;
        }
        default: {
            // Noise: a batch of up to 8 bytes.
            const int count = 1 + (op >> 3) % 8;
            for (int k = 0; k < count; ++k)
                line.incoming.push_back(next());
            break;
        }
        }
        // One received-byte event per waiting byte, for as long as the
        // engine takes one, as the serial component raises them.
        while (!line.incoming.empty()) {
            const size_t waiting = line.incoming.size();
            transfer.byteReceived();
            if (line.incoming.size() == waiting)
                break;
        }

        FUZZ_CHECK((!transfer.readmode() && !transfer.progmode()) || watchdog.running);
        if (listener.replacements != replacementsBefore) {
            // Exactly one byte for each of the 128 read requests, and that
            // byte, nothing else, in the image.
            FUZZ_CHECK(listener.replacements == replacementsBefore + 1);
            FUZZ_CHECK(line.command == ReadCommand && line.requests == ReadCount);
            for (int r = 0; r < ReadCount; ++r) {
                FUZZ_CHECK(line.takenFor[r] == 1);
                FUZZ_CHECK(image.at(r) == line.firstTaken[r]);
            }
        } else {
            FUZZ_CHECK(image == before);
        }
    }
    return 0;
}
