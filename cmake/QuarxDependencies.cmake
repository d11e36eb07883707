# The installed libraries, as imported targets. packages.txt names the Debian packages that bring them.

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(Boost REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(Xerces REQUIRED IMPORTED_TARGET xerces-c)
pkg_check_modules(TinyXml REQUIRED IMPORTED_TARGET tinyxml2)
pkg_check_modules(Png REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(Drawing REQUIRED IMPORTED_TARGET cairo pangocairo gdk-pixbuf-2.0)
pkg_check_modules(Gtk REQUIRED IMPORTED_TARGET gtk+-3.0 x11)
pkg_check_modules(Gio REQUIRED IMPORTED_TARGET gio-2.0)
pkg_check_modules(GObject REQUIRED IMPORTED_TARGET gobject-2.0)
pkg_check_modules(OpenGL REQUIRED IMPORTED_TARGET gl glu)
pkg_check_modules(SndFile REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(Ogg REQUIRED IMPORTED_TARGET ogg)
pkg_check_modules(Mpg123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(InputInjection REQUIRED IMPORTED_TARGET xtst)

# The headers alone of the toolkit and of the drawing libraries, for the parts of the platform layer that load those
# libraries when they first call them (QuarxDeferredCalls.cmake).
foreach(package Gtk Drawing)
    add_library(${package}Headers INTERFACE IMPORTED)
    foreach(property INTERFACE_INCLUDE_DIRECTORIES INTERFACE_COMPILE_OPTIONS)
        get_target_property(value PkgConfig::${package} ${property})
        if(value)
            set_target_properties(${package}Headers PROPERTIES ${property} "${value}")
        endif()
    endforeach()
endforeach()

# The script library comes without a package description.
find_library(QUARX_ANGELSCRIPT angelscript REQUIRED)
find_library(QUARX_ANGELSCRIPT_ADDON angelscript-addon REQUIRED)
add_library(AngelScript INTERFACE IMPORTED)
target_link_libraries(AngelScript INTERFACE "${QUARX_ANGELSCRIPT_ADDON}" "${QUARX_ANGELSCRIPT}")
target_compile_definitions(AngelScript INTERFACE AS_USE_NAMESPACE)
