# Sourced by build.sh and unit-tests.sh: the one build tree of the Windows programs and their
# test programs, build-windows/, configured by one line against the Qt for Windows. `make
# windows` builds the programs in it, the tests build the rest of the same tree.
#
#   windows_tree QT_PREFIX   configures the tree (quiet; a no-op when nothing changed)

windows_build=$repo/build-windows

windows_tree() {
    cmake -G Ninja -S "$repo" -B "$windows_build" \
        -DCMAKE_TOOLCHAIN_FILE="$1/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON -DBUILD_TESTING=ON -DVESK_BENCH=OFF >/dev/null
}
