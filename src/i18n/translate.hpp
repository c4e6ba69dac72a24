// The language lossless-explain writes in, and the translation of its sentences from the
// catalogues the build compiles in (po/*.po). The English text of a sentence is its key, as in
// gettext: xgettext finds it in the calls below (po/README.md says how).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace lossless {

enum class Language { kEnglish, kHungarian };

// The language sentences come out in: English until it is set. The program sets it once at the
// start; threads started later read the same.
Language currentLanguage();
void setLanguage(Language language);

// Sets the language for as long as it lives and then gives back the one before (for tests).
class LanguageScope {
 public:
  explicit LanguageScope(Language language) : before_(currentLanguage()) {
    setLanguage(language);
  }
  ~LanguageScope() { setLanguage(before_); }
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;

 private:
  Language before_;
};

// The sentence english in the current language: the catalogue's translation, or english itself
// when the language is English or the catalogue has none.
std::string_view translate(std::string_view english);

// The same with the placeholders {1}, {2}, ... of the translation filled with values, so that a
// translation may put them in any order.
std::string translate(std::string_view english, std::initializer_list<std::string_view> values);

// A short text whose translation depends on where it stands (gettext's msgctxt).
std::string_view translateIn(std::string_view context, std::string_view english);

// The form of a sentence for count: singular or plural in English, the form the language's
// plural rule picks otherwise; placeholders filled as above (the count is one of the values
// when the sentence shows it).
std::string translatePlural(std::string_view singular, std::string_view plural,
                            std::uint64_t count,
                            std::initializer_list<std::string_view> values = {});

// What the system's error number error means (strerror's text), in the current language where
// the catalogue has the common ones; strerror's own text otherwise.
std::string systemErrorText(int error);

// Marks a text kept in a table for translation later, so that xgettext finds it; returns it.
constexpr std::string_view translatable(std::string_view english) { return english; }

// pattern with each {K} (K from 1 to the number of values) replaced by the K-th value; other
// braces stay as they are.
std::string fillPlaceholders(std::string_view pattern,
                             std::initializer_list<std::string_view> values);

}  // namespace lossless
