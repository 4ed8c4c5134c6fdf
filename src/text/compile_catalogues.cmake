# Extracts the texts into kentrikh.pot, checks each translation against it and writes the
# compiled catalogues as a C++ source. Fails, naming the fault, on any translation that does
# not cover every text or places other values than its source.

# The tools' messages in English whatever the locale: the translations' test reads them.
set(ENV{LC_ALL} C)
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        # The tools' own lines, unwrapped, name the file and line of the fault.
        message(NOTICE "${out}${err}")
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "Failed: ${command}")
    endif()
endfunction()

file(MAKE_DIRECTORY ${WORK_DIR})
set(pot ${WORK_DIR}/kentrikh.pot)
# Sources are named relative to the project so that the template does not depend on where
# it was built.
set(relative)
foreach(source IN LISTS SOURCES)
    file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
    list(APPEND relative ${name})
endforeach()
list(SORT relative)
file(RELATIVE_PATH script ${SOURCE_DIR} ${PAGE_SCRIPT})
run(${XGETTEXT} --directory=${SOURCE_DIR} --from-code=UTF-8 --language=C++ --qt
    --keyword= --keyword=uiText:1c,2 --keyword=uiQText:1c,2 --package-name=kentrikh
    --sort-by-file
    -o ${pot}.new ${relative})
run(${XGETTEXT} --directory=${SOURCE_DIR} --from-code=UTF-8 --language=JavaScript
    --keyword= --keyword=tr:1c,2 --flag=tr:2:qt-format --join-existing
    -o ${pot}.new ${script})
file(RENAME ${pot}.new ${pot})

set(code "// Written by the build from po/*.po: do not edit.\n#include \"text/compiled_catalogues.h\"\n\n"
    "namespace kentrikh {\n\nnamespace {\n\n")
foreach(po IN LISTS TRANSLATIONS)
    get_filename_component(language ${po} NAME_WE)
    set(merged ${WORK_DIR}/${language}.checked.po)
    set(mo ${WORK_DIR}/${language}.mo)
    # The template's format flags reach the translation, so that msgfmt checks its values.
    run(${MSGMERGE} --quiet --no-fuzzy-matching --no-wrap -o ${merged} ${po} ${pot})
    run(${MSGCMP} ${merged} ${pot})
    run(${MSGFMT} --check-format --check-domain -o ${mo} ${merged})
    file(READ ${mo} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND code "constexpr unsigned char ${language}[] = {${bytes}};\n\n")
endforeach()
string(APPEND code "} // namespace\n\n"
    "std::span<const unsigned char> compiledCatalogue(Language language)\n{\n"
    "    switch (language) {\n    case Language::English:\n        return en;\n"
    "    case Language::Greek:\n        return el;\n    case Language::Default:\n        break;\n"
    "    }\n    return {};\n}\n\n} // namespace kentrikh\n")
file(WRITE ${OUTPUT}.new "${code}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
