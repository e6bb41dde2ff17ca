// The fatal signals, which end the process with a message while a run lasts.
#pragma once

[[noreturn]] void ZEL5_onSignal(int signal);

namespace zel {

void catchFatalSignals();
// Gives them their default handlers, whichever they had before.
void releaseFatalSignals();

}  // namespace zel
