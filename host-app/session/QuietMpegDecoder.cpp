#include <dlfcn.h>
#include <mpg123.h>

// libsndfile makes its MPEG decoder with the decoder library's default, which prints the decoder's warnings of a
// stream ("Xing stream size off ...") to standard error, past the host's own messages, which say what matters of the
// stream in the host's words. Its calls to make one find this definition first: it makes the decoder as the library's
// own does, and keeps it quiet.
extern "C" [[gnu::visibility("default")]] mpg123_handle* mpg123_new(const char* decoder, int* error) {
    using Make = mpg123_handle* (*)(const char*, int*);
    static const auto make = reinterpret_cast<Make>(dlsym(RTLD_NEXT, "mpg123_new"));
    if (!make) {
        if (error)
            *error = MPG123_ERR;
        return nullptr;
    }
    mpg123_handle* const handle = make(decoder, error);
    if (handle)
        mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    return handle;
}
