# cmake -DLUPDATE=... -DTS=<the .ts> -DSOURCES=<list file> -DOPTIONS=<lupdate's> -DWORK=<folder>
#   -P translationscomplete.cmake
# Runs lupdate over the window's sources into a copy of the translation, as
# the target vesk_ui_lupdate does into the file itself. It fails when a text
# of the sources has no translation, when the .ts holds a text the sources
# no longer have, or when lupdate warns of a call it cannot read. A German
# text that never reaches lupdate, one with an umlaut in a plain
# QStringLiteral, fails it too; the maker's contact data are no text of the
# window's own.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${TS} NAME)
set(copy ${WORK}/${name})
file(COPY_FILE ${TS} ${copy})
execute_process(COMMAND ${LUPDATE} ${OPTIONS} @${SOURCES} -ts ${copy}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${result}):\n${output}")
endif()
string(REGEX MATCHALL "[^\n]*(warning|error|Cannot)[^\n]*" complaints "${output}")
if(complaints)
    list(JOIN complaints "\n" complaints)
    message(FATAL_ERROR "lupdate cannot read every text:\n${complaints}")
endif()

file(STRINGS ${SOURCES} sources)
set(plain)
foreach(source IN LISTS sources)
    if(source MATCHES "/contact\\.h$")
        continue()
    endif()
    file(STRINGS ${source} lines ENCODING UTF-8 REGEX "(QStringLiteral\\(|u)\"[^\"]*(ä|ö|ü|Ä|Ö|Ü|ß)")
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        list(APPEND plain "${source}: ${line}")
    endforeach()
endforeach()
if(plain)
    list(JOIN plain "\n" plain)
    message(FATAL_ERROR "German texts that lupdate cannot see: put them in tr(), "
                        "QCoreApplication::translate or QT_TRANSLATE_NOOP:\n${plain}")
endif()

file(READ ${TS} before)
file(READ ${copy} after)
string(REGEX MATCHALL "<message>" messages_before "${before}")
string(REGEX MATCHALL "<message>" messages_after "${after}")
list(LENGTH messages_before count_before)
list(LENGTH messages_after count_after)
string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"[a-z]+\"" open "${after}")
if(open)
    list(JOIN open "\n" open)
    message(FATAL_ERROR "texts without an English translation in ${TS} (build the target "
                        "vesk_ui_lupdate, then translate them):\n${open}")
endif()
if(NOT count_after EQUAL count_before)
    message(FATAL_ERROR "${TS} holds ${count_before} texts, the sources ${count_after}: "
                        "build the target vesk_ui_lupdate")
endif()
message(STATUS "${count_after} texts, each translated")
