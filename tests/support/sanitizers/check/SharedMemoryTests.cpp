#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

namespace {

constexpr std::size_t kSize = 1 << 20;

/// Reads and writes of a pipe that go past the C library, so that the thread sanitizer sees no order between them.
void Signal(int pipe) {
    const char byte = 1;
    ASSERT_EQ(syscall(SYS_write, pipe, &byte, 1), 1);
}
void Await(int pipe) {
    char byte = 0;
    ASSERT_EQ(syscall(SYS_read, pipe, &byte, 1), 1);
}

} // namespace

// Memory that a thread wrote, freed where the sanitizer does not see it (as the C library frees a finished thread's
// stack) and then attached as shared memory, as a window's bitmap is, is new to whoever writes it next.
TEST(SanitizerSupport, SharedMemoryAttachedWhereAThreadWroteIsNewMemory) {
    auto* const old =
        static_cast<char*>(mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(old, MAP_FAILED);
    int toMain[2];
    int toWriter[2];
    ASSERT_EQ(pipe(toMain), 0);
    ASSERT_EQ(pipe(toWriter), 0);
    std::thread writer([&] {
        old[0] = 1;
        Signal(toMain[1]);
        Await(toWriter[0]);
    });
    Await(toMain[0]);
    ASSERT_EQ(syscall(SYS_munmap, old, kSize), 0);

    const int id = shmget(IPC_PRIVATE, kSize, IPC_CREAT | 0600);
    ASSERT_GE(id, 0);
    auto* const attached = static_cast<char*>(shmat(id, old, 0));
    shmctl(id, IPC_RMID, nullptr);
    ASSERT_EQ(attached, old);
    attached[0] = 2;
    EXPECT_EQ(attached[0], 2);

    Signal(toWriter[1]);
    writer.join();
    shmdt(attached);
    for (const int end : {toMain[0], toMain[1], toWriter[0], toWriter[1]})
        close(end);
}
