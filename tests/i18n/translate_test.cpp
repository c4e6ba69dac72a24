// Sentences through the compiled catalogue: English unchanged, Hungarian from po/hu.po, plural
// forms, placeholders in the translator's order; and every entry's placeholders kept.
#include "i18n/translate.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>

#include "i18n/catalogue.hpp"

namespace lossless {
namespace {

TEST(FillPlaceholdersTest, PutsEachValueWhereItsNumberStands) {
  EXPECT_EQ(fillPlaceholders("{2} after {1}, {1} again", {"a", "b"}), "b after a, a again");
  // Braces that are no placeholder of a value stay: sets, a {3} without a third value.
  EXPECT_EQ(fillPlaceholders("F = {A->B} {3} {x} {1", {"v"}), "F = {A->B} {3} {x} {1");
  EXPECT_EQ(fillPlaceholders("{1}", {"{2}", "no"}), "{2}");  // a value is not filled again
  EXPECT_EQ(fillPlaceholders("", {}), "");
}

TEST(TranslateTest, EnglishIsTheTextItself) {
  LanguageScope english(Language::kEnglish);
  EXPECT_EQ(translate("no FILE given"), "no FILE given");
  EXPECT_EQ(translate("unknown option '{1}'", {"--x"}), "unknown option '--x'");
  EXPECT_EQ(translatePlural("{1} step", "{1} steps", 1, {"1"}), "1 step");
  EXPECT_EQ(translatePlural("{1} step", "{1} steps", 0, {"0"}), "0 steps");
  EXPECT_EQ(translatePlural("{1} step", "{1} steps", 2, {"2"}), "2 steps");
}

TEST(TranslateTest, HungarianComesFromTheCatalogue) {
  LanguageScope hungarian(Language::kHungarian);
  EXPECT_EQ(translate("no FILE given"), "nincs megadva FÁJL");
  EXPECT_EQ(translate("unknown option '{1}'", {"--x"}), "ismeretlen kapcsoló: '--x'");
  // A text the catalogue lacks comes out in English.
  EXPECT_EQ(translate("not in the catalogue"), "not in the catalogue");
  EXPECT_EQ(currentLanguage(), Language::kHungarian);
}

TEST(TranslateTest, SystemErrorsInTheLanguage) {
  EXPECT_EQ(systemErrorText(ENOENT), std::strerror(ENOENT));
  LanguageScope hungarian(Language::kHungarian);
  EXPECT_EQ(systemErrorText(ENOENT), "Nincs ilyen f\xC3\xA1jl vagy k\xC3\xB6nyvt\xC3\xA1r");
  // One the catalogue does not name: the C library's words.
  EXPECT_EQ(systemErrorText(EPIPE), std::strerror(EPIPE));
}

TEST(TranslateTest, TheScopeGivesBackTheLanguageBefore) {
  {
    LanguageScope hungarian(Language::kHungarian);
    LanguageScope english(Language::kEnglish);
    EXPECT_EQ(currentLanguage(), Language::kEnglish);
  }
  EXPECT_EQ(currentLanguage(), Language::kEnglish);
}

// The placeholders a text uses, as a set ({1}, {2}, ...).
std::set<std::string> placeholdersOf(const char* text) {
  std::set<std::string> found;
  std::string_view view = text == nullptr ? "" : text;
  for (std::size_t i = 0; i + 2 < view.size(); ++i) {
    if (view[i] == '{' && view[i + 1] >= '1' && view[i + 1] <= '9' && view[i + 2] == '}') {
      found.emplace(view.substr(i, 3));
    }
  }
  return found;
}

// A translator may reorder the placeholders, never drop or invent one: each form holds exactly
// those of its English text.
TEST(CatalogueTest, EveryTranslationKeepsItsPlaceholders) {
  ASSERT_FALSE(kHungarianCatalogue.entries.empty());
  for (const CatalogueEntry& entry : kHungarianCatalogue.entries) {
    EXPECT_EQ(placeholdersOf(entry.forms[0]), placeholdersOf(entry.id)) << entry.id;
    if (entry.plural != nullptr) {
      EXPECT_EQ(placeholdersOf(entry.forms[1]), placeholdersOf(entry.plural)) << entry.plural;
    }
  }
}

}  // namespace
}  // namespace lossless
