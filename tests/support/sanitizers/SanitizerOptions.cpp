// The sanitizers' run times ask for these, so a test program behaves the same however it is started.
// Suppressions name system libraries, and plug-ins of other makers that the tests host, only.

#define QUARX_SANITIZER_HOOK extern "C" __attribute__((visibility("default"), used)) const char*

QUARX_SANITIZER_HOOK __asan_default_options() {
    return "allocator_may_return_null=1";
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
