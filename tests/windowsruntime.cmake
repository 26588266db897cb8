# On Windows every test program goes into one folder laid out as the shipped one: the Qt
# libraries, the platform plugins, the compiler's runtime, Qt's German texts and the same
# qt.conf beside the programs, so that they run where they are built, under Wine too.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/bin)
set(bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})

include(${PROJECT_SOURCE_DIR}/cmake/mingwruntime.cmake)
vesk_mingw_runtime(runtime_paths)
set(libraries ${runtime_paths})
foreach(module Core Gui Widgets SerialPort Test)
    list(APPEND libraries $<TARGET_FILE:Qt6::${module}>)
endforeach()
# offscreen for the tests as on Linux; minimal and windows for a run that wants them.
set(platforms)
foreach(platform Offscreen Minimal Windows)
    list(APPEND platforms $<TARGET_FILE:Qt6::Q${platform}IntegrationPlugin>)
endforeach()

add_custom_target(vesk_test_runtime ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${bin}/platforms ${bin}/translations
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${libraries} ${bin}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${platforms} ${bin}/platforms
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VESK_QT_GERMAN} ${bin}/translations
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/data/windows/qt.conf ${bin}
    COMMAND_EXPAND_LISTS VERBATIM)
