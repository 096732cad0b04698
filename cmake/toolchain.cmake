# GCC 12 frees a lambda or a braced aggregate twice when it is a temporary in a co_yield expression.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 16)
    message(FATAL_ERROR
        "Zentho needs Clang 16 or later, not ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}. "
        "Install it (on Debian: apt-get install clang-16) and configure again in an empty build folder.")
endif()

set(ZENTHO_SANITIZERS "" CACHE STRING "What to pass to -fsanitize=")
option(ZENTHO_FUZZ "Build the fuzz targets" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set(CMAKE_CXX_FLAGS_RELEASE "-O2")
set(CMAKE_CXX_FLAGS_DEBUG "-O0 -gline-tables-only -D_GLIBCXX_ASSERTIONS")

add_compile_options(
    -Wall -Wextra -Werror -Wimplicit-fallthrough -Wno-missing-field-initializers
    -pthread -ffp-contract=off -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=
    "SHELL:-Xclang -fno-pch-timestamp")
add_link_options(-pthread)
add_compile_definitions(GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED GLM_ENABLE_EXPERIMENTAL FMT_SHARED)

if(ZENTHO_SANITIZERS)
    add_compile_options(-fsanitize=${ZENTHO_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${ZENTHO_SANITIZERS})
endif()
if(ZENTHO_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(ZENTHO_MOLD mold)
if(ZENTHO_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

find_program(ZENTHO_CCACHE ccache)
if(ZENTHO_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${ZENTHO_CCACHE})
endif()

find_package(PkgConfig REQUIRED)
