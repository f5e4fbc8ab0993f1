# Shared compile settings and helpers for every Hollowmere target.

function(hm_apply_settings target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(HM_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(HM_SANITIZE)
        target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
        target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    endif()
endfunction()

# hm_library(<name> SOURCES ... [DEPS ...])
# A module library rooted at src/, so includes read "platform/engine/event.h".
function(hm_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    hm_apply_settings(${name})
endfunction()

# hm_header_library(<name> [DEPS ...])
# A module of headers only, rooted at src/ like hm_library.
function(hm_header_library name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    target_compile_features(${name} INTERFACE cxx_std_20)
endfunction()

# hm_link_driver_leak_suppressions(<target>)
# Links the leak checker's suppressions for the GL driver into a program; compiled once.
function(hm_link_driver_leak_suppressions name)
    if(NOT TARGET hm_driver_leak_suppressions)
        add_library(hm_driver_leak_suppressions OBJECT
                    "${PROJECT_SOURCE_DIR}/src/app/driver_leak_suppressions.cpp")
        hm_apply_settings(hm_driver_leak_suppressions)
    endif()
    target_link_libraries(${name} PRIVATE hm_driver_leak_suppressions)
endfunction()

# hm_test(<name> SOURCES ... [DEPS ...])
# One GoogleTest executable; each case becomes its own CTest entry.
function(hm_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    hm_apply_settings(${name})
    hm_link_driver_leak_suppressions(${name})
    # One variable only: the discovery step hands a list-valued environment on as its first
    # entry alone.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endfunction()

# hm_bench(<name> SOURCES ... [DEPS ...])
function(hm_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
    hm_apply_settings(${name})
endfunction()

# Adds every immediate subfolder of the current source folder that has a CMakeLists.txt,
# so a new module only needs its own folder.
function(hm_add_subfolders)
    file(GLOB children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
    list(SORT children)
    foreach(child IN LISTS children)
        if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}"
           AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()
