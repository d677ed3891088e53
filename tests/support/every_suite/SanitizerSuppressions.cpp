// Suppressions for the sanitizers, for reports that lie wholly inside the system graphics stack.
// Leaks of the graphics stack, not of this code: Mesa's EGL keeps a block for every window
// surface SDL makes and destroys, and its software renderer keeps the code it compiled
// (LLVM) until the driver is unloaded. Their stacks start inside those libraries.
// The default fast unwinder stays on: the full one deadlocks against Mesa's code generator,
// which allocates while holding the unwinder's own lock.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2-2.0.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libgallium\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libglapi.so\n";
}

// ThreadSanitizer cannot see the synchronisation inside Mesa's uninstrumented driver threads.
extern "C" const char* __tsan_default_suppressions() {
    return "race:swrast_dri.so\n"
           "race:libgallium\n"
           "race:libLLVM\n";
}
