// A language's translations as the build compiles them from its .po file (po/LANG.po, by
// cmake/PoCatalogue.cmake): the English text of each entry, with its context and plural, and
// the translated forms.
#pragma once

#include <span>

namespace lossless {

// How a count picks a plural form, by the .po file's Plural-Forms rule.
enum class PluralRule {
  kOneOther,  // nplurals=2; plural=(n != 1): the first form for one, the second otherwise
  kOneForm,   // nplurals=1; plural=0: one form for every count
};

struct CatalogueEntry {
  const char* context;  // msgctxt, or nullptr
  const char* id;       // msgid: the English text
  const char* plural;   // msgid_plural, or nullptr
  const char* forms[2];  // msgstr, or msgstr[0] and msgstr[1] (nullptr without a plural)
};

struct Catalogue {
  PluralRule rule;
  std::span<const CatalogueEntry> entries;
};

// po/hu.po.
extern const Catalogue kHungarianCatalogue;

}  // namespace lossless
