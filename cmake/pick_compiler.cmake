# Runs before project(): Clang is the compiler unless the caller names one.
if(NOT DEFINED CMAKE_CXX_COMPILER AND NOT DEFINED ENV{CXX})
    find_program(ZENTHO_CLANGXX NAMES clang++-16 clang++-17 clang++-18 clang++-19 clang++)
    if(ZENTHO_CLANGXX)
        set(CMAKE_CXX_COMPILER ${ZENTHO_CLANGXX})
        string(REPLACE "clang++" "clang" CMAKE_C_COMPILER ${ZENTHO_CLANGXX})
    endif()
endif()
