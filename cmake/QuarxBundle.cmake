# quarx_add_bundle(<target> NAME <name> [FOLDER <folder>] [EXPORTS <symbol>...] DEPENDS <target>...)
#
# Links the sources of the current folder and the libraries into a plug-in bundle:
#
#     <folder>/<name>.dpm/Contents/x86_64-linux/<name>.so
#
# <folder> is "plug-ins" in the build tree unless given. The shared object exports the symbols of EXPORTS, by default
# those of the plug-in library, and nothing else; so nothing binds to it from outside, and dlclose unloads it.
# The target's property QUARX_BUNDLE_PATH holds the path of the bundle's folder.
function(quarx_add_bundle target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "NAME;FOLDER" "EXPORTS;DEPENDS")
    if(NOT arg_FOLDER)
        set(arg_FOLDER "${PROJECT_BINARY_DIR}/plug-ins")
    endif()
    if(NOT arg_EXPORTS)
        set(arg_EXPORTS NewMachOPlugIn CloseMachOPlugIn _PI_GetRoutineDescriptor CProcessGroupGetBundleRef)
    endif()
    set(bundle "${arg_FOLDER}/${arg_NAME}.dpm")

    set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}.exports")
    list(JOIN arg_EXPORTS "; " exports)
    file(CONFIGURE OUTPUT "${script}" CONTENT "{ global: ${exports}; local: *; };\n")

    quarx_folder_sources(sources)
    add_library(${target} MODULE ${sources})
    target_link_libraries(${target} PRIVATE ${arg_DEPENDS})
    target_link_options(${target} PRIVATE "LINKER:--version-script=${script}" "LINKER:-z,defs"
        "LINKER:-z,now")
    set_target_properties(${target} PROPERTIES
        PREFIX ""
        OUTPUT_NAME "${arg_NAME}"
        LIBRARY_OUTPUT_DIRECTORY "${bundle}/Contents/x86_64-linux"
        LINK_DEPENDS "${script}"
        QUARX_PACKED_RELOCATIONS ON
        QUARX_BUNDLE_PATH "${bundle}")
endfunction()

# quarx_add_bundle_file(<target> <source file> <path in the bundle>)
#
# Keeps a copy of the file in the bundle.
function(quarx_add_bundle_file target source destination)
    quarx_copy_into_bundle(${target} "${source}" "${destination}" copy)
    quarx_depend_on_copies(${target} "${destination}" "${copy}")
endfunction()

# quarx_add_bundle_data(<target> <source folder> <folder in the bundle>)
#
# Keeps a copy of the source folder's files in the bundle.
function(quarx_add_bundle_data target source destination)
    cmake_path(ABSOLUTE_PATH source)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${source}" "${source}/*")
    set(copies)
    foreach(file IN LISTS files)
        quarx_copy_into_bundle(${target} "${source}/${file}" "${destination}/${file}" copy)
        list(APPEND copies "${copy}")
    endforeach()
    quarx_depend_on_copies(${target} "${destination}" ${copies})
endfunction()

function(quarx_copy_into_bundle target source destination result)
    get_target_property(bundle ${target} QUARX_BUNDLE_PATH)
    add_custom_command(OUTPUT "${bundle}/${destination}" DEPENDS "${source}" VERBATIM
        COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${bundle}/${destination}")
    set(${result} "${bundle}/${destination}" PARENT_SCOPE)
endfunction()

function(quarx_depend_on_copies target destination)
    string(MAKE_C_IDENTIFIER "${target}_${destination}" data)
    add_custom_target(${data} DEPENDS ${ARGN})
    add_dependencies(${target} ${data})
endfunction()
