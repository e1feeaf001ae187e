# Copies the window's Linguist files to OUTPUT and lets lupdate (LUPDATE, with OPTIONS separated by "|") bring the
# copies up to date with the sources under SOURCES/app, as the update_translations target would.
file(REMOVE_RECURSE ${OUTPUT})
file(GLOB ts_files ${SOURCES}/app/translations/*.ts)
file(COPY ${ts_files} DESTINATION ${OUTPUT})
file(GLOB copies ${OUTPUT}/*.ts)
file(GLOB sources ${SOURCES}/app/*.cpp ${SOURCES}/app/*.h)
string(REPLACE "|" ";" options "${OPTIONS}")
execute_process(COMMAND ${LUPDATE} -silent -I ${SOURCES} ${options} ${sources} -ts ${copies} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed: ${status}")
endif()
