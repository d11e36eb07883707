# The three kinds of target that a folder can be. Each takes the .cpp files of its folder and of the sub-folders that
# have no CMakeLists.txt of their own. Our libraries are named as quarx::<name>, installed ones as PkgConfig::<name>.

include(GoogleTest)

# Adds every folder below the given ones that has a CMakeLists.txt.
function(quarx_add_folders)
    foreach(root IN LISTS ARGN)
        file(GLOB_RECURSE lists CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${root}/CMakeLists.txt")
        foreach(list IN LISTS lists)
            cmake_path(GET list PARENT_PATH folder)
            add_subdirectory("${folder}")
        endforeach()
    endforeach()
endfunction()

function(quarx_folder_sources result)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" *.cpp *.h)
    file(GLOB_RECURSE lists RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" CMakeLists.txt)
    list(REMOVE_ITEM lists CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        list(FILTER sources EXCLUDE REGEX "^${folder}/")
    endforeach()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# quarx_add_library(<name> [SHARED] [DEPENDS <target>...] [PRIVATE <target>...])
#
# Makes the target <name>, which others link as quarx::<name>. Types register themselves from static initialisers, so
# every object file reaches whatever links the library, however indirectly. SHARED is for the parts of the platform
# layer whose state a host and the bundles that it loads have in common; these depend on shared libraries only. A project
# that links static programs sets QUARX_STATIC_PROGRAMS, and then SHARED is ignored.
function(quarx_add_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "SHARED" "" "DEPENDS;PRIVATE")
    quarx_folder_sources(sources)
    if(NOT sources MATCHES "\\.cpp")
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${name} INTERFACE ${arg_DEPENDS})
        add_library(quarx::${name} ALIAS ${name})
        quarx_check_headers(${name} "${sources}" ${name})
        return()
    endif()

    if(arg_SHARED AND NOT QUARX_STATIC_PROGRAMS)
        add_library(${name} SHARED ${sources})
        set_target_properties(${name} PROPERTIES OUTPUT_NAME quarx_${name} CXX_VISIBILITY_PRESET default)
        # Bound at load, so that no call from the audio thread waits for the loader (Bundle.cpp).
        target_link_options(${name} PRIVATE LINKER:-z,now)
        add_library(quarx::${name} ALIAS ${name})
    else()
        add_library(${name} OBJECT ${sources})
        add_library(${name}_objects INTERFACE)
        target_link_libraries(${name}_objects INTERFACE ${name} $<TARGET_OBJECTS:${name}>)
        add_library(quarx::${name} ALIAS ${name}_objects)
    endif()
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${arg_DEPENDS} PRIVATE ${arg_PRIVATE})
    set_target_properties(${name} PROPERTIES OPTIMIZE_DEPENDENCIES ON)
    if(NOT TARGET library_headers)
        quarx_add_precompiled_headers(library_headers LIBRARY ${QUARX_STANDARD_HEADERS})
    endif()
    # Clang refuses a precompiled header made with another default visibility than that of the shared libraries.
    if(NOT (arg_SHARED AND NOT QUARX_STATIC_PROGRAMS AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
        quarx_use_precompiled_headers(${name} library_headers)
    endif()
    quarx_check_headers(${name} "${sources}" ${name} ${arg_PRIVATE})
endfunction()

# The target `header_check` compiles every header of our libraries on its own, with only what its library may use,
# so that each header includes what it needs. It is not part of `all`.
add_custom_target(header_check)
function(quarx_check_headers name sources)
    set(libraries ${ARGN})
    list(FILTER sources INCLUDE REGEX "\\.h$")
    if(NOT sources)
        return()
    endif()
    set(units)
    foreach(header IN LISTS sources)
        string(MAKE_C_IDENTIFIER "${header}" unit)
        set(unit "${CMAKE_CURRENT_BINARY_DIR}/header_check/${unit}.cpp")
        file(RELATIVE_PATH included "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/${header}")
        file(CONFIGURE OUTPUT "${unit}" CONTENT "#include \"${included}\"\n")
        list(APPEND units "${unit}")
    endforeach()
    add_library(${name}_header_check OBJECT EXCLUDE_FROM_ALL ${units})
    target_link_libraries(${name}_header_check PRIVATE ${libraries})
    get_target_property(type ${name} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
        target_compile_definitions(${name}_header_check PRIVATE $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
    endif()
    target_compile_options(${name}_header_check PRIVATE -Wno-unused-function)
    add_dependencies(header_check ${name}_header_check)
endfunction()

# Precompiled headers. The standard headers that most of our files include are compiled once for every library, and
# once with the test framework for every test program: each kind shares the one compiled in an empty target of that
# kind (`library_headers`, `test_headers`), since GCC takes a precompiled header only where it is compiled as the
# file that uses it. They hold no header of ours, so that no folder sees more of the tree than before. The header
# check never uses them, so that each header still has to include what it needs. CMAKE_DISABLE_PRECOMPILE_HEADERS
# turns them off, and a target with options of its own sets DISABLE_PRECOMPILE_HEADERS.
set(QUARX_STANDARD_HEADERS
    <algorithm> <array> <atomic> <cmath> <cstdint> <cstring> <deque> <functional> <limits> <list> <map> <memory> <mutex>
    <optional> <set> <span> <string> <string_view> <unordered_map> <utility> <vector>)
set(QUARX_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h> ${QUARX_STANDARD_HEADERS} <cstdlib> <filesystem> <thread>)

# GCC 12 forgets, in a precompiled header, the warnings that the standard library switches off around its own code:
# those two then misfire inside it, as the two that QuarxCompiler.cmake switches off everywhere do.
set(QUARX_PRECOMPILED_OPTIONS ${QUARX_PCH_OPTIONS}
    "$<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-array-bounds;-Wno-stringop-overread>")

# Makes the empty target <shared>, a program or a library as its users are, that compiles those headers.
function(quarx_add_precompiled_headers shared kind)
    set(headers ${ARGN})
    list(TRANSFORM headers PREPEND "$<$<COMPILE_LANGUAGE:CXX>:")
    list(TRANSFORM headers APPEND ">")
    set(folder "${PROJECT_BINARY_DIR}/${shared}")
    file(CONFIGURE OUTPUT "${folder}/Headers.cpp" CONTENT "// Compiles nothing but the precompiled headers.\n")
    if(kind STREQUAL "PROGRAM")
        add_executable(${shared} EXCLUDE_FROM_ALL "${folder}/Headers.cpp")
        set_target_properties(${shared} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${folder}")
    else()
        add_library(${shared} OBJECT EXCLUDE_FROM_ALL "${folder}/Headers.cpp")
    endif()
    target_compile_options(${shared} PRIVATE ${QUARX_PRECOMPILED_OPTIONS})
    target_precompile_headers(${shared} PRIVATE ${headers})
endfunction()

function(quarx_use_precompiled_headers name shared)
    target_compile_options(${name} PRIVATE ${QUARX_PRECOMPILED_OPTIONS})
    target_precompile_headers(${name} REUSE_FROM ${shared})
endfunction()

# quarx_add_tests(<name> [DISPLAY] [THREADS] DEPENDS <target>...)
#
# Makes the program <name>. CTest runs each of its tests in a process of its own, labelled with the top folder.
# DISPLAY: the process gets an X server of its own. THREADS: CI runs the tests under the thread sanitizer too.
function(quarx_add_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "DISPLAY;THREADS" "" "DEPENDS")
    quarx_folder_sources(sources)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${arg_DEPENDS} quarx::test_main)
    if(NOT TARGET test_headers)
        quarx_add_precompiled_headers(test_headers PROGRAM ${QUARX_TEST_HEADERS})
        target_link_libraries(test_headers PRIVATE quarx::test_main)
    endif()
    quarx_use_precompiled_headers(${name} test_headers)
    if(arg_DISPLAY)
        target_link_libraries(${name} PRIVATE quarx::test_display)
    endif()
    quarx_check_headers(${name} "${sources}" ${arg_DEPENDS} quarx::test_main)
    if(QUARX_SANITIZE STREQUAL "thread" AND NOT arg_THREADS)
        set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
        return()
    endif()

    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REGEX REPLACE "/.*" "" label "${folder}")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 PROPERTIES LABELS ${label} TIMEOUT 300)
endfunction()

# quarx_add_benchmarks(<name> DEPENDS <target>...)
#
# Makes the program <name> over Google Benchmark's main. The target `benchmarks` builds all of them.
add_custom_target(benchmarks)
function(quarx_add_benchmarks name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEPENDS")
    quarx_folder_sources(sources)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${arg_DEPENDS} benchmark::benchmark_main)
    quarx_check_headers(${name} "${sources}" ${arg_DEPENDS} benchmark::benchmark)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin/benchmarks")
    if(QUARX_SANITIZE)
        set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
    add_dependencies(benchmarks ${name})
endfunction()
