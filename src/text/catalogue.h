#pragma once

// Every text a person reads passes through here, in the language chosen for this run of the
// program. A text is found by its context and its source: the text as the program shows it
// in the default language, gettext's msgid, with %1 to %9 where values go. The default
// language shows the sources themselves, byte for byte. A translation lacking an entry, or
// whose entry is empty or does not place exactly the source's values, shows the source:
// never an empty caption, never a value lost.

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kentrikh {

// Default shows the sources; the translations in po/ follow, numbered from 1 in the order
// languages() lists them.
enum class Language : unsigned char { Default };

// "default", or a translation's code: the name of its PO file ("en", "el"); nothing for any
// other name.
std::optional<Language> languageNamed(std::string_view name);
std::string_view languageName(Language language);
// The language named in itself ("Ελληνικά"); empty for Default, which is none of its own.
std::string_view languageOwnName(Language language);
// Default, then the translations in the order of their own names.
std::vector<Language> languages();

// The language of every text from now on, for the whole program.
void setLanguage(Language language);
Language currentLanguage();

// The text of source in context, its %1 to %9 replaced by the values, in the current language.
std::string uiText(std::string_view context, std::string_view source,
    std::initializer_list<std::string_view> values = {});

// The entries of one compiled gettext catalogue (.mo, either byte order).
class Catalogue
{
public:
    Catalogue() = default;
    // A catalogue that does not hold together is empty; an entry that points outside the
    // bytes is left out.
    static Catalogue fromMo(std::span<const unsigned char> bytes);

    // The translation of source in context, or nothing.
    const std::string *find(std::string_view context, std::string_view source) const;
    std::size_t size() const { return m_entries.size(); }

private:
    std::unordered_map<std::string, std::string> m_entries;
};

// The translation's text when it places the same values as the source, else the source; then
// the values put in.
std::string translatedText(std::string_view source, const std::string *translation,
    std::initializer_list<std::string_view> values);

} // namespace kentrikh
