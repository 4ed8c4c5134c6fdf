#pragma once

// The translations' catalogues, compiled and checked when the program is built.

#include "text/catalogue.h"

#include <span>

namespace kentrikh {

// Empty for the default language, which needs none.
std::span<const unsigned char> compiledCatalogue(Language language);

} // namespace kentrikh
