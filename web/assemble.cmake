# Writes the page twice: as site/index.html, for serving, beside the module the build put
# in site/ (kentrikh.js and the kentrikh.wasm it fetches), the page's script, its manifest,
# icons and the service worker that keeps it offline; and as one kentrikh.html with the
# style, the script and the module with its WebAssembly inlined. Both carry the style
# inline: it is small, and a stylesheet of its own would hold the first paint for another
# request.

# The base64 of a SHA-256 given in hexadecimal, as a Content-Security-Policy names a hash.
function(base64_of_hex hex out)
    set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    set(bits "")
    string(LENGTH "${hex}" length)
    math(EXPR last "${length} - 1")
    foreach(i RANGE 0 ${last})
        string(SUBSTRING "${hex}" ${i} 1 digit)
        math(EXPR value "0x${digit}")
        foreach(shift 3 2 1 0)
            math(EXPR bit "(${value} >> ${shift}) & 1")
            string(APPEND bits ${bit})
        endforeach()
    endforeach()
    # 256 bits: 42 full sextets, then 4 bits padded to one more, and one "=".
    string(APPEND bits "00")
    set(text "")
    string(LENGTH "${bits}" length)
    math(EXPR last "${length} / 6 - 1")
    foreach(i RANGE 0 ${last})
        math(EXPR at "${i} * 6")
        string(SUBSTRING "${bits}" ${at} 6 sextet)
        set(value 0)
        foreach(position RANGE 0 5)
            string(SUBSTRING "${sextet}" ${position} 1 bit)
            math(EXPR value "${value} * 2 + ${bit}")
        endforeach()
        string(SUBSTRING "${alphabet}" ${value} 1 character)
        string(APPEND text "${character}")
    endforeach()
    set(${out} "${text}=" PARENT_SCOPE)
endfunction()

function(csp_hash text out)
    string(SHA256 hex "${text}")
    base64_of_hex(${hex} base64)
    set(${out} "'sha256-${base64}'" PARENT_SCOPE)
endfunction()

file(READ ${SOURCE_DIR}/page.html page)
file(READ ${SOURCE_DIR}/page.css style)
file(READ ${MODULE} module)
file(READ ${LANGUAGES} languages)
# One <option> a translation, each a line.
string(REPLACE "<!--languages-->\n" "${languages}" page "${page}")
# The configuration has checked that it holds nothing to escape.
if(NOT PUBLIC_URL STREQUAL "")
    string(REPLACE "<meta charset=\"utf-8\">" "<meta charset=\"utf-8\">
<meta name=\"kentrikh-public-url\" content=\"${PUBLIC_URL}\">" page "${page}")
endif()

# The page's script: the library it uses, then its files in their order, joined as one
# function's body, so that their names stay out of the page's global scope.
file(STRINGS ${SOURCE_DIR}/script/order.txt names REGEX "^[^#]")
set(script "'use strict';\n\n(function () {\n")
# The QR code library first, its name as private as the page's own.
file(READ ${QR_SCRIPT} text)
string(APPEND script "\n${text}")
foreach(name IN LISTS names)
    file(READ ${SOURCE_DIR}/script/${name} text)
    string(APPEND script "\n${text}")
endforeach()
string(APPEND script "})();\n")

file(MAKE_DIRECTORY ${SITE})
file(WRITE ${SITE}/page.js "${script}")
file(REMOVE ${SITE}/page.css)
# The WebAssembly is fetched as the page is read, not only once the scripts have run; the
# scripts run once the page is read, so the first paint waits for neither.
set(served "${page}")
string(REPLACE "<!--style-->" "<style>\n${style}</style>
<link rel=\"preload\" href=\"kentrikh.wasm\" as=\"fetch\" type=\"application/wasm\" crossorigin>
<link rel=\"manifest\" href=\"manifest.webmanifest\">
<meta name=\"theme-color\" content=\"#1f4e8c\">"
    served "${served}")
string(REPLACE "<!--scripts-->"
    "<script defer src=\"kentrikh.js\"></script>\n<script defer src=\"page.js\"></script>"
    served "${served}")
# Scripts, WebAssembly and everything else from the site itself; of what the page holds
# inline, only its style and its one script that lays the page out before the first paint.
string(FIND "${page}" "<script>" script_start)
string(FIND "${page}" "</script>" script_end)
math(EXPR script_start "${script_start} + 8")
math(EXPR script_length "${script_end} - ${script_start}")
string(SUBSTRING "${page}" ${script_start} ${script_length} inline_script)
csp_hash("${inline_script}" script_hash)
csp_hash("\n${style}" style_hash)
string(REPLACE "<meta charset=\"utf-8\">" "<meta charset=\"utf-8\">
<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'self'; \
script-src 'self' 'wasm-unsafe-eval' ${script_hash}; style-src 'self' ${style_hash}; \
img-src 'self' data: blob:; object-src 'none'; base-uri 'none'; form-action 'none'\">"
    served "${served}")
file(WRITE ${SITE}/index.html "${served}")

file(COPY ${SOURCE_DIR}/site/manifest.webmanifest ${SOURCE_DIR}/site/icons DESTINATION ${SITE})
# A new version of any file is a new cache, taken as soon as it is served.
set(files "")
foreach(name index.html page.js kentrikh.js kentrikh.wasm manifest.webmanifest
        icons/kentrikh-192.png icons/kentrikh-512.png icons/kentrikh-maskable-512.png)
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND files "${hash} ${name}\n")
endforeach()
string(SHA256 version "${files}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${SOURCE_DIR}/site/service-worker.js worker)
string(REPLACE "@VERSION@" "${version}" worker "${worker}")
file(WRITE ${SITE}/service-worker.js "${worker}")

# A "</script" inside an inlined script would end it early.
foreach(part module script)
    string(FIND "${${part}}" "</script" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "${part} contains </script and cannot be inlined")
    endif()
endforeach()
set(single "${page}")
string(REPLACE "<!--style-->" "<style>\n${style}</style>" single "${single}")
string(REPLACE "<!--scripts-->" "<script>\n${module}</script>\n<script>\n${script}</script>"
    single "${single}")
file(WRITE ${SINGLE} "${single}")
