# The kinds of target that the project is made of.

# A target that exists only to own a precompiled header, which all others reuse.
function(zentho_precompiled name)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/${name}.cpp)
    target_precompile_headers(${name} PRIVATE
        <algorithm> <array> <atomic> <chrono> <coroutine> <filesystem> <functional> <map> <memory> <mutex> <optional>
        <span> <string> <unordered_map> <variant> <vector>
        <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> ${ARGN})
endfunction()
zentho_precompiled(precompiled)

function(zentho_add_folders)
    foreach(folder IN LISTS ARGN)
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
            add_subdirectory(${folder})
        endif()
    endforeach()
endfunction()

# zentho_library(name [PUBLIC libs...] [PRIVATE libs...] [EXCLUDE files...])
function(zentho_library name)
    cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
    list(REMOVE_ITEM sources ${ARG_EXCLUDE})
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    target_precompile_headers(${name} REUSE_FROM precompiled)
endfunction()

# zentho_tests(name [THREADED] libs...): every test runs in a process of its own, under ctest and when the binary is
# run by hand (tests/support/test_main.cpp).
# THREADED suites are the ones that `./check tsan` builds and runs.
function(zentho_tests name)
    cmake_parse_arguments(ARG "THREADED" "" "" ${ARGN})
    if(ZENTHO_SANITIZERS STREQUAL "thread" AND NOT ARG_THREADED)
        add_executable(${name} EXCLUDE_FROM_ALL)
    else()
        add_executable(${name})
        gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
    endif()
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    target_sources(${name} PRIVATE ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_UNPARSED_ARGUMENTS} test_support test_main)
    target_precompile_headers(${name} REUSE_FROM precompiled_tests)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
endfunction()

# zentho_bench(name libs...) builds name.cpp into a program that `./check bench` runs.
function(zentho_bench name)
    add_executable(${name} ${name}.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN} bench_support)
    target_precompile_headers(${name} REUSE_FROM precompiled)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
endfunction()

# zentho_fuzzer(name libs...) builds name.cpp into a program that `./check fuzz` runs, seeded from fuzz/seeds/name/.
function(zentho_fuzzer name)
    if(ZENTHO_FUZZ)
        add_executable(${name} ${name}.cpp)
        target_link_libraries(${name} PRIVATE ${ARGN})
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        target_precompile_headers(${name} REUSE_FROM precompiled)
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
        add_dependencies(fuzzers ${name})
    endif()
endfunction()
add_custom_target(fuzzers)
