# Cross-builds for 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu) against
# the arm64 multiarch libraries (libprotobuf-dev:arm64, libgtest-dev:arm64). Programs the build
# runs (the table converter) and the tests run under qemu-user; protoc is the build machine's.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

find_program(IC_QEMU_AARCH64 qemu-aarch64 REQUIRED)
# The cross toolchain's own libraries (the C++ runtime) and the multiarch ones.
set(CMAKE_CROSSCOMPILING_EMULATOR ${IC_QEMU_AARCH64} -L /usr/aarch64-linux-gnu)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
