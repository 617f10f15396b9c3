// Built into every test program; it does something only under ThreadSanitizer.
//
// QProcess starts a program with clone(CLONE_VM | CLONE_VFORK): the child runs in the
// parent's memory until it replaces itself with the program. This compiler's
// ThreadSanitizer treats every clone as a fork and, in the child, resets its state for
// a process with one thread. Sharing the parent's memory, that state is the parent's:
// once a test has started a program while another thread runs (the Firebird client
// library keeps two), the calling thread is no longer checked at all, and the next
// thread started dies with "starting new threads after multi-threaded fork". So such a
// clone goes straight to the C library; every other clone still goes through
// ThreadSanitizer.
#if defined(__SANITIZE_THREAD__)
#include <cstdarg>
#include <dlfcn.h>
#include <sched.h>

namespace {
using CloneFunction = int (*)(int (*)(void *), void *, int, void *, ...);

CloneFunction cloneIn(void *library)
{
    return reinterpret_cast<CloneFunction>(dlsym(library, "clone"));
}
} // namespace

extern "C" int clone(int (*fn)(void *), void *stack, int flags, void *arg, ...) noexcept
{
    va_list rest;
    va_start(rest, arg);
    auto *parentTid = va_arg(rest, pid_t *);
    void *tls = va_arg(rest, void *);
    auto *childTid = va_arg(rest, pid_t *);
    va_end(rest);
    static const CloneFunction inLibc = cloneIn(dlopen("libc.so.6", RTLD_LAZY | RTLD_NOLOAD));
    static const CloneFunction throughSanitizer = cloneIn(RTLD_NEXT);
    const bool startsAProgram = (flags & CLONE_VM) && (flags & CLONE_VFORK);
    return (startsAProgram ? inLibc : throughSanitizer)(fn, stack, flags, arg, parentTid, tls, childTid);
}
#endif
