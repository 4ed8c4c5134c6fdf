# The served web page's icons are kept in the sources (the web build has no Qt to draw them):
# drawn again, they must be the same files.
#   cmake -D ICON=kentrikh_icon -D WORK=FOLDER -D KEPT=web/site/icons -P check_web_icons.cmake
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${ICON} ${WORK} 192 512 COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${ICON} --maskable ${WORK} 512 COMMAND_ERROR_IS_FATAL ANY)
foreach(name kentrikh-192.png kentrikh-512.png kentrikh-maskable-512.png)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name} ${KEPT}/${name}
        RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "${KEPT}/${name} is not the icon as drawn now: copy ${WORK}/${name}")
    endif()
endforeach()
