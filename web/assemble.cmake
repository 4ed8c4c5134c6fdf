# Writes the page twice: as site/index.html, for serving, beside the module the build put
# in site/ (kentrikh.js and the kentrikh.wasm it fetches) and the page's script; and as one
# kentrikh.html with the style, the script and the module with its WebAssembly inlined.
# Both carry the style inline: it is small, and a stylesheet of its own would hold the
# first paint for another request.

file(READ ${SOURCE_DIR}/page.html page)
file(READ ${SOURCE_DIR}/page.css style)
file(READ ${MODULE} module)
file(READ ${LANGUAGES} languages)
# One <option> a translation, each a line.
string(REPLACE "<!--languages-->\n" "${languages}" page "${page}")

# The page's script: its files joined in their order as one function's body, so that their
# names stay out of the page's global scope.
file(STRINGS ${SOURCE_DIR}/script/order.txt names REGEX "^[^#]")
set(script "'use strict';\n\n(function () {\n")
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
<link rel=\"preload\" href=\"kentrikh.wasm\" as=\"fetch\" type=\"application/wasm\" crossorigin>"
    served "${served}")
string(REPLACE "<!--scripts-->"
    "<script defer src=\"kentrikh.js\"></script>\n<script defer src=\"page.js\"></script>"
    served "${served}")
file(WRITE ${SITE}/index.html "${served}")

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
