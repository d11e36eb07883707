/* A plug-in whose code runs as soon as it is loaded, before the host asks it anything: it leaves a mark in the file
 * that QUARX_TEST_MARK names and ends the process at once, as if all had gone well. */
#include <stdio.h>
#include <stdlib.h>

__attribute__((constructor)) static void RunOnLoad(void) {
    const char* mark = getenv("QUARX_TEST_MARK");
    FILE* file = mark ? fopen(mark, "w") : NULL;
    if (file)
        fclose(file);
    exit(0);
}

__attribute__((visibility("default"))) void* VSTPluginMain(void* host) {
    (void)host;
    return NULL;
}

__attribute__((visibility("default"))) void* GetPluginFactory(void) {
    return NULL;
}
