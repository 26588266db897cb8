#pragma once

#include <QString>

namespace vesk {

// A pseudo-terminal pair in raw mode: the tool opens slavePath() like any
// serial device, a simulated device sits on masterFd(). The pair keeps a
// slave descriptor of its own, so the master never sees a hang-up while the
// tool has the port closed, and the slave's number is not handed to another
// pair while this one lives.
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool isValid() const { return m_master >= 0; }
    int masterFd() const { return m_master; }
    QString slavePath() const { return m_slavePath; }

    // The far end goes away, as a pulled adapter does: the slave device
    // vanishes and whoever has it open gets a hang-up.
    void closeMaster();

private:
    int m_master = -1;
    int m_slaveKeeper = -1;
    QString m_slavePath;
};

} // namespace vesk
