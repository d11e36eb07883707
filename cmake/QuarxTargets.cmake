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
# layer whose state a host and the bundles that it loads have in common; these depend on shared libraries only.
function(quarx_add_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "SHARED" "" "DEPENDS;PRIVATE")
    quarx_folder_sources(sources)
    if(NOT sources MATCHES "\\.cpp")
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${name} INTERFACE ${arg_DEPENDS})
        add_library(quarx::${name} ALIAS ${name})
        return()
    endif()

    if(arg_SHARED)
        add_library(${name} SHARED ${sources})
        set_target_properties(${name} PROPERTIES OUTPUT_NAME quarx_${name} CXX_VISIBILITY_PRESET default)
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
    if(arg_DISPLAY)
        target_link_libraries(${name} PRIVATE quarx::test_display)
    endif()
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
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin/benchmarks")
    if(QUARX_SANITIZE)
        set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
    add_dependencies(benchmarks ${name})
endfunction()
