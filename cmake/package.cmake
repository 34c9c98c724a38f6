# The Debian package, made by `cpack -G DEB` in a build folder (tools/deb.sh): what
# `cmake --install` lays out under /usr, its libraries' packages found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvelane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Corvelane developers <corvelane@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small 3D flight-combat game")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Up to 32 craft fly over a height-field terrain inside a sky box.
The player flies one with the keyboard, the mouse as a joystick and
mouse-stroke gestures, fires plasma, bombs and missiles, collects power-ups
and is ranked by score against computer pilots and, over the network, other
people. Every game is kept as a replay, which can be played back, paused,
sped up and gone back in.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The input plug-in lies beside the program, found through its run path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
