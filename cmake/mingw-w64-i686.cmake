# Cross-building the Windows programs for i686 with MinGW-w64 (Debian's g++-mingw-w64-i686),
# with the POSIX thread model, which the C++ runtime's threads need.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The 32-bit programs are for processors with SSE2 (every one that runs a Windows of this century):
# the keyed copy's SSE2 loops are its baseline, as on x86_64.
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
