#pragma once

#include "link/engine/protocol.h"
#include "link/sim/simline.h"

#include <QSignalSpy>

namespace vesk {

// Whether a line dropped an answer shows only as nothing coming; this says
// when to stop waiting for it. A built-in device of its own is asked for a
// byte now, after the line's device was asked, and its answer awaited: by
// then the dropped answer, due no later, would have come too.
inline bool twinHasAnswered()
{
    SimLine twin(builtInSimDevice());
    twin.reopen();
    QSignalSpy rx(&twin, &SimLine::rxChar);
    twin.send(protocol::ReadCommand);
    twin.send(0);
    return rx.wait();
}

} // namespace vesk
