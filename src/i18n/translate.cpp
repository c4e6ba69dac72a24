// The translation of sentences through the compiled catalogues.
#include "i18n/translate.hpp"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "i18n/catalogue.hpp"

namespace lossless {

namespace {

// Looks up English sentences in the catalogue of one process-wide current language and fills in
// their placeholders. The translate functions and translatePlural go through findEntry, which
// returns nullptr when there is no translation, and the English text then stands in.
// systemErrorText sends its table of common errors the same way. The language is a relaxed atomic
// because readers need only its value; no other data is published through it.
std::atomic<Language> gLanguage{Language::kEnglish};

// The key of an entry, as gettext forms it: the context, EOT, the English text.
std::string keyOf(std::string_view context, std::string_view english) {
  std::string key;
  // An empty context adds no separator, so a lookup with "" meets the entries whose context is
  // nullptr.
  if (!context.empty()) key.append(context).push_back('\x04');
  key.append(english);
  return key;
}

const Catalogue* catalogueOf(Language language) {
  switch (language) {
    case Language::kHungarian:
      return &kHungarianCatalogue;
    case Language::kEnglish:
      break;
  }
  return nullptr;
}

// The entry of the current language's catalogue for context and english; nullptr when there is
// none (always in English).
const CatalogueEntry* findEntry(std::string_view context, std::string_view english) {
  const Catalogue* catalogue = catalogueOf(currentLanguage());
  if (catalogue == nullptr) return nullptr;
  using Index = std::unordered_map<std::string, const CatalogueEntry*>;
  // Built once, on the first lookup in a language with a catalogue; C++ makes concurrent first
  // calls wait for it. It holds Hungarian entries only, so another catalogue needs its own index,
  // chosen by language. For duplicate keys emplace keeps the first entry.
  static const Index hungarian = [] {
    Index index;
    for (const CatalogueEntry& entry : kHungarianCatalogue.entries) {
      index.emplace(keyOf(entry.context == nullptr ? "" : entry.context, entry.id), &entry);
    }
    return index;
  }();
  auto found = hungarian.find(keyOf(context, english));
  return found == hungarian.end() ? nullptr : found->second;
}

}  // namespace

Language currentLanguage() { return gLanguage.load(std::memory_order_relaxed); }

void setLanguage(Language language) { gLanguage.store(language, std::memory_order_relaxed); }

std::string_view translate(std::string_view english) { return translateIn("", english); }

std::string translate(std::string_view english, std::initializer_list<std::string_view> values) {
  return fillPlaceholders(translate(english), values);
}

std::string_view translateIn(std::string_view context, std::string_view english) {
  const CatalogueEntry* entry = findEntry(context, english);
  // Without an entry the result is a view of the caller's own text, so it must not outlive the
  // characters behind english.
  return entry == nullptr ? english : std::string_view(entry->forms[0]);
}

std::string translatePlural(std::string_view singular, std::string_view plural,
                            std::uint64_t count, std::initializer_list<std::string_view> values) {
  std::string_view form = count == 1 ? singular : plural;
  // The singular alone is the key; plural serves only as the English fallback. An entry without a
  // second form leaves the English choice in place.
  if (const CatalogueEntry* entry = findEntry("", singular); entry && entry->forms[1]) {
    // With kOneOther a count of 1 takes forms[0], and 0 or 2 takes forms[1]; with kOneForm
    // forms[0] serves for them all.
    bool first = catalogueOf(currentLanguage())->rule == PluralRule::kOneForm || count == 1;
    form = entry->forms[first ? 0 : 1];
  }
  return fillPlaceholders(form, values);
}

std::string systemErrorText(int error) {
  // The C library's own words for them, as glibc writes them, so that the catalogue has one entry
  // each on every system.
  static constexpr std::array<std::pair<int, std::string_view>, 9> kKnown = {{
      {ENOENT, translatable("No such file or directory")},
      {EACCES, translatable("Permission denied")},
      {EISDIR, translatable("Is a directory")},
      {ENOTDIR, translatable("Not a directory")},
      {ENOSPC, translatable("No space left on device")},
      {EEXIST, translatable("File exists")},
      {EIO, translatable("Input/output error")},
      {ENOMEM, translatable("Cannot allocate memory")},
      {EINVAL, translatable("Invalid argument")},
  }};
  if (currentLanguage() != Language::kEnglish) {
    for (const auto& [number, text] : kKnown) {
      if (number == error) return std::string(translate(text));
    }
  }
  return std::strerror(error);
}

std::string fillPlaceholders(std::string_view pattern,
                             std::initializer_list<std::string_view> values) {
  std::string text;
  text.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // In "{1}" the check at i = 0 needs index 2 to exist, hence i + 2 < size. "{10}" does not
    // match, since its third character is "0".
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
        pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
      // With two values "{3}" fails this test and is copied as written. An inserted value is not
      // scanned again, so braces inside it stay.
      if (index < values.size()) {
        text.append(values.begin()[index]);
        i += 2;
        continue;
      }
    }
    text.push_back(pattern[i]);
  }
  return text;
}

}  // namespace lossless
