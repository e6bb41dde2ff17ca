// A run installs handlers of its own, which would turn a crash into a quiet exit. The value 2 keeps the sanitizer's.
extern "C" const char* __asan_default_options() {  // NOLINT(bugprone-reserved-identifier)
  return "handle_segv=2:handle_sigfpe=2:handle_sigill=2:handle_abort=2";
}
