# Compiler warnings for the project's own code: a target that each library and
# executable of the project links, not flags for everything configured here.
# The CI build turns them into errors (the tree is clean).
option(VESK_WERROR "Treat compiler warnings as errors (the CI build)" OFF)

add_library(vesk_warnings INTERFACE)
target_compile_options(vesk_warnings INTERFACE -Wall -Wextra $<$<BOOL:${VESK_WERROR}>:-Werror>)
# A unity build includes each source into a generated one, so g++ takes a class of a source
# that holds a member of that source's anonymous namespace for a header's class.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(vesk_warnings INTERFACE -Wno-subobject-linkage)
endif()

# Links vesk_warnings into every library and executable defined in dir and
# in the folders below it, so a new target cannot be left out.
function(vesk_link_warnings dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            target_link_libraries(${target} PRIVATE vesk_warnings)
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        vesk_link_warnings(${subdir})
    endforeach()
endfunction()
