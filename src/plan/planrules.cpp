#include "planrules.h"

#include "model/fieldtable.h"

#include <array>

namespace vesk::plan {

namespace {

struct Addresses
{
    int source; // A
    int own;    // B
    int target; // C
};

Addresses addressesOf(const ConfigImage &image)
{
    return {image.at(offset::SourceAddress), image.at(offset::OwnAddress),
            image.at(offset::TargetAddress)};
}

bool transmitsItself(const ConfigImage &image)
{
    return image.at(offset::LinkOptions) & linkbit::TransmitSelf;
}

// A time setting in 0.01 s, whatever unit its field counts in.
qint64 centiseconds(const ConfigImage &image, QStringView key)
{
    const Field &field = *findField(key);
    return qint64(field.value(image)) * (field.unit == Unit::Seconds ? 100 : 1);
}

Finding finding(Rule rule, int address)
{
    Finding made{rule, {}, address, 0, 0, {}};
    return made;
}

// The rules of one system on its own.
class SystemCheck
{
public:
    SystemCheck(const System &devices, int system) : m_devices(devices), m_system(system) {}

    QList<Finding> run()
    {
        for (int i = 0; i < m_devices.size(); ++i) {
            checkTarget(i);
            checkSource(i);
            checkTimeout(i);
        }
        checkModes();
        return m_findings;
    }

private:
    const ConfigImage &image(int i) const { return m_devices[i].image; }
    Addresses at(int i) const { return addressesOf(image(i)); }
    DeviceRef ref(int i) const { return {m_system, i}; }

    // The other devices that meet the condition.
    template <typename Condition> QList<int> othersWhere(int i, Condition condition) const
    {
        QList<int> found;
        for (int j = 0; j < m_devices.size(); ++j)
            if (j != i && condition(j))
                found.append(j);
        return found;
    }

    // Whether j's messages are meant for i: a device in broadcast mode sends
    // to whoever listens to it, one in normal mode to its target C.
    bool sendsTo(int j, int i) const { return image(j).isBroadcast() || at(j).target == at(i).own; }

    // The devices i takes its switching signal from.
    QList<int> sendersOf(int i) const
    {
        return othersWhere(i, [&](int j) { return at(j).own == at(i).source && sendsTo(j, i); });
    }

    void add(Finding found, int device, const QList<int> &partners = {})
    {
        found.devices.append(ref(device));
        for (int j : partners)
            if (!found.devices.contains(ref(j)))
                found.devices.append(ref(j));
        m_findings.append(found);
    }

    // A device in normal mode that transmits on its own sends to its target.
    void checkTarget(int i)
    {
        if (image(i).isBroadcast() || !transmitsItself(image(i)))
            return;
        const Addresses self = at(i);
        if (!othersWhere(i, [&](int j) { return at(j).own == self.target; }).isEmpty())
            return;
        const QList<int> listeners =
            othersWhere(i, [&](int j) { return at(j).source == self.own; });
        add(finding(listeners.isEmpty() ? Rule::TargetOutside : Rule::TargetUnknown, self.target),
            i, listeners);
    }

    void checkSource(int i)
    {
        if (!sendersOf(i).isEmpty())
            return;
        const Addresses self = at(i);
        // Partners that show the fault: who addresses this device, and who
        // holds the address it listens to.
        QList<int> partners = othersWhere(
            i, [&](int j) { return !image(j).isBroadcast() && at(j).target == self.own; });
        partners += othersWhere(i, [&](int j) { return at(j).own == self.source; });
        add(finding(partners.isEmpty() ? Rule::SourceOutside : Rule::SourceNotSender, self.source),
            i, partners);
    }

    // The A->B timeout raises the error only when cyclic reports are
    // required, and a sender reports at its interval only when it transmits
    // on its own and has an interval.
    void checkTimeout(int i)
    {
        if (!(image(i).at(offset::LinkOptions) & linkbit::CyclicReport))
            return;
        const qint64 timeout = centiseconds(image(i), u"timeout_ab");
        for (int j : sendersOf(i)) {
            const qint64 interval = centiseconds(image(j), u"report_interval");
            if (!transmitsItself(image(j)) || interval == 0 || timeout >= 3 * interval)
                continue;
            const Rule rule =
                timeout <= interval ? Rule::TimeoutNotLonger : Rule::TimeoutUnderThreeIntervals;
            Finding late = finding(rule, at(i).source);
            late.timeoutCs = timeout;
            late.intervalCs = interval;
            add(late, i, {j});
        }
    }

    void checkModes()
    {
        Finding mixed = finding(Rule::MixedModes, 0);
        for (int i = 0; i < m_devices.size(); ++i)
            (image(i).isBroadcast() ? mixed.others : mixed.devices).append(ref(i));
        if (!mixed.devices.isEmpty() && !mixed.others.isEmpty())
            m_findings.append(mixed);
    }

    const System &m_devices;
    const int m_system;
    QList<Finding> m_findings;
};

// For each address, the first device of the system that uses it in any role.
std::array<int, 256> usersOfAddresses(const System &devices)
{
    std::array<int, 256> users;
    users.fill(-1);
    for (int i = devices.size() - 1; i >= 0; --i) {
        const Addresses a = addressesOf(devices[i].image);
        for (int address : {a.source, a.own, a.target})
            users[address] = i;
    }
    return users;
}

} // namespace

Severity severity(Rule rule)
{
    switch (rule) {
    case Rule::TargetOutside:
    case Rule::SourceOutside:
    case Rule::TimeoutUnderThreeIntervals:
    case Rule::MixedModes:
        return Severity::Warning;
    case Rule::TargetUnknown:
    case Rule::SourceNotSender:
    case Rule::TimeoutNotLonger:
    case Rule::AddressInTwoSystems:
        break;
    }
    return Severity::Error;
}

QList<Finding> checkSystems(const QList<System> &systems)
{
    QList<Finding> findings;
    QList<std::array<int, 256>> users;
    for (int s = 0; s < systems.size(); ++s) {
        findings += SystemCheck(systems[s], s).run();
        users.append(usersOfAddresses(systems[s]));
    }
    for (int s = 0; s < systems.size(); ++s)
        for (int t = s + 1; t < systems.size(); ++t)
            for (int address = 0; address < 256; ++address)
                if (users[s][address] >= 0 && users[t][address] >= 0) {
                    Finding shared = finding(Rule::AddressInTwoSystems, address);
                    shared.devices = {{s, users[s][address]}, {t, users[t][address]}};
                    findings.append(shared);
                }
    return findings;
}

} // namespace vesk::plan
