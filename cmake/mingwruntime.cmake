# vesk_mingw_runtime(<variable>): the paths of the compiler's runtime libraries that every
# MinGW program of this build loads, for the folders that hold such programs.
function(vesk_mingw_runtime variable)
    set(paths)
    foreach(runtime libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                        OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${runtime_path}")
            message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${runtime} is")
        endif()
        list(APPEND paths ${runtime_path})
    endforeach()
    set(${variable} ${paths} PARENT_SCOPE)
endfunction()
