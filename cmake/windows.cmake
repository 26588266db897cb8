# The Windows programs and what they need beside them, installed into one folder that the
# installer and the zip take as it stands: the Qt libraries and the platform plugins, the
# compiler's runtime, Qt's German texts and a qt.conf that points Qt at this folder.

# The program's icon for Explorer, the Start menu and the .rt1 files.
enable_language(RC)
configure_file(data/windows/vesk01.rc.in ${PROJECT_BINARY_DIR}/vesk01.rc @ONLY)
target_sources(vesk01 PRIVATE ${PROJECT_BINARY_DIR}/vesk01.rc)

install(TARGETS vesk01 vesk01-cli RUNTIME DESTINATION .)
# The library vesk01-cli draws its pages with, where the CLI looks for it.
get_target_property(sheet_library_dir vesk01-sheet VESK_INSTALL_DIR)
install(TARGETS vesk01-sheet LIBRARY DESTINATION ${sheet_library_dir})
foreach(module Core Gui Widgets SerialPort)
    install(FILES $<TARGET_FILE:Qt6::${module}> DESTINATION .)
endforeach()
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
# vesk01-cli draws its pages on the offscreen platform, whatever the desktop.
install(FILES $<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin> DESTINATION platforms)

include(${CMAKE_CURRENT_LIST_DIR}/mingwruntime.cmake)
vesk_mingw_runtime(runtime_paths)
install(FILES ${runtime_paths} DESTINATION .)

# Qt's dialogs in German: the build machine's translation of the same Qt version.
find_file(VESK_QT_GERMAN qtbase_de.qm PATHS ${QT_HOST_PATH}/share/qt6/translations
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT VESK_QT_GERMAN)
    message(FATAL_ERROR "qtbase_de.qm not found below ${QT_HOST_PATH}/share/qt6/translations "
                        "(Debian package qt6-translations-l10n)")
endif()
install(FILES ${VESK_QT_GERMAN} DESTINATION translations)
install(FILES data/windows/qt.conf DESTINATION .)
