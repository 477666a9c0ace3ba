# The 32-bit Windows console executable that players get, cross-built with
# Debian's g++-mingw-w64-i686.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KDX_MINGW_PREFIX i686-w64-mingw32)

# The program is built with the win32 thread model, which needs no threading
# library of its own. GoogleTest needs std::mutex, which only the posix
# model's library has: the unit tests are built with that one.
set(KDX_MINGW_THREADS win32 CACHE STRING "The MinGW thread model: win32, or posix for the tests")
find_program(CMAKE_CXX_COMPILER NAMES ${KDX_MINGW_PREFIX}-g++-${KDX_MINGW_THREADS} REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${KDX_MINGW_PREFIX}-gcc-${KDX_MINGW_THREADS} REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${KDX_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KDX_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The player's machine has no MinGW runtime: everything but the system DLLs
# goes into the executable.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
