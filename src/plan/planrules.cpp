#include "planrules.h"

#include "model/fieldtable.h"

#include <algorithm>
#include <array>
#include <vector>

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

// The rules of one system on its own. Each rule looks a device's partners
// up by address, so that the check grows with the number of devices and
// not with its square, also when many devices share an address.
class SystemCheck
{
public:
    SystemCheck(const System &devices, int system)
        : m_devices(devices), m_system(system), m_addresses(devices.size()),
          m_stamp(devices.size(), -1)
    {
        for (int i = 0; i < m_devices.size(); ++i) {
            const Addresses a = m_addresses[i] = addressesOf(image(i));
            m_owners[a.own].append(i);
            m_listeners[a.source].append(i);
            if (!image(i).isBroadcast())
                m_addressers[a.target].append(i);
        }
        for (int address = 0; address < 256; ++address)
            m_shared[address] = m_owners[address].size() > 1 && !isPairOfOneAddress(address);
    }

    QList<Finding> run()
    {
        for (int i = 0; i < m_devices.size(); ++i) {
            const int own = at(i).own;
            if (m_shared[own] && m_owners[own].front() == i)
                add(finding(Rule::OwnAddressShared, own), i, m_owners[own]);
        }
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
    const Addresses &at(int i) const { return m_addresses[i]; }
    DeviceRef ref(int i) const { return {m_system, i}; }

    // The common system of two: both devices use the address in all three roles.
    bool isPairOfOneAddress(int address) const
    {
        const auto allRoles = [&](int i) {
            return at(i).source == address && at(i).target == address;
        };
        return m_devices.size() == 2 && m_owners[address].size() == 2 && allRoles(0) && allRoles(1);
    }

    // Whether any device of the list but i meets the condition.
    template <typename Condition>
    static bool anyOther(const QList<int> &devices, int i, Condition condition)
    {
        return std::any_of(devices.begin(), devices.end(),
                           [&](int j) { return j != i && condition(j); });
    }
    static bool anyOther(const QList<int> &devices, int i)
    {
        return anyOther(devices, i, [](int) { return true; });
    }

    // Whether j's messages are meant for i: a device in broadcast mode sends
    // to whoever listens to it, one in normal mode to its target C.
    bool sendsTo(int j, int i) const { return image(j).isBroadcast() || at(j).target == at(i).own; }

    // The devices i takes its switching signal from: they hold its source A.
    // More than one only when that address is shared.
    QList<int> sendersOf(int i) const
    {
        QList<int> senders;
        for (int j : m_owners[at(i).source])
            if (j != i && sendsTo(j, i))
                senders.append(j);
        return senders;
    }

    // The device first, then each partner once; not the device itself, nor
    // those that share its own address with it.
    void add(Finding found, int device, const QList<int> &partners = {})
    {
        const int stamp = int(m_findings.size());
        const bool shared = m_shared[at(device).own] && found.rule != Rule::OwnAddressShared;
        found.devices.append(ref(device));
        m_stamp[device] = stamp;
        for (int j : partners) {
            if (m_stamp[j] == stamp || (shared && at(j).own == at(device).own))
                continue;
            m_stamp[j] = stamp;
            found.devices.append(ref(j));
        }
        m_findings.append(found);
    }

    // A device in normal mode that transmits on its own sends to its target.
    void checkTarget(int i)
    {
        if (image(i).isBroadcast() || !transmitsItself(image(i)))
            return;
        const Addresses &self = at(i);
        if (anyOther(m_owners[self.target], i))
            return;
        if (self.target == self.own) {
            add(finding(Rule::TargetIsOwnAddress, self.target), i);
            return;
        }
        const QList<int> &listeners = m_listeners[self.own];
        const bool heard = anyOther(listeners, i);
        add(finding(heard ? Rule::TargetUnknown : Rule::TargetOutside, self.target), i, listeners);
    }

    void checkSource(int i)
    {
        const Addresses &self = at(i);
        if (anyOther(m_owners[self.source], i, [&](int j) { return sendsTo(j, i); }))
            return;
        // Partners that show the fault: who addresses this device, and who
        // holds the address it listens to.
        const QList<int> partners = m_addressers[self.own] + m_owners[self.source];
        const bool known = anyOther(partners, i);
        add(finding(known ? Rule::SourceNotSender : Rule::SourceOutside, self.source), i, partners);
    }

    // The A->B timeout raises the error only when cyclic reports are
    // required, and a sender reports at its interval only when it transmits
    // on its own and has an interval. Of several senders (their address is
    // shared), the one with the longest interval is the one that trips it.
    void checkTimeout(int i)
    {
        if (!(image(i).at(offset::LinkOptions) & linkbit::CyclicReport))
            return;
        const qint64 timeout = centiseconds(image(i), u"timeout_ab");
        int slowest = -1;
        qint64 longest = 0;
        for (int j : sendersOf(i)) {
            const qint64 interval = centiseconds(image(j), u"report_interval");
            if (transmitsItself(image(j)) && interval > longest) {
                slowest = j;
                longest = interval;
            }
        }
        if (slowest < 0 || timeout >= 3 * longest)
            return;
        const Rule rule =
            timeout <= longest ? Rule::TimeoutNotLonger : Rule::TimeoutUnderThreeIntervals;
        Finding late = finding(rule, at(i).source);
        late.timeoutCs = timeout;
        late.intervalCs = longest;
        add(late, i, {slowest});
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
    std::vector<Addresses> m_addresses;
    // By address: who holds it as B, listens to it as A, sends to it as C in normal mode.
    std::array<QList<int>, 256> m_owners;
    std::array<QList<int>, 256> m_listeners;
    std::array<QList<int>, 256> m_addressers;
    // The addresses that OwnAddressShared reports.
    std::array<bool, 256> m_shared{};
    // For each device, the last finding it was added to, so that each is named once.
    std::vector<int> m_stamp;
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
    case Rule::OwnAddressShared:
    case Rule::TargetIsOwnAddress:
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
