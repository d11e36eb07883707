# How every source file is compiled and linked.

set(QUARX_SANITIZE "" CACHE STRING "The sanitizers to build with, as -fsanitize takes them")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/lib")
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

# Results depend on NaN comparisons and single-precision rounding: no fast-math and no fused multiply-add.
add_compile_options(-ffp-contract=off)
# Every part runs threads. Compiling every file for them, not only those whose libraries ask for it, defines the
# same macros everywhere, which lets all of them share the precompiled headers (QuarxTargets.cmake).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-pthread>)
# A module with "unique" symbols can never be unloaded.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fno-gnu-unique>)
endif()
# The two that are switched off misfire inside the standard library with GCC 12's optimiser.
# Only the fuzzing programs are built with clang, which has warnings of its own: GCC's build keeps them all at bay.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Werror;-Wno-restrict;-Wno-stringop-overflow>")
endif()

option(QUARX_FUZZ "Instrument everything for coverage-guided fuzzing and build the fuzzing programs (clang)" OFF)
if(QUARX_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(QUARX_SANITIZE)
    add_compile_options(-fsanitize=${QUARX_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${QUARX_SANITIZE})
    # GCC links its sanitizer runtimes as shared libraries, clang only into programs, statically, unless told: our
    # shared libraries, linked with -z defs, then find none of the runtimes' symbols, those of the fuzzer's coverage
    # among them. The shared runtime serves them all, and the program's own fuzzer still takes the coverage's calls.
    # The runtime's folder is no folder of the loader's own.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-runtime-dir OUTPUT_VARIABLE QUARX_SANITIZER_RUNTIMES
                        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        add_link_options(-shared-libsan "LINKER:-rpath,${QUARX_SANITIZER_RUNTIMES}")
    endif()
    # Behind the sanitizers' checks GCC's optimiser loses track of what some temporaries hold (a call through a
    # member pointer, for one) and warns of values that the release build, which keeps the warning, proves set.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-maybe-uninitialized>)
    endif()
endif()
# The script library keeps strings on a stack of 32-bit words, and any object file's copy of std::string may serve it.
if(QUARX_SANITIZE MATCHES undefined)
    add_compile_options(-fno-sanitize=alignment)
endif()

find_program(QUARX_MOLD mold)
# Each segment starts on a page of its own. Otherwise mold may open the writable segment with the thread-local
# variables that take no room in the file (.tbss) and give the read-only-after-relocation part an address in the page
# before that segment, which is not mapped: the loader then refuses the program ("cannot apply additional memory
# protection after relocation"), depending only on where the code before happens to end.
#
# A bundle's tables of virtual functions and of type information hold some 80,000 addresses that the loader writes at
# each load. Packed (-z pack-relative-relocs), the table of them takes 26 KiB in place of 2 MiB and a few instructions
# each. mold 1.10 writes the packed table without the need of the C library's version that the loader asks of such an
# object (GLIBC_ABI_DT_RELR), so that it refuses the object; the GNU linker writes both, and links the targets whose
# property QUARX_PACKED_RELOCATIONS is on (the bundles).
if(QUARX_MOLD AND NOT CMAKE_CROSSCOMPILING)
    set(packed "$<BOOL:$<TARGET_PROPERTY:QUARX_PACKED_RELOCATIONS>>")
    add_link_options("$<IF:${packed},-fuse-ld=bfd,-fuse-ld=mold>"
                     "$<IF:${packed},-Wl$<COMMA>-z$<COMMA>pack-relative-relocs,-Wl$<COMMA>-z$<COMMA>separate-loadable-segments>")
endif()

# Paths are cached relative to the source tree, so that all checkouts share one cache. The tests' precompiled headers
# stay cached too: ccache can't see the defines and time macros inside a precompiled header, so it is told to ignore
# them (no source uses the time macros). QUARX_PCH_OPTIONS go to every compilation that makes or uses one: GCC then
# names the header in its preprocessed output, where ccache looks for it, and clang leaves its time stamp out.
find_program(QUARX_CCACHE ccache)
if(QUARX_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros "${QUARX_CCACHE}")
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
    set(QUARX_PCH_OPTIONS "$<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>"
        "$<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>")
endif()
