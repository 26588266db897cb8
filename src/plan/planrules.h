#pragma once

#include "plansource.h"

#include <QList>

namespace vesk::plan {

// A device of one of the systems checked together.
struct DeviceRef
{
    int system = 0;
    int index = 0;

    friend bool operator==(const DeviceRef &, const DeviceRef &) = default;
};

enum class Rule {
    // Two or more devices of one system have the same own address B. Two
    // devices alone may share one address in all three roles: that is the
    // common system of two.
    OwnAddressShared,
    // A sending device's target C is its own address B, which no other
    // device holds: it sends to itself.
    TargetIsOwnAddress,
    // A sending device's target C is the own address B of no other device,
    // though a device of the plan receives from it.
    TargetUnknown,
    // As above with nobody in the plan receiving from it: the chain's last
    // device, sending outside the plan.
    TargetOutside,
    // A device's source A is not the own address B of a device that sends to
    // it, though one of the plan sends to it or holds that address.
    SourceNotSender,
    // Source A names no device of the plan and none sends to it: the chain's
    // first device.
    SourceOutside,
    // The A->B error timeout is not longer than the sender's report interval.
    TimeoutNotLonger,
    // Longer, but shorter than the three intervals the help recommends at
    // least: a lost report or two trip it.
    TimeoutUnderThreeIntervals,
    // Normal and broadcast mode in one plan.
    MixedModes,
    // One address used in two systems checked together.
    AddressInTwoSystems,
};

enum class Severity { Warning, Error };

Severity severity(Rule rule);

// One finding: the rule, the devices it is about (the first is the device
// whose setting breaks it; the others are its partners; OwnAddressShared
// names every device that holds the address), and the figures the rule
// compared. A device that shares its own address with others is no partner
// in its own findings: OwnAddressShared names those devices already.
struct Finding
{
    Rule rule;
    QList<DeviceRef> devices;
    int address = 0;      // the address in question
    qint64 timeoutCs = 0; // the timeout rules, in 0.01 s
    qint64 intervalCs = 0;
    QList<DeviceRef> others; // MixedModes: the devices in broadcast mode

    friend bool operator==(const Finding &, const Finding &) = default;
};

// The findings of each system on its own, then of the systems side by side.
QList<Finding> checkSystems(const QList<System> &systems);

} // namespace vesk::plan
