// The slot of every pure virtual function in the bundle's tables of virtual functions holds this function's address.
// Defined in the bundle, where nothing outside sees it, each of those 20,000 slots is an address within the bundle,
// which the loader sets from the packed table of relative addresses, in place of binding a symbol of the C++ runtime
// for each one at every load. A call through such a slot ends the process as the runtime's own function does.

#include <cstdio>
#include <exception>

extern "C" [[noreturn]] void __cxa_pure_virtual() {
    std::fputs("pure virtual method called\n", stderr);
    std::terminate();
}
