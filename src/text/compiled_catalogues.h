#pragma once

// The translations in po/, their catalogues compiled and checked when the program is built.

#include <span>
#include <string_view>

namespace kentrikh {

struct CompiledTranslation
{
    std::string_view code; // the PO file's name: "el" for po/el.po
    std::string_view ownName; // the language named in itself, from the PO file's header
    std::span<const unsigned char> catalogue; // the .mo
};

// In the order of their own names.
std::span<const CompiledTranslation> compiledTranslations();

} // namespace kentrikh
