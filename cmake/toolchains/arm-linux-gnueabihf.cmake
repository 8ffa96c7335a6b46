# 32-bit ARM with hardware floating point (older phones: long and size_t are 4 bytes), run
# under qemu-arm.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(TEVALON_TRIPLET arm-linux-gnueabihf)
set(TEVALON_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
