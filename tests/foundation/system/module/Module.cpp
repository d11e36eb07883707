// Exports one unmangled, visible function that can be looked up by name.
extern "C" [[gnu::visibility("default")]] int Twice(int value) {
    return 2 * value;
}
