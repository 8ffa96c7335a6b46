# 64-bit ARM (the processor of today's phones), run under qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TEVALON_TRIPLET aarch64-linux-gnu)
set(TEVALON_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
