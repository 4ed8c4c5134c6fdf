#pragma once

// The catalogue's texts as the toolkit's strings.

#include "text/catalogue.h"

#include <QString>

namespace kentrikh {

inline QString uiQText(std::string_view context, std::string_view source,
    std::initializer_list<std::string_view> values = {})
{
    return QString::fromStdString(uiText(context, source, values));
}

} // namespace kentrikh
