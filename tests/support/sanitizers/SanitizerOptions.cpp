// The sanitizers' run times ask for these, so a test program behaves the same however it is started.
// Suppressions name system libraries, and plug-ins of other makers that the tests host, only.

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <sanitizer/lsan_interface.h>
#endif

#define QUARX_SANITIZER_HOOK extern "C" __attribute__((visibility("default"), used)) const char*

// The run time watches `__tls_get_addr` to learn where each thread's blocks of thread-local storage of loaded modules
// lie, and takes a block whose address is 16 bytes past a page for one of an old C library, whose size and start it
// then reads from the 16 bytes before it. Here those blocks come from the sanitizer's own heap, where those 16 bytes
// are its chunk header, so such a block gives a range from near address zero that the leak checker's tracer faults
// on at exit. The leak checker still reaches those blocks through each thread's vector of them, which lies in its
// static storage or on the heap.
QUARX_SANITIZER_HOOK __asan_default_options() {
    return "allocator_may_return_null=1:intercept_tls_get_addr=0";
}

QUARX_SANITIZER_HOOK __ubsan_default_options() {
    return "print_stacktrace=1";
}

QUARX_SANITIZER_HOOK __tsan_default_options() {
    return "halt_on_error=1";
}

QUARX_SANITIZER_HOOK __lsan_default_options() {
    return "print_suppressions=0";
}

QUARX_SANITIZER_HOOK __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:swrast_dri.so\n"
           "leak:amsynth_vst.so\n";
}

// Pango sets fontconfig up on a thread of its own, under locks that the sanitizer cannot see.
QUARX_SANITIZER_HOOK __tsan_default_suppressions() {
    return "called_from_lib:libfontconfig.so\n";
}

#if defined(__SANITIZE_ADDRESS__)
// The toolkit starts its accessibility bridge when it connects to a display, and the bridge looks for its bus; where
// none answers, as on a bare display, it drops the error and the addresses that it had allocated. Those leaks are the
// library's, but no suppression can name it: the fast unwinder stops inside the bus and utility libraries, which keep
// no frame pointers. So what the bridge allocates while it starts is not checked. The toolkit calls it through the
// dynamic linker, which finds this definition in the program first.
extern "C" __attribute__((visibility("default"), used)) int atk_bridge_adaptor_init(int* argc, char*** argv) {
    using Start = int (*)(int*, char***);
    static const auto start = reinterpret_cast<Start>(dlsym(RTLD_NEXT, "atk_bridge_adaptor_init"));
    if (!start)
        return -1;
    const __lsan::ScopedDisabler unchecked;
    return start(argc, argv);
}
#endif
