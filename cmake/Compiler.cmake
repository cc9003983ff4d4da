# Language level, warnings and ccache, for everything that this project builds.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

add_compile_options(-Wall -Wextra -Wpedantic -Wformat-security)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # Checks the locks named in ruv/platform/base/ThreadAnnotations.h.
    add_compile_options(-Wthread-safety)
endif()
if(RUV_WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
endif()
# A dropped result that reports a failure stops a clang build even without the option above: g++ 12 misses
# such drops on virtual calls, so clang is the build that has to catch them.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-Werror=unused-result)
endif()

find_program(RUV_CCACHE ccache)
if(RUV_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${RUV_CCACHE})
endif()
