// Each library calls the next one, so that the linker keeps it among the needed ones.
#define NEEDS_JOIN(first, second) first##second
#define NEEDS_FUNCTION(name) NEEDS_JOIN(Needs_, name)

#ifdef NEEDS_NEXT
extern "C" int NEEDS_FUNCTION(NEEDS_NEXT)();
#endif

extern "C" __attribute__((visibility("default"))) int NEEDS_FUNCTION(NEEDS_NAME)() {
#ifdef NEEDS_NEXT
    return NEEDS_FUNCTION(NEEDS_NEXT)() + 1;
#else
    return 1;
#endif
}
