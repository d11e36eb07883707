# Stubs for the functions of system libraries that a library of ours calls without linking them, so that a run that
# calls none of them maps none of those libraries (platform/system/DeferredCall.h).
#
# A list names, a line each, a system library by the name that the loader knows it by, and under it, indented, the
# functions of it that are called; lines that start with '#' say why. Each function gets a stub of its own name, hidden
# in the library that it is linked into, which jumps through its row of a table; the row starts at a resolver that
# keeps every argument register, vector register and %al (the count of a variadic call's vector arguments) as the
# caller left them. A function that is called but missing from the list is an undefined symbol, which the link of a
# library with -z defs refuses, and so is a variable of such a library, which no stub can stand for: the platform
# layer reads none. x86-64 only.
#
# Run as a script (cmake -DLIST=<list> -DOUTPUT=<assembly> -P QuarxDeferredCalls.cmake) it writes the stubs.

if(CMAKE_SCRIPT_MODE_FILE)
    file(STRINGS "${LIST}" lines)
    set(calls "")
    set(strings "")
    set(stubs "")
    set(library "")
    set(index 0)
    set(libraries 0)
    foreach(line IN LISTS lines)
        if(line MATCHES "^#" OR line MATCHES "^[ \t]*$")
            continue()
        endif()
        string(STRIP "${line}" name)
        if(NOT name MATCHES "^[A-Za-z0-9_./+-]+$")
            message(FATAL_ERROR "${LIST}: \"${name}\" is no name of a library or a function")
        endif()
        if(NOT line MATCHES "^[ \t]")
            set(library ".Llibrary${libraries}")
            math(EXPR libraries "${libraries} + 1")
            string(APPEND strings "${library}:\n    .asciz \"${name}\"\n")
            continue()
        endif()
        if(NOT library)
            message(FATAL_ERROR "${LIST}: the function ${name} comes before any library")
        endif()
        string(APPEND stubs
            "    .globl ${name}\n    .hidden ${name}\n    .type ${name}, @function\n    .p2align 4\n${name}:\n"
            "    jmp *.Lcall${index}(%rip)\n.Lresolve${index}:\n    leaq .Lcall${index}(%rip), %r11\n"
            "    jmp quarx_deferred_resolve\n    .size ${name}, .-${name}\n")
        string(APPEND calls ".Lcall${index}:\n    .quad .Lresolve${index}, ${library}, .Lname${index}\n")
        string(APPEND strings ".Lname${index}:\n    .asciz \"${name}\"\n")
        math(EXPR index "${index} + 1")
    endforeach()

    set(saved rdi rsi rdx rcx r8 r9 rax r10)
    set(pushes "")
    set(pops "")
    foreach(register IN LISTS saved)
        string(APPEND pushes "    pushq %${register}\n    .cfi_adjust_cfa_offset 8\n")
        string(PREPEND pops "    popq %${register}\n    .cfi_adjust_cfa_offset -8\n")
    endforeach()
    # Eight pushes leave the stack at 8 past a multiple of 16, as the call into the stub did.
    set(vectorBytes 136)
    set(stores "")
    set(loads "")
    foreach(vector RANGE 7)
        math(EXPR offset "${vector} * 16")
        string(APPEND stores "    movdqu %xmm${vector}, ${offset}(%rsp)\n")
        string(APPEND loads "    movdqu ${offset}(%rsp), %xmm${vector}\n")
    endforeach()
    file(WRITE "${OUTPUT}.new"
        "# Written from ${LIST} by QuarxDeferredCalls.cmake.\n"
        "    .text\n    .p2align 4\n    .type quarx_deferred_resolve, @function\nquarx_deferred_resolve:\n    .cfi_startproc\n"
        "${pushes}    subq $${vectorBytes}, %rsp\n    .cfi_adjust_cfa_offset ${vectorBytes}\n${stores}"
        "    movq %r11, %rdi\n    call QuarxResolveDeferredCall@PLT\n    movq %rax, %r11\n${loads}"
        "    addq $${vectorBytes}, %rsp\n    .cfi_adjust_cfa_offset -${vectorBytes}\n${pops}"
        "    jmp *%r11\n    .cfi_endproc\n    .size quarx_deferred_resolve, .-quarx_deferred_resolve\n\n${stubs}\n"
        "    .data\n    .p2align 3\n${calls}\n    .section .rodata.str1.1,\"aMS\",@progbits,1\n${strings}\n"
        "    .section .note.GNU-stack,\"\",@progbits\n")
    file(RENAME "${OUTPUT}.new" "${OUTPUT}")
    return()
endif()

enable_language(ASM)

# quarx_defer_system_calls(<target> <list>)
#
# Gives <target> the stubs of the list, written at build time, and links it with -z defs so that no call escapes them.
function(quarx_defer_system_calls target list)
    cmake_path(ABSOLUTE_PATH list)
    cmake_path(GET list STEM stem)
    set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}.S")
    add_custom_command(OUTPUT "${output}"
        COMMAND "${CMAKE_COMMAND}" "-DLIST=${list}" "-DOUTPUT=${output}" -P
                "${PROJECT_SOURCE_DIR}/cmake/QuarxDeferredCalls.cmake"
        DEPENDS "${list}" "${PROJECT_SOURCE_DIR}/cmake/QuarxDeferredCalls.cmake"
        COMMENT "Writing the stubs of ${stem} for ${target}" VERBATIM)
    target_sources(${target} PRIVATE "${output}")
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
        target_link_options(${target} PRIVATE LINKER:-z,defs)
    endif()
endfunction()
