// The fatal signals, which end the process with a message while a run lasts.
#pragma once

extern "C" {

[[noreturn]] void ZEL5_onSignal(int signal);

}  // extern "C"

namespace zel {

void catchFatalSignals();
// Gives them their default handlers, whichever they had before.
void releaseFatalSignals();

}  // namespace zel
