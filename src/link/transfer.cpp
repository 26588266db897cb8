#include "transfer.h"

#include "ecomport.h"
#include "protocol.h"

namespace vesk {

using namespace protocol;

Transfer::Transfer(ConfigImage &image, ByteLine &line, Watchdog &watchdog,
                   TransferListener &listener)
    : m_image(image), m_line(line), m_watchdog(watchdog), m_listener(listener)
{}

bool Transfer::setupport()
{
    try {
        m_line.reopen();
    } catch (const EComPort &) {
        return false;
    }
    m_lineFailed = false;
    m_bytecnt = 0;
    m_listener.buttonsEnabled(false);
    return true;
}

void Transfer::closeport()
{
    m_readmode = 0;
    m_progmode = 0;
    m_listener.gaugeVisible(false);
    m_watchdog.stop();
    m_listener.buttonsEnabled(true);
}

void Transfer::transmit(quint8 befehl, quint8 addr, quint8 data)
{
    m_line.send(befehl);
    m_line.send(addr);
    if (befehl == WriteCommand)
        m_line.send(data);
    m_watchdog.restart(WatchdogTime);
}

bool Transfer::begin()
{
    if (!setupport())
        return false;
    // A transfer still running ends here; left alone it would take over the
    // answers of the new one.
    m_readmode = 0;
    m_progmode = 0;
    m_listener.gaugeVisible(true);
    m_listener.gaugeProgress(0);
    m_bytecnt = 0;
    return true;
}

void Transfer::sendWakeUp()
{
    for (int i = 0; i < WakeUpCount; ++i)
        m_line.send(WakeUp);
}

template <typename Sends> void Transfer::sendOrEnd(Sends sends)
{
    try {
        sends();
    } catch (const EComPort &) {
        closeport();
        throw;
    }
}

bool Transfer::startRead(ReadInto into)
{
    if (!begin())
        return false;
    m_readInto = into;
    sendOrEnd([this] {
        sendWakeUp();
        transmit(ReadCommand, m_bytecnt, 0);
    });
    m_readmode = 1;
    m_listener.info(QString(), InfoColour::Unchanged);
    return true;
}

bool Transfer::startProgram()
{
    if (!begin())
        return false;
    for (const ForcedByte &forced : forcedBytes)
        m_image.set(forced.offset, forced.value);
    m_programmed = m_image.EDATA;
    sendOrEnd([this] {
        sendWakeUp();
        transmit(WriteCommand, m_bytecnt, m_programmed[m_bytecnt]);
    });
    m_progmode = 1;
    m_listener.info(QString(), InfoColour::Unchanged);
    return true;
}

void Transfer::byteReceived()
{
    std::optional<quint8> v;
    try {
        v = m_line.take();
    } catch (const EComPort &) {
        m_listener.beep();
        return;
    }
    if (!v || m_lineFailed)
        return;
    try {
        if (m_readmode == 1)
            readAnswer(*v);
        else if (m_progmode == 1)
            programAnswer(*v);
    } catch (const EComPort &) {
        // The next request did not go out; the watchdog, still running from
        // the last one, ends the transfer naming it.
        m_lineFailed = true;
    }
}

void Transfer::readAnswer(quint8 v)
{
    m_listener.logLine(QStringLiteral("Rx: [%1] %2").arg(m_bytecnt).arg(v));
    m_listener.gaugeProgress(readProgress(m_bytecnt));
    m_RXTXData[m_bytecnt] = v;
    ++m_bytecnt;
    if (m_bytecnt >= ReadCount) {
        const bool intoImage = m_readInto == ReadInto::Image;
        if (intoImage)
            m_image.EDATA = m_RXTXData;
        m_listener.info(QStringLiteral("Daten erfolgreich gelesen"), InfoColour::Black);
        closeport();
        if (intoImage)
            m_listener.imageReplaced();
        m_listener.readCompleted(m_RXTXData);
        m_listener.transferEnded(true);
        return;
    }
    transmit(ReadCommand, m_bytecnt, 0);
}

void Transfer::programAnswer(quint8 v)
{
    if (v != m_programmed[m_bytecnt])
        return; // a wrong echo is ignored: the right one may still come in time
    m_listener.gaugeProgress(programProgress(m_bytecnt));
    ++m_bytecnt;
    if (m_bytecnt >= ProgramCount) {
        m_listener.info(QStringLiteral("Daten erfolgreich programmiert"), InfoColour::Black);
        closeport();
        m_listener.transferEnded(true);
        return;
    }
    transmit(WriteCommand, m_bytecnt, m_programmed[m_bytecnt]);
}

void Transfer::watchdogExpired()
{
    closeport();
    QString text = QStringLiteral("Übertragungsfehler bei Byte ") + QString::number(m_bytecnt);
    if (m_bytecnt == 0)
        text += QStringLiteral("    ! Verbindung prüfen !");
    m_listener.info(text, InfoColour::Red);
    m_listener.beep();
    m_listener.transferEnded(false);
}

} // namespace vesk
