// The choice of the language from the option, the environment and the system.
#include "i18n/language_choice.hpp"

#include <cstdlib>

#include "platform/system.hpp"

namespace lossless {

namespace {

// Reduces the places that can name a language to one Language. environmentLanguageSources gathers
// the strings, chooseLanguage ranks them, and languageNamed reads each candidate by its lowered
// language code. An unset variable and an empty one look the same here, as both become an empty
// string.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

bool isCLocale(std::string_view locale) {
  return locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

}  // namespace

std::optional<Language> languageNamed(std::string_view name) {
  std::string code;
  for (char c : name.substr(0, name.find_first_of("_-.@"))) code.push_back(lower(c));
  if (code == "hu") return Language::kHungarian;
  if (code == "en") return Language::kEnglish;
  return std::nullopt;
}

Language chooseLanguage(const LanguageSources& sources) {
  if (!sources.option.empty()) return languageNamed(sources.option).value_or(Language::kEnglish);
  std::string_view locale;
  // The first value that is set decides, even when its language is unknown: with LC_ALL=de_DE and
  // LANG=hu_HU, LANG is not looked at.
  for (const std::string* value :
       {&sources.lcAll, &sources.lcMessages, &sources.lang, &sources.system}) {
    if (!value->empty()) {
      locale = *value;
      break;
    }
  }
  if (locale.empty() || isCLocale(locale)) return Language::kEnglish;
  if (!sources.language.empty()) {
    std::string_view list = sources.language;
    // "de:hu" fails on "de", then finds "hu". An empty element names no language and is passed
    // over. When the list runs out the result is English, without falling back to the locale.
    for (;;) {
      std::size_t colon = list.find(':');
      if (auto language = languageNamed(list.substr(0, colon))) return *language;
      if (colon == std::string_view::npos) return Language::kEnglish;
      list.remove_prefix(colon + 1);
    }
  }
  return languageNamed(locale).value_or(Language::kEnglish);
}

LanguageSources environmentLanguageSources() {
  LanguageSources sources;
  sources.language = environmentValue("LANGUAGE");
  sources.lcAll = environmentValue("LC_ALL");
  sources.lcMessages = environmentValue("LC_MESSAGES");
  sources.lang = environmentValue("LANG");
  sources.system = userInterfaceLanguage();
  return sources;
}

}  // namespace lossless
