// The language chosen from the option, the environment in gettext's order and the system.
#include "i18n/language_choice.hpp"

#include <gtest/gtest.h>

namespace lossless {
namespace {

// Gives chooseLanguage made-up sources and compares its answer, so no case depends on the
// environment of the machine running the tests. An empty string stands for a source that is not
// set. Most conflicts are told by rows whose sources name different languages, so the result shows
// which one won. The last test calls languageNamed directly on single names, where an unknown name
// gives nullopt and not English.
struct ChoiceCase {
  const char* name;
  LanguageSources sources;  // option, LANGUAGE, LC_ALL, LC_MESSAGES, LANG, system
  Language expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ChoiceCase; without it a failure would print the struct's raw bytes.
void PrintTo(const ChoiceCase& choice, std::ostream* os) { *os << choice.name; }

constexpr Language kHu = Language::kHungarian;
constexpr Language kEn = Language::kEnglish;

// The sources are filled by position, so a reordered member of LanguageSources would silently
// change what a row means. LANGUAGE "hu" wins beside LC_ALL "en_US.UTF-8" but loses beside "C".
const ChoiceCase kChoices[] = {
    {"NothingSet", {}, kEn},
    {"Lang", {"", "", "", "", "hu_HU.UTF-8", ""}, kHu},
    {"LangWithoutTerritory", {"", "", "", "", "hu", ""}, kHu},
    {"LangModifier", {"", "", "", "", "HU_hu@euro", ""}, kHu},
    {"OptionBeatsEverything", {"en", "hu", "hu_HU", "hu_HU", "hu_HU", "hu-HU"}, kEn},
    {"OptionHungarian", {"hu", "", "C", "", "en_US.UTF-8", ""}, kHu},
    {"LcAllBeatsLcMessagesAndLang", {"", "", "en_GB.UTF-8", "hu_HU", "hu_HU", ""}, kEn},
    {"LcMessagesBeatsLang", {"", "", "", "hu_HU.UTF-8", "en_US.UTF-8", ""}, kHu},
    {"LanguageBeatsTheLocale", {"", "hu", "en_US.UTF-8", "", "", ""}, kHu},
    {"LanguageListFirstKnownWins", {"", "de:fr:hu:en", "", "", "en_US.UTF-8", ""}, kHu},
    {"LanguageListOfUnknownsIsEnglish", {"", "de:fr", "", "", "hu_HU.UTF-8", ""}, kEn},
    // gettext ignores LANGUAGE in the C locale, and with no locale at all.
    {"LanguageIgnoredInTheCLocale", {"", "hu", "C", "", "", ""}, kEn},
    {"LanguageIgnoredInCUtf8", {"", "hu", "", "", "C.UTF-8", ""}, kEn},
    {"LanguageIgnoredInPosix", {"", "hu", "", "POSIX", "", ""}, kEn},
    {"LanguageIgnoredWithoutLocale", {"", "hu", "", "", "", ""}, kEn},
    {"CLocaleBeatsLang", {"", "", "C", "", "hu_HU.UTF-8", ""}, kEn},
    {"UnknownLocaleIsEnglish", {"", "", "", "", "de_DE.UTF-8", ""}, kEn},
    // Windows: the interface's language when the environment names no locale.
    {"SystemLanguage", {"", "", "", "", "", "hu-HU"}, kHu},
    {"SystemLanguageWithLanguageList", {"", "en", "", "", "", "hu-HU"}, kEn},
    {"EnvironmentBeatsSystem", {"", "", "", "", "en_US", "hu-HU"}, kEn},
    {"UnknownSystemLanguage", {"", "", "", "", "", "de-DE"}, kEn},
};

class LanguageChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoiceTest, FollowsGettextsOrder) {
  EXPECT_EQ(chooseLanguage(GetParam().sources), GetParam().expected);
}

// GoogleTest needs these names unique within the suite and free of spaces and punctuation.
std::string choiceName(const testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Sources, LanguageChoiceTest, testing::ValuesIn(kChoices), choiceName);

// The part before "-" or "_" must match whole: "hu-HU" is known, while "h" and "hungarian" are
// not.
TEST(LanguageNamedTest, KnowsTheLanguagesWithACatalogueOnly) {
  EXPECT_EQ(languageNamed("hu"), kHu);
  EXPECT_EQ(languageNamed("hu-HU"), kHu);
  EXPECT_EQ(languageNamed("en_US.UTF-8"), kEn);
  EXPECT_EQ(languageNamed("hungarian"), std::nullopt);
  EXPECT_EQ(languageNamed("h"), std::nullopt);
  EXPECT_EQ(languageNamed(""), std::nullopt);
}

}  // namespace
}  // namespace lossless
