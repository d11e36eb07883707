// The sanitizers' run times ask for these, so a test program behaves the same however it is started.
// Suppressions name system libraries, and plug-ins of other makers that the tests host, only.

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#include <sanitizer/lsan_interface.h>
#include <unwind.h>

#include <atomic>
#include <cstdint>
#include <string_view>
#endif

#if defined(__SANITIZE_THREAD__)
#include <dlfcn.h>
#include <sys/mman.h>
#include <sys/shm.h>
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

// The visualiser plug-in's editor keeps what its library allocates for the presets that it plays (their
// expressions, textures and buffers), and never frees it; none of it comes through our code. The audio library drops
// the Vorbis decoder's setup (some 6 KB) when it refuses a stream whose Vorbis headers are damaged, once for each
// refused open; the decoder's library calls none of our code.
QUARX_SANITIZER_HOOK __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:swrast_dri.so\n"
           "leak:libprojectM.so\n"
           "leak:libvorbis.so\n";
}

// Pango sets fontconfig up on a thread of its own, under locks that the sanitizer cannot see. A file panel starts
// GLib's worker threads, which hand GLib's, GIO's and GObject's data over under futexes of their own, also unseen.
// So what those three libraries read and write themselves is not checked; our code is, wherever it runs, also when
// their main loop calls it. (A race suppression naming them would match every stack that their main loop calls.)
// Two traces of those libraries remain, each named alone: a string that the C library formats for them on a worker
// thread, which only GLib does here, and GObject's type lock, which it takes where it is not checked and releases in a
// call from GDK that the sanitizer sees. A bundle loaded again may map the cryptography libraries that its toolkit
// brings where a thread of its last load kept its stack: the C library frees a finished thread's stack where the
// sanitizer does not see it, so the constructors that read those libraries' data at `dlopen` meet that stack's old
// writes. Only that reader of theirs is named.
QUARX_SANITIZER_HOOK __tsan_default_suppressions() {
    return "called_from_lib:libfontconfig.so\n"
           "called_from_lib:libglib-2.0.so\n"
           "called_from_lib:libgio-2.0.so\n"
           "called_from_lib:libgobject-2.0.so\n"
           "race:__vasprintf_internal\n"
           "race:libtasn1.so\n"
           "mutex:libgdk-3.so\n";
}

#if defined(__SANITIZE_ADDRESS__)
// The synthesizer that the tests host leaks what its entry point allocates (41 blocks an instance) and each chunk
// that it hands out. Its code keeps neither symbols nor frame pointers, so the leak checker sees only its own frames
// there, and a suppression could name nothing but the library: that would also hide any leak of ours that runs under
// it, such as one in the host callback. So only what the library's code allocates itself, calling the allocator
// straight, goes unchecked; whatever it allocates through our code, or through any other library, is checked.
namespace {

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocation)(const volatile void*, std::size_t),
                                                         void (*onRelease)(const volatile void*));

constexpr std::string_view kUncheckedLibrary = "/amsynth_vst.so";
/// GLib's constructor allocates the first block of its table of quarks, and drops it on purpose when the table grows,
/// as it does after a file panel: GLib's own frames, called straight from the dynamic linker's start of a library,
/// whether GLib comes with the program or with a library that it loads.
constexpr std::string_view kConstructedLibrary = "/libglib-2.0.so.0";
constexpr std::string_view kDynamicLinker = "/ld-linux-x86-64.so.2";
/// The end of the names of the display's GL drivers, which the suppressions name.
constexpr std::string_view kGLDriverEnd = "_dri.so";
/// How far the allocator's own frames may reach above an allocation.
constexpr int kMaxRuntimeFrames = 32;

/// The addresses of one loaded module, or none.
struct SAddressRange {
    std::atomic<std::uintptr_t> begin = 0;
    std::atomic<std::uintptr_t> end = 0;

    bool Holds(std::uintptr_t address) const {
        return address >= begin.load(std::memory_order_acquire) && address < end.load(std::memory_order_relaxed);
    }
};

SAddressRange runtime;   ///< The sanitizer's, whose frames lie between an allocation and its caller.
SAddressRange unchecked; ///< The library whose own allocations are not checked, once it is loaded.
/// Calls of `dlopen` under way on this thread: only inside them do libraries start after the program did.
thread_local int openings = 0;
/// True from before the first library's constructor until the program's own: the libraries that the program needs
/// start meanwhile, GLib among them where one of ours needs it.
std::atomic<bool> startingUp = false;

/// Sets the range to that of the module which holds the address or whose name ends so.
void FindModule(SAddressRange& range, std::uintptr_t address, std::string_view nameEnd) {
    struct SQuery {
        SAddressRange* range;
        std::uintptr_t address;
        std::string_view nameEnd;
    } query{&range, address, nameEnd};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto& [found, address, nameEnd] = *static_cast<SQuery*>(data);
            std::uintptr_t begin = UINTPTR_MAX;
            std::uintptr_t end = 0;
            for (int index = 0; index < info->dlpi_phnum; ++index) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[index];
                if (segment.p_type != PT_LOAD)
                    continue;
                begin = std::min<std::uintptr_t>(begin, info->dlpi_addr + segment.p_vaddr);
                end = std::max<std::uintptr_t>(end, info->dlpi_addr + segment.p_vaddr + segment.p_memsz);
            }
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            const bool named = !nameEnd.empty() && name.ends_with(nameEnd);
            if (!named && !(address >= begin && address < end))
                return 0;
            found->end.store(end, std::memory_order_relaxed);
            found->begin.store(begin, std::memory_order_release);
            return 1;
        },
        &query);
}

/// What the walk up from an allocation found.
struct SAllocationWalk {
    int frames = 0;
    bool byUncheckedLibrary = false;
    /// Only GLib's frames so far, and at least one.
    bool inConstructedLibrary = false;
    bool byConstructor = false;
};

/// Whether the code at the address lies in the module whose name ends so.
bool IsIn(std::uintptr_t address, std::string_view nameEnd) {
    Dl_info info{};
    return dladdr(reinterpret_cast<void*>(address - 1), &info) && info.dli_fname &&
           std::string_view(info.dli_fname).ends_with(nameEnd);
}

/// Steps over this hook and then over the allocator's frames, to the first frame beyond them; inside `dlopen`, on up
/// through GLib's frames, to what called the first of them.
_Unwind_Reason_Code StepToCaller(_Unwind_Context* context, void* data) {
    auto& walk = *static_cast<SAllocationWalk*>(data);
    const std::uintptr_t address = _Unwind_GetIP(context);
    const int frame = walk.frames++;
    if (frame >= kMaxRuntimeFrames)
        return _URC_NORMAL_STOP;
    if (frame == 0 || (!walk.inConstructedLibrary && runtime.Holds(address)))
        return _URC_NO_REASON;
    if (!walk.inConstructedLibrary)
        walk.byUncheckedLibrary = unchecked.Holds(address);
    if ((openings > 0 || startingUp.load(std::memory_order_relaxed)) && IsIn(address, kConstructedLibrary)) {
        walk.inConstructedLibrary = true;
        return _URC_NO_REASON;
    }
    walk.byConstructor = walk.inConstructedLibrary && IsIn(address, kDynamicLinker);
    return _URC_NORMAL_STOP;
}

/// When the first frame beyond the allocator's is the unchecked library's, or the block is GLib's constructor's, the
/// leak checker does not look at it. The allocator and GLib keep no frame pointers, so the leak checker's own traces
/// end inside them, and their frames are walked here by their unwinding tables.
void OnAllocation(const volatile void* block, std::size_t) {
    thread_local bool walking = false;
    if ((unchecked.begin.load(std::memory_order_acquire) == 0 && openings == 0 &&
         !startingUp.load(std::memory_order_relaxed)) ||
        walking)
        return;
    walking = true;
    SAllocationWalk walk;
    _Unwind_Backtrace(StepToCaller, &walk);
    walking = false;
    if (walk.byUncheckedLibrary || walk.byConstructor)
        __lsan_ignore_object(const_cast<const void*>(block));
}

/// The run time takes the two hooks together only.
void OnRelease(const volatile void*) {
}

/// Runs before any library's constructor, as only a program's own pre-initialisers do, so that the allocations of the
/// libraries that start with the program are watched too.
void WatchAllocations() {
    FindModule(runtime, reinterpret_cast<std::uintptr_t>(&__lsan_ignore_object), {});
    startingUp.store(true, std::memory_order_relaxed);
    __sanitizer_install_malloc_and_free_hooks(OnAllocation, OnRelease);
}

[[gnu::section(".preinit_array"), gnu::used]] void (*const kWatchAllocations)() = WatchAllocations;

/// The program's own static initialisers run after every library's constructor.
[[maybe_unused]] const bool kStartedUp = [] {
    startingUp.store(false, std::memory_order_relaxed);
    return true;
}();

} // namespace

// Learns where the unchecked library lies once it is loaded. The display's GL driver leaks, as the suppressions say,
// but a hosted plug-in's editor loads it with a display connection of its own and unloads it with that connection,
// which leaves its leaks at addresses of no module, which no suppression can name. So once loaded, it stays.
extern "C" __attribute__((visibility("default"), used)) void* dlopen(const char* file, int mode) {
    using Open = void* (*)(const char*, int);
    static const auto open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "dlopen"));
    const bool glDriver = file && std::string_view(file).ends_with(kGLDriverEnd);
    ++openings;
    void* const handle = open(file, glDriver ? mode | RTLD_NODELETE : mode);
    --openings;
    if (handle && file && std::string_view(file).ends_with(kUncheckedLibrary) &&
        unchecked.begin.load(std::memory_order_acquire) == 0)
        FindModule(unchecked, 0, kUncheckedLibrary);
    return handle;
}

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

#if defined(__SANITIZE_THREAD__)
// The C library frees a finished thread's stack where the sanitizer does not see it, and the kernel may then attach a
// segment of shared memory there, such as the display's bitmap of a window: the sanitizer would take the first writes
// into it for races with that thread's last ones. So a segment is attached over a mapping made first through the
// sanitizer, which takes the range for new; where there can be none, as it was asked.
extern "C" __attribute__((visibility("default"), used)) void* shmat(int id, const void* address, int flags) {
    using Attach = void* (*)(int, const void*, int);
    static const auto attach = reinterpret_cast<Attach>(dlsym(RTLD_NEXT, "shmat"));
    shmid_ds segment{};
    if ((flags & (SHM_RND | SHM_REMAP)) != 0 || shmctl(id, IPC_STAT, &segment) != 0)
        return attach(id, address, flags);
    void* const reserved =
        mmap(const_cast<void*>(address), segment.shm_segsz, PROT_NONE,
             MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | (address ? MAP_FIXED_NOREPLACE : 0), -1, 0);
    if (reserved == MAP_FAILED || (address && reserved != address)) {
        if (reserved != MAP_FAILED)
            munmap(reserved, segment.shm_segsz);
        return attach(id, address, flags);
    }
    void* const attached = attach(id, reserved, flags | SHM_REMAP);
    if (attached == reinterpret_cast<void*>(-1))
        munmap(reserved, segment.shm_segsz);
    return attached;
}
#endif
