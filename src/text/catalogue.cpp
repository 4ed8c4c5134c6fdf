/*
 * Looks up each shown text in the chosen language. Each compiled translation's gettext .mo
 * catalogue is read into a map keyed by context and msgid, and uiText finds the entry and puts
 * values into its %1 to %9 places. Languages are numbers: 0 is Default, and n is the nth compiled
 * translation. The chosen language is one atomic value for the whole program. The catalogues are
 * built together on the first lookup and kept for the program's life, so the pointers find returns
 * stay valid.
 */
#include "text/catalogue.h"

#include "text/compiled_catalogues.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace kentrikh {

namespace {

constexpr std::string_view DefaultName = "default";

// The translation of a language, or nothing for Default and for a number beyond them.
const CompiledTranslation *translationOf(Language language)
{
    // With two translations, number 2 gives translations[1], while 0 or 3 gives nothing.
    const std::size_t number = std::size_t(language);
    const std::span<const CompiledTranslation> translations = compiledTranslations();
    return number >= 1 && number <= translations.size() ? &translations[number - 1] : nullptr;
}

std::atomic<Language> chosenLanguage = Language::Default;

// gettext joins a context to its msgid with this byte.
constexpr char ContextSeparator = '\x04';

// Context "Main" and source "Start" give "Main", the separator byte, then "Start"; the separator
// is added even for an empty context.
std::string entryKey(std::string_view context, std::string_view source)
{
    std::string key;
    key.reserve(context.size() + 1 + source.size());
    key.append(context).push_back(ContextSeparator);
    key.append(source);
    return key;
}

// Reads 32-bit words of the .mo as little-endian and reverses them when the magic number matches
// only that way round.
class MoReader
{
public:
    explicit MoReader(std::span<const unsigned char> bytes)
        : m_bytes(bytes)
    {
        constexpr std::uint32_t Magic = 0x950412de;
        if (word(0) == Magic)
            m_valid = true;
        else if (swapped(word(0)) == Magic)
            m_valid = m_swap = true;
    }

    // 20 bytes hold the magic, the revision, the string count and the two table offsets at 8, 12
    // and 16.
    bool valid() const { return m_valid && m_bytes.size() >= 20; }
    std::uint32_t at(std::size_t offset) const
    {
        const std::uint32_t w = word(offset);
        return m_swap ? swapped(w) : w;
    }
    // The string of a table row: its length and offset, the bytes inside the catalogue.
    std::optional<std::string_view> string(std::size_t row) const
    {
        // A row is 8 bytes, length then offset. The 64-bit sum keeps offset + length from
        // wrapping, so a row that points past the end gives nothing.
        const std::uint64_t length = at(row);
        const std::uint64_t offset = at(row + 4);
        if (row + 8 > m_bytes.size() || offset + length > m_bytes.size())
            return std::nullopt;
        return std::string_view(reinterpret_cast<const char *>(m_bytes.data()) + offset, length);
    }

private:
    std::uint32_t word(std::size_t offset) const
    {
        // Reading past the end gives 0, so a buffer that is too short fails the magic check.
        if (offset + 4 > m_bytes.size())
            return 0;
        return std::uint32_t(m_bytes[offset]) | std::uint32_t(m_bytes[offset + 1]) << 8
            | std::uint32_t(m_bytes[offset + 2]) << 16 | std::uint32_t(m_bytes[offset + 3]) << 24;
    }
    static std::uint32_t swapped(std::uint32_t w)
    {
        return (w >> 24) | (w >> 8 & 0xff00) | (w << 8 & 0xff0000) | (w << 24);
    }

    std::span<const unsigned char> m_bytes;
    bool m_valid = false;
    bool m_swap = false;
};

// Which of %1 to %9 a text places, and how often each.
std::array<int, 10> placeholders(std::string_view text)
{
    // Index 0 stays unused; "%1 of %2, %1" gives 2 at index 1 and 1 at index 2.
    std::array<int, 10> counts {};
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9')
            ++counts[std::size_t(text[i + 1] - '0')];
    }
    return counts;
}

const Catalogue &catalogueOf(Language language)
{
    // The first for Default, then one a translation, in the order of their numbers.
    static const std::vector<Catalogue> catalogues = [] {
        std::vector<Catalogue> all(1);
        for (const CompiledTranslation &translation : compiledTranslations())
            all.push_back(Catalogue::fromMo(translation.catalogue));
        return all;
    }();
    // A number out of range falls back to the empty Default catalogue, so its lookups find nothing
    // and show the sources.
    return translationOf(language) ? catalogues[std::size_t(language)] : catalogues[0];
}

} // namespace

std::optional<Language> languageNamed(std::string_view name)
{
    for (const Language language : languages()) {
        // languageName(Default) is "default", so that name finds Default.
        if (languageName(language) == name)
            return language;
    }
    return std::nullopt;
}

std::string_view languageName(Language language)
{
    const CompiledTranslation *translation = translationOf(language);
    return translation ? translation->code : DefaultName;
}

std::string_view languageOwnName(Language language)
{
    const CompiledTranslation *translation = translationOf(language);
    return translation ? translation->ownName : std::string_view();
}

std::vector<Language> languages()
{
    std::vector<Language> all {Language::Default};
    for (std::size_t number = 1; number <= compiledTranslations().size(); ++number)
        all.push_back(Language(number));
    return all;
}

void setLanguage(Language language)
{
    chosenLanguage = language;
}

Language currentLanguage()
{
    return chosenLanguage;
}

Catalogue Catalogue::fromMo(std::span<const unsigned char> bytes)
{
    Catalogue catalogue;
    const MoReader mo(bytes);
    if (!mo.valid())
        return catalogue;
    const std::uint64_t count = mo.at(8);
    const std::uint64_t sources = mo.at(12);
    const std::uint64_t translations = mo.at(16);
    // Each table row is 8 bytes; with count below 2^32 the 64-bit sums cannot wrap.
    if (sources + count * 8 > bytes.size() || translations + count * 8 > bytes.size())
        return catalogue;
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto key = mo.string(sources + i * 8);
        const auto value = mo.string(translations + i * 8);
        // The header (an empty msgid) describes the catalogue; it translates nothing.
        if (key && value && !key->empty())
            catalogue.m_entries.emplace(*key, *value);
    }
    return catalogue;
}

const std::string *Catalogue::find(std::string_view context, std::string_view source) const
{
    const auto found = m_entries.find(entryKey(context, source));
    return found == m_entries.end() ? nullptr : &found->second;
}

std::string translatedText(std::string_view source, const std::string *translation,
    std::initializer_list<std::string_view> values)
{
    // The counts must match number by number. "%1 of %2" may become "%2 από %1", but a translation
    // lacking %2, or placing %1 twice, gives the source instead.
    const std::string_view text
        = translation && !translation->empty() && placeholders(*translation) == placeholders(source)
        ? std::string_view(*translation)
        : source;
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character below '0' wraps to a huge n, which fails n <= 9; a trailing % gets 0 and is
        // copied as it is.
        const std::size_t n = i + 1 < text.size() ? std::size_t(text[i + 1] - '0') : 0;
        // A %n beyond the values given stays as written, so "%3" with two values remains "%3"; ++i
        // skips the digit once it has been replaced.
        if (text[i] == '%' && n >= 1 && n <= 9 && n <= values.size()) {
            result.append(*(values.begin() + (n - 1)));
            ++i;
        } else {
            result.push_back(text[i]);
        }
    }
    return result;
}

std::string uiText(std::string_view context, std::string_view source,
    std::initializer_list<std::string_view> values)
{
    return translatedText(source, catalogueOf(currentLanguage()).find(context, source), values);
}

} // namespace kentrikh
