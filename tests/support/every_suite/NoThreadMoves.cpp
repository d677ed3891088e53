// The software renderer (Mesa's llvmpipe), on AMD processors, learns which cores share a cache
// each time the game makes its window: it moves the calling thread onto every core of the
// machine in turn. A suite run on two cores of a busy machine (CI pins them) then waits at each
// start of the game for each busy core to take the thread, a tenth of a second to over half a
// second each time, and runs meanwhile outside the cores it was given. The test programs refuse
// to move threads (the linker exports this definition to the driver, which it loads later); the
// renderer then keeps its default of one shared cache, which changes nothing it draws. The game
// itself moves no thread.
#include <pthread.h>
#include <sched.h>

#include <cerrno>

extern "C" int pthread_setaffinity_np(pthread_t, size_t, const cpu_set_t*) noexcept { return EINVAL; }
