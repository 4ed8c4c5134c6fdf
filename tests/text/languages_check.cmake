# Runs the translations' build on a folder of PO files that nothing names and checks that
# every one became a language, in the order of their own names, in the program's table and
# in the page's choice, which must read as the folder's options.html.
include(${CATALOGUES})

file(READ ${OPTIONS} options)
file(READ ${PO_DIR}/options.html expected)
if(NOT options STREQUAL expected)
    message(FATAL_ERROR "The page's choice:\n${options}expected:\n${expected}")
endif()
file(READ ${OUTPUT} code)
string(REGEX MATCH "Translations = {{\n([^;]*)}};" table "${code}")
set(expected "    {\"fr\", \"Français\", catalogue_fr},\n    {\"el\", \"Ελληνικά\", catalogue_el},\n")
if(NOT CMAKE_MATCH_1 STREQUAL expected)
    message(FATAL_ERROR "The program's table:\n${CMAKE_MATCH_1}expected:\n${expected}")
endif()
