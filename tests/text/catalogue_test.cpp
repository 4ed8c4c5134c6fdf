#include "text/catalogue.h"
#include "text/compiled_catalogues.h"

#include <gtest/gtest.h>
#include <vector>

namespace kentrikh {
namespace {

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

TEST(Catalogue, EachLanguageIsFoundByItsCodeAndListedByItsOwnName)
{
    std::vector<std::string_view> codes;
    std::vector<std::string_view> ownNames;
    for (const Language language : languages()) {
        EXPECT_EQ(languageNamed(languageName(language)), language);
        codes.push_back(languageName(language));
        ownNames.push_back(languageOwnName(language));
    }
    EXPECT_EQ(codes, (std::vector<std::string_view> {"default", "en", "el"}));
    EXPECT_EQ(ownNames, (std::vector<std::string_view> {"", "English", "Ελληνικά"}));
    for (const char *unknown : {"", "xx", "EL", "el ", "English"})
        EXPECT_EQ(languageNamed(unknown), std::nullopt) << unknown;
    // A number beyond the translations is the default.
    const auto beyond = Language(languages().size());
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
    for (const std::string *bad : {&empty, &lost, &invented, &twice, (const std::string *)nullptr})
        EXPECT_EQ(translatedText(good, bad, {"1", "2"}), "K = 1, B = 2");
    // A value that reads like a placeholder is put in as it is.
    EXPECT_EQ(translatedText(good, nullptr, {"%2", "x"}), "K = %2, B = x");
}

TEST(Catalogue, ACatalogueCutShortOrCorruptedLosesEntriesButNeverReadsPastItsBytes)
{
    const std::span<const unsigned char> greek = compiledTranslations()[1].catalogue;
    ASSERT_EQ(compiledTranslations()[1].code, "el");
    const std::size_t entries = Catalogue::fromMo(greek).size();
    EXPECT_GT(entries, 40u);
    std::vector<unsigned char> bytes(greek.begin(), greek.end());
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
