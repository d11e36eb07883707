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
