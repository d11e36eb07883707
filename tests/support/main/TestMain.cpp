#include "tests/support/main/TestFiles.h"

#include <gmock/gmock.h>

#include <cstdlib>

// No test, nor a program that a test starts, reaches the user's home folder or display. The home lives until the
// process ends, also through `exit`, as a death test's child does after running its statement.
int main(int argumentCount, char** arguments) {
    static const Quarx::Testing::CTemporaryFolder home;
    setenv("HOME", home.Path().c_str(), 1);
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "DISPLAY", "WAYLAND_DISPLAY"})
        unsetenv(name);

    testing::InitGoogleMock(&argumentCount, arguments);
    return RUN_ALL_TESTS();
}
