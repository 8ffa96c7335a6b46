# What the cross builds share: Debian's cross compiler for TEVALON_TRIPLET, the target's
# libraries and headers through multiarch (/usr/lib/TRIPLET, /usr/include/TRIPLET), and the
# user-mode emulator that CTest puts before every program of the build it runs. Programs of
# the build machine (javac, the asset tool of a native build) are found on the build machine.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${TEVALON_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${TEVALON_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${TEVALON_TRIPLET})

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# Only the target's .pc files: the build machine's would hand out its own libraries.
set(PKG_CONFIG_EXECUTABLE ${TEVALON_TRIPLET}-pkg-config)

# The emulated programs see the machine's own multiarch folders, and so the target's loader
# and C library of one build: the cross toolchain's loader (-L /usr/TRIPLET) beside the
# multiarch C library spins at start-up.
set(CMAKE_CROSSCOMPILING_EMULATOR ${TEVALON_QEMU} -L /)
