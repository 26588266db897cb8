# Installation and the Debian package: the program, its desktop entry and icon.
include(GNUInstallDirs)

install(TARGETS vesk01 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/vesk01.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/vesk01.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES data/vesk01.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)

set(CPACK_PACKAGE_NAME vesk01)
set(CPACK_PACKAGE_VENDOR "vesk01 developers")
set(CPACK_PACKAGE_CONTACT "vesk01 developers <info@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vesk01)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Library dependencies come from dpkg-shlibdeps; the window's fonts are no library.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
include(CPack)
