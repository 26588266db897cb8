// The transfer engine on a fake line fed with arbitrary byte batches, starts
// and watchdog firings. Checks that the image is replaced only by a clean,
// complete and confirmed read; that no more requests go out than the protocol
// allows, one at a time and in order; and that the engine is never busy
// without a running watchdog. Inputs that begin with ShiftedStreamInput feed
// a read from a device with one stray byte among its answers instead.

#include "fuzzcheck.h"
#include "link/engine/protocol.h"
#include "link/engine/transfer.h"

#include <algorithm>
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
        FUZZ_CHECK(requests < (command == ReadCommand ? ReadCount + ConfirmCount : ProgramCount));
        FUZZ_CHECK(quint8(request[1]) == expectedAddress());
        FUZZ_CHECK(requests == 0 || takenFor[requests - 1] >= 1);
        ++requests;
        takenFor.push_back(0);
        firstTaken.push_back(0);
    }
    // A read's confirming requests ask again for bytes it already has.
    int expectedAddress() const
    {
        if (command != ReadCommand || requests < ReadCount)
            return requests;
        ConfigImage::Bytes read;
        std::copy_n(firstTaken.begin(), ReadCount, read.begin());
        return confirmAddresses(read)[requests - ReadCount];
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
    void restart(std::chrono::microseconds interval) override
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
    void beep() override {}
    void logLine(const QString &) override {}
    bool showsLog() const override { return false; }
    void buttonsEnabled(bool) override {}
    void transferStarted() override {}
    void imageReplaced() override { ++replacements; }
    void transferEnded(const TransferResult &) override {}
};

constexpr uint8_t ShiftedStreamInput = 0xFF;

// A device that answers every read request in order, with its image from a
// repeated pattern (one value: all bytes the same), and one stray byte right
// after one of its answers: from there on every answer is taken one place
// late. The input decides how the bytes arrive in batches and when the
// watchdog or the quiet time runs out. A read may complete only with the
// device's own bytes, which a shifted stream holds only when the image is all
// one value and the stray byte that value too.
void checkShiftedStream(const uint8_t *data, size_t size)
{
    size_t i = 0;
    auto next = [&]() -> quint8 { return i < size ? data[i++] : 0; };
    ConfigImage device;
    const int period = 1 + next() % 16;
    for (int b = 0; b < ConfigImage::Size; ++b)
        device.set(b, b < period ? next() : device.at(b - period));
    const int strayAfter = next() % ReadCount;
    const quint8 stray = next();

    ConfigImage image;
    image.setdefaults();
    FakeLine line;
    HandWatchdog watchdog;
    Listener listener;
    Transfer transfer(image, line, watchdog, listener);
    transfer.startRead();
    std::deque<quint8> owed;
    int answered = 0;
    while (transfer.readmode()) {
        for (; answered < line.requests; ++answered) {
            owed.push_back(device.at(quint8(line.sent[WakeUpCount + 2 * answered + 1])));
            if (answered == strayAfter)
                owed.push_back(stray);
        }
        // Once the input is spent, the bytes still owed come one at a time.
        const quint8 op = i < size ? next() : 1;
        const size_t batch = std::min<size_t>(op % 4, owed.size());
        if (batch == 0) {
            transfer.watchdogExpired();
            continue;
        }
        line.incoming.insert(line.incoming.end(), owed.begin(), owed.begin() + batch);
        owed.erase(owed.begin(), owed.begin() + batch);
        while (!line.incoming.empty()) {
            const size_t waiting = line.incoming.size();
            transfer.byteReceived();
            if (line.incoming.size() == waiting)
                break;
        }
        FUZZ_CHECK(!transfer.readmode() || watchdog.running);
    }
    FUZZ_CHECK(listener.replacements == 0 || image == device);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 0 && data[0] == ShiftedStreamInput) {
        checkShiftedStream(data + 1, size - 1);
        return 0;
    }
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
            // A device that answers right: the read's byte (asked again, the
            // same one), or the echo.
            if (line.requests == 0)
                break;
            const quint8 asked = quint8(line.sent.back());
            quint8 right = asked;
            if (line.command == ReadCommand)
                right = line.requests > ReadCount ? line.firstTaken[asked] : quint8(op * 7);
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
            // Exactly one byte for each of the 128 read requests and the
            // confirming ones, the first in the image, nothing else, and the
            // confirming answers as read before.
            FUZZ_CHECK(listener.replacements == replacementsBefore + 1);
            FUZZ_CHECK(line.command == ReadCommand && line.requests == ReadCount + ConfirmCount);
            for (int r = 0; r < ReadCount + ConfirmCount; ++r)
                FUZZ_CHECK(line.takenFor[r] == 1);
            for (int r = 0; r < ReadCount; ++r)
                FUZZ_CHECK(image.at(r) == line.firstTaken[r]);
            const ConfirmAddresses again = confirmAddresses(image.EDATA);
            for (int c = 0; c < ConfirmCount; ++c)
                FUZZ_CHECK(line.firstTaken[ReadCount + c] == image.at(again[c]));
        } else {
            FUZZ_CHECK(image == before);
        }
    }
    return 0;
}
