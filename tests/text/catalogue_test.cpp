/*
 * Tests the translation layer. uiText fills placeholders in each language. The list of languages
 * matches the .po files and is ordered by each language's own name. translatedText falls back to
 * the source text whenever a translation loses, adds or repeats a value. Catalogue::fromMo stays
 * bounded on truncated or corrupted .mo bytes. LanguageScope restores the global language after
 * each use.
 */
#include "text/catalogue.h"
#include "text/compiled_catalogues.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace kentrikh {
namespace {

// Restores the default language in its destructor, so a failing assertion that leaves the scope
// early still gives the next test the default language.
class LanguageScope
{
public:
    explicit LanguageScope(Language language) { setLanguage(language); }
    ~LanguageScope() { setLanguage(Language::Default); }
};

TEST(Catalogue, EachLanguageShowsItsTextWithTheValuesInPlace)
{
    struct Case
    {
        Language language;
        const char *label;
        const char *message;
    };
    // In the default language the source text is shown with its placeholders filled; the START
    // message's source is just "%1", so only the value shows.
    const Case cases[] = {
        {Language::Default, "σταθερή = -500", "-1.5"},
        {*languageNamed("en"), "spring K = -500", "The start x velocity VX0 is -1.5."},
        {*languageNamed("el"), "σταθερά K = -500", "Η αρχική ταχύτητα κατά x, VX0, είναι -1.5."},
    };
    for (const Case &c : cases) {
        const LanguageScope scope(c.language);
        SCOPED_TRACE(std::string(languageName(c.language)));
        EXPECT_EQ(uiText("label", "σταθερή = %1", {"-500"}), c.label);
        EXPECT_EQ(uiText("START message", "%1", {"-1.5"}), c.message);
        // A text the catalogue does not know shows as it is.
        EXPECT_EQ(uiText("label", "not in the catalogue %1", {"7"}), "not in the catalogue 7");
    }
}

TEST(Catalogue, EveryPoFileIsALanguageFoundByItsCodeAndListedByItsOwnName)
{
    std::set<std::string> files;
    for (const auto &entry : std::filesystem::directory_iterator(KENTRIKH_PO_DIR)) {
        if (entry.path().extension() == ".po")
            files.insert(entry.path().stem().string());
    }
    const std::vector<Language> all = languages();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), Language::Default);
    EXPECT_EQ(languageName(Language::Default), "default");
    EXPECT_EQ(languageOwnName(Language::Default), "");
    std::set<std::string> codes;
    std::string_view previous;
    // Starts after Default. Because previous begins empty and EXPECT_LT is strict, every own name
    // must be non-empty and the names strictly ascending, which also rules out duplicates.
    for (auto language = all.begin() + 1; language != all.end(); ++language) {
        codes.insert(std::string(languageName(*language)));
        EXPECT_EQ(languageNamed(languageName(*language)), *language);
        EXPECT_LT(previous, languageOwnName(*language));
        previous = languageOwnName(*language);
    }
    EXPECT_EQ(codes, files);
    EXPECT_EQ(languageOwnName(*languageNamed("en")), "English");
    EXPECT_EQ(languageOwnName(*languageNamed("el")), "Ελληνικά");
    // Lookup is by exact code only: case, trailing spaces and own names are all rejected.
    for (const char *unknown : {"", "xx", "EL", "el ", "English"})
        EXPECT_EQ(languageNamed(unknown), std::nullopt) << unknown;
    // A number beyond the translations is the default.
    const auto beyond = Language(all.size());
    EXPECT_EQ(languageName(beyond), "default");
    EXPECT_EQ(languageOwnName(beyond), "");
    const LanguageScope scope(beyond);
    EXPECT_EQ(uiText("button", "START"), "START");
}

TEST(Catalogue, ATranslationThatLosesOrInventsAValueShowsTheSource)
{
    const std::string good = "K = %1, B = %2";
    const std::string swapped = "B = %2, K = %1";
    const std::string empty;
    const std::string lost = "K = %1";
    const std::string invented = "K = %1, B = %2, %3";
    const std::string twice = "K = %1, %1";
    EXPECT_EQ(translatedText(good, &swapped, {"1", "2"}), "B = 2, K = 1");
    // Each of these bad translations gives the source text: an empty one, one that drops %2, one
    // that adds %3, one that repeats %1, and a null pointer. The swapped translation above is
    // accepted because it uses each value exactly once.
    for (const std::string *bad : {&empty, &lost, &invented, &twice, (const std::string *)nullptr})
        EXPECT_EQ(translatedText(good, bad, {"1", "2"}), "K = 1, B = 2");
    // A value that reads like a placeholder is put in as it is.
    EXPECT_EQ(translatedText(good, nullptr, {"%2", "x"}), "K = %2, B = x");
}

TEST(Catalogue, ACatalogueCutShortOrCorruptedLosesEntriesButNeverReadsPastItsBytes)
{
    const auto translations = compiledTranslations();
    const auto found = std::find_if(translations.begin(), translations.end(),
        [](const CompiledTranslation &translation) { return translation.code == "el"; });
    ASSERT_NE(found, translations.end());
    const std::span<const unsigned char> greek = found->catalogue;
    const std::size_t entries = Catalogue::fromMo(greek).size();
    EXPECT_GT(entries, 40u);
    std::vector<unsigned char> bytes(greek.begin(), greek.end());
    // Every seventh prefix length, from zero bytes upward; a prefix may lose entries but never
    // gain any.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 7) {
        const std::vector<unsigned char> part(bytes.begin(), bytes.begin() + cut);
        EXPECT_LE(Catalogue::fromMo(part).size(), entries);
    }
    // The count and every table offset made huge, one at a time.
    for (std::size_t field = 8; field < 20; field += 4) {
        std::vector<unsigned char> corrupt = bytes;
        for (std::size_t i = 0; i < 4; ++i)
            corrupt[field + i] = 0xff;
        EXPECT_EQ(Catalogue::fromMo(corrupt).size(), 0u);
    }
    EXPECT_EQ(Catalogue::fromMo({}).size(), 0u);
}

} // namespace
} // namespace kentrikh
