// JSON written straight into a string, value by value, so that output that
// grows with the input is never held as a document as well.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "input/name_table.hpp"

namespace lossless {

class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  void beginObject() { open('{'); }
  void endObject() { out_.push_back('}'); }
  void beginArray() { open('['); }
  void endArray() { out_.push_back(']'); }

  // A member's key; its value follows.
  void key(std::string_view name) {
    separate();
    out_.push_back('"');
    out_.append(name).append("\":");
  }

  // A value that nlohmann-json holds; strings are UTF-8, and a stray byte
  // becomes U+FFFD rather than an error.
  template <typename Json>
  void value(const Json& json) {
    separate();
    out_.append(json.dump(-1, ' ', false, Json::error_handler_t::replace));
  }
  void string(std::string_view text) { value(nlohmann::json(text)); }
  void null() {
    separate();
    out_.append("null");
  }
  // A name of names as a string. A name is written many times over (in every dependency that
  // holds it), so its JSON text is made once and kept.
  void name(const NameTable& names, NameId id) {
    if (id >= encodedNames_.size()) encodedNames_.resize(names.size());
    std::string& encoded = encodedNames_[id];
    if (encoded.empty()) {
      encoded = nlohmann::json(names.name(id)).dump(-1, ' ', false,
                                                   nlohmann::json::error_handler_t::replace);
    }
    separate();
    out_.append(encoded);
  }

  // An array of items, each written by write(item).
  template <typename Items, typename Write>
  void array(const Items& items, Write write) {
    beginArray();
    for (const auto& item : items) write(item);
    endArray();
  }

 private:
  // A comma goes before anything that does not open a container or follow a key.
  void separate() {
    if (!out_.empty() && out_.back() != '{' && out_.back() != '[' && out_.back() != ':') {
      out_.push_back(',');
    }
  }
  void open(char bracket) {
    separate();
    out_.push_back(bracket);
  }

  std::string& out_;
  std::vector<std::string> encodedNames_;  // by name id; empty until first written
};

}  // namespace lossless
