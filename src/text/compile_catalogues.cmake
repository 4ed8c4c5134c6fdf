# Extracts the texts into kentrikh.pot, checks each translation against it and writes the
# compiled catalogues as a C++ source. Fails, naming the fault, on any translation that does
# not cover every text or places other values than its source. Writes the languages' choice
# for the page too: one <option> a translation.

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
function(relative_sorted out)
    set(names)
    foreach(source IN LISTS ARGN)
        file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
        list(APPEND names ${name})
    endforeach()
    list(SORT names)
    set(${out} ${names} PARENT_SCOPE)
endfunction()
relative_sorted(relative ${SOURCES})
relative_sorted(scripts ${PAGE_SCRIPTS})
run(${XGETTEXT} --directory=${SOURCE_DIR} --from-code=UTF-8 --language=C++ --qt
    --keyword= --keyword=uiText:1c,2 --keyword=uiQText:1c,2 --keyword=inCatalogue:1c,2 --package-name=kentrikh
    --sort-by-file
    -o ${pot}.new ${relative})
run(${XGETTEXT} --directory=${SOURCE_DIR} --from-code=UTF-8 --language=JavaScript
    --keyword= --keyword=tr:1c,2 --flag=tr:2:qt-format --join-existing
    -o ${pot}.new ${scripts})
file(RENAME ${pot}.new ${pot})

# Each translation is a PO file CODE.po; its header names the language in itself
# ("X-Language-Name: Ελληνικά"). The languages are listed in the order of those names.
set(listed)
foreach(po IN LISTS TRANSLATIONS)
    get_filename_component(language ${po} NAME_WE)
    # The code is also an array's name, a page's lang and a link's value.
    if(NOT language MATCHES "^[a-z][a-z][a-z]?$")
        message(FATAL_ERROR "${po}: a translation is named by its language's code, two or three "
            "small letters (el.po)")
    endif()
    set(field "^\"X-Language-Name: (.*)\\\\n\"$")
    file(STRINGS ${po} name REGEX "${field}" LIMIT_COUNT 1 ENCODING UTF-8)
    string(REGEX REPLACE "${field}" "\\1" name "${name}")
    if(name STREQUAL "" OR name MATCHES "[\"<&;\t]" OR name MATCHES "[\\]")
        message(FATAL_ERROR "${po}: the header needs \"X-Language-Name: NAME\\n\", the language's "
            "name in itself, without quotes, backslashes, <, & or ;")
    endif()
    list(APPEND listed "${name}\t${language}\t${po}")
endforeach()
list(SORT listed)

string(CONCAT code "// Written by the build from po/*.po: do not edit.\n"
    "#include \"text/compiled_catalogues.h\"\n\n#include <array>\n\n"
    "namespace kentrikh {\n\nnamespace {\n\n")
set(table)
set(options)
list(LENGTH listed count)
foreach(entry IN LISTS listed)
    string(REPLACE "\t" ";" entry "${entry}")
    list(GET entry 0 name)
    list(GET entry 1 language)
    list(GET entry 2 po)
    set(merged ${WORK_DIR}/${language}.checked.po)
    set(mo ${WORK_DIR}/${language}.mo)
    # The template's format flags reach the translation, so that msgfmt checks its values.
    run(${MSGMERGE} --quiet --no-fuzzy-matching --no-wrap -o ${merged} ${po} ${pot})
    run(${MSGCMP} ${merged} ${pot})
    run(${MSGFMT} --check-format --check-domain -o ${mo} ${merged})
    file(READ ${mo} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND code "constexpr unsigned char catalogue_${language}[] = {${bytes}};\n\n")
    string(APPEND table "    {\"${language}\", \"${name}\", catalogue_${language}},\n")
    string(APPEND options "    <option value=\"${language}\" lang=\"${language}\">${name}</option>\n")
endforeach()
string(APPEND code "constexpr std::array<CompiledTranslation, ${count}> Translations = {{\n${table}}};\n\n"
    "} // namespace\n\n"
    "std::span<const CompiledTranslation> compiledTranslations()\n{\n    return Translations;\n}\n\n"
    "} // namespace kentrikh\n")

# Written only when they change, so that a build that changed no text compiles nothing.
function(write path text)
    file(WRITE ${path}.new "${text}")
    file(COPY_FILE ${path}.new ${path} ONLY_IF_DIFFERENT)
    file(REMOVE ${path}.new)
endfunction()
write(${OUTPUT} "${code}")
write(${OPTIONS} "${options}")
