#pragma once

#include <string>

namespace Quarx::Platform {

/// Keeps the process alive through what the display does on its own. When the connection to the X server is lost
/// (the server ends, or the network to it), the toolkit would end the process at once; instead the loss is noted and
/// the main loop woken, and every later call to the display does nothing. An error about one of our windows that
/// another program destroyed, which the display reports before the toolkit hears of the destruction, is passed over;
/// every other error goes to the toolkit as before.
class CDisplayWatch {
public:
    /// [main] Once the toolkit has opened the display.
    static void Start();

    /// [any] The name of the display whose connection was lost (":1"), or empty while it holds.
    static std::string GetLostDisplay();
};

} // namespace Quarx::Platform
