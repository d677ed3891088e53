// Mesa's EGL keeps a block for every window surface SDL makes and destroys. By exit the
// driver is unloaded and has no frame pointers, so those stacks are recorded with the
// full unwinder, and the leaks reached through SDL (the graphics stack's, not this
// code's) are left out of the report.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2-2.0.so\n"; }
