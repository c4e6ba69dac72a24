// Which language lossless-explain writes in: the one asked for, else the environment's, in
// gettext's order, else the system's; English for any language without a catalogue.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "i18n/translate.hpp"

namespace lossless {

// The language a code names ("hu", "hu_HU.UTF-8", "hu-HU", "en_GB@euro", case aside);
// nothing for a language without a catalogue.
std::optional<Language> languageNamed(std::string_view name);

// Where the language can come from; an empty value is one not set.
struct LanguageSources {
  std::string option;      // --lang
  std::string language;    // LANGUAGE: a list, ':' between, the first known one wins
  std::string lcAll;       // LC_ALL
  std::string lcMessages;  // LC_MESSAGES
  std::string lang;        // LANG
  std::string system;      // the user's language of the system's interface (Windows)
};

// The language to use. An option names it. Otherwise the locale is the first of LC_ALL,
// LC_MESSAGES, LANG and the system's language that is set; in the C locale (or none) it is
// English, as gettext then ignores LANGUAGE; else the first known language of LANGUAGE, or,
// with LANGUAGE unset, the locale's. Anything unknown is English.
Language chooseLanguage(const LanguageSources& sources);

// The sources as this process has them: the environment and the system; option empty.
LanguageSources environmentLanguageSources();

}  // namespace lossless
