# Installation and the Debian package: the programs, their manual pages, the
# desktop entry with its file type, the icon, and the package's documents.
include(GNUInstallDirs)

# Each program installed has a manual page data/<program>.1.in.
set(VESK_PROGRAMS vesk01 vesk01-cli)
# Packages the programs need beyond the libraries dpkg-shlibdeps finds.
set(VESK_PACKAGE_DEPENDS
    fonts-liberation # the window's fonts
    qt6-translations-l10n # Qt's own dialogs in German
)

install(TARGETS ${VESK_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The library vesk01-cli draws its pages with.
get_target_property(sheet_library_dir vesk01-sheet VESK_INSTALL_DIR)
install(TARGETS vesk01-sheet LIBRARY DESTINATION ${sheet_library_dir})
install(FILES data/vesk01.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/vesk01-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME vesk01.xml)
install(FILES data/vesk01.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES data/vesk01.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)

# The changelog's newest entry names the version being packaged; a new
# version needs a new entry, written by hand, so a mismatch stops here.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS data/debian/changelog)
file(STRINGS data/debian/changelog changelog_top LIMIT_COUNT 1)
string(REGEX MATCH "^${PROJECT_NAME} \\(([^)]*)\\) " changelog_entry "${changelog_top}")
set(changelog_version "${CMAKE_MATCH_1}")
if(NOT changelog_version STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "data/debian/changelog: the newest entry is for \"${changelog_version}\"; "
                        "add one for ${PROJECT_VERSION} on top")
endif()

# Manual pages and the changelog are installed compressed, as Debian wants
# them: gzip -n keeps the build's time out, so a rebuild gives the same bytes.
# The manual pages get the version of project(); a program with a page
# writer (<program>-page) has its table's headings written into its page.
set(compressed_docs)
function(vesk_compress source target)
    set(output ${PROJECT_BINARY_DIR}/docs/${target})
    add_custom_command(OUTPUT ${output}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/docs
                       COMMAND gzip -9n -c ${source} > ${output}
                       DEPENDS ${source} VERBATIM)
    set(compressed_docs ${compressed_docs} ${output} PARENT_SCOPE)
endfunction()
foreach(program IN LISTS VESK_PROGRAMS)
    set(page ${PROJECT_BINARY_DIR}/docs/${program}.1)
    if(TARGET ${program}-page)
        configure_file(data/${program}.1.in ${page}.in @ONLY)
        add_custom_command(OUTPUT ${page}
                           COMMAND ${program}-page ${page}.in ${page}
                           DEPENDS ${program}-page ${page}.in VERBATIM)
    else()
        configure_file(data/${program}.1.in ${page} @ONLY)
    endif()
    vesk_compress(${page} ${program}.1.gz)
    install(FILES ${PROJECT_BINARY_DIR}/docs/${program}.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
vesk_compress(${PROJECT_SOURCE_DIR}/data/debian/changelog changelog.gz)
add_custom_target(vesk_docs ALL DEPENDS ${compressed_docs})
install(FILES ${PROJECT_BINARY_DIR}/docs/changelog.gz data/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME vesk01)
set(CPACK_PACKAGE_VENDOR "vesk01 developers")
set(CPACK_PACKAGE_CONTACT "vesk01 developers <info@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A VESK-01 passes a switching signal by radio from site to site and drives
two relays; a 128-byte configuration image in the device governs all of it.

vesk01 shows that image in one fixed window in German or English,
lets you edit addresses, timeouts, relay behaviour and the operating mode,
reads the image out of the device and programs it back over a serial line,
and archives it in .rt1 files. A built-in simulated device lets you try the
tool without a device.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vesk01)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_STRIP_FILES ON)
# Library dependencies come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
list(JOIN VESK_PACKAGE_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
include(CPack)
