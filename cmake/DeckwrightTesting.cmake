# deckwright_add_test(name SOURCES ... LIBS ... [GUI] [NO_MAIN]): one GoogleTest executable registered with CTest.
function(deckwright_add_test name)
    cmake_parse_arguments(ARG "GUI;NO_MAIN" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest)
    if(NOT ARG_NO_MAIN)
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    deckwright_warnings(${name})
    add_test(NAME ${name} COMMAND ${name})
    set(env "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
            "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
            "DECKWRIGHT_CORPUS=${PROJECT_SOURCE_DIR}/../shared/corpus"
            # Runs that copy keep journals: in the build tree, never in the user's state folder.
            "XDG_STATE_HOME=${PROJECT_BINARY_DIR}/test-state/${name}")
    if(ARG_GUI)
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
endfunction()
