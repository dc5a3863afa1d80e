# Cross-building for arm64 on an amd64 Debian with multiarch: the compilers of
# crossbuild-essential-arm64, the libraries as :arm64 packages in
# /usr/lib/aarch64-linux-gnu, Qt's moc, uic and rcc from the host's Qt.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# find_package and find_library then look in the arm64 folders.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(QT_HOST_PATH /usr CACHE PATH "the Qt whose tools run on this machine")

# ctest and test discovery run the arm64 programs through qemu-user. It finds
# the loader of libc6:arm64 by itself; "-L /usr/aarch64-linux-gnu" would pair
# the cross toolchain's loader with that other C library, and every program
# that starts a thread would hang.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64-static)
