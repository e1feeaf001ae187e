# The source tree's layers as targets. Each folder of src/ is one target's; that target and those that link it
# include its headers as "folder/name.h", and no other folder of src/ is in sight, so code that includes a header
# of a layer it does not link fails to build.

# deckwright_warnings(target): the warnings every target is built with; errors with DECKWRIGHT_WERROR.
function(deckwright_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<BOOL:${DECKWRIGHT_WERROR}>:-Werror>)
endfunction()

# deckwright_layer(target folder): target's headers are src/<folder>/*.h, seen through a folder of its own.
function(deckwright_layer target folder)
    set(root ${PROJECT_BINARY_DIR}/layers/${folder})
    if(NOT EXISTS ${root}/${folder})
        file(MAKE_DIRECTORY ${root})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
        deckwright_warnings(${target})
    endif()
endfunction()
