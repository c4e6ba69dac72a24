// JSON written straight into a string, value by value, so that output that
// grows with the input is never held as a document as well; with a sink, the
// string is handed on piece by piece as it fills, so it is never held whole.
#pragma once

#include <cstring>
#include <functional>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "input/name_table.hpp"

namespace lossless {

// Where output goes as it is made: each piece in turn.
using TextSink = std::function<void(std::string_view)>;

class JsonWriter {
 public:
  // Writes the whole document into out.
  explicit JsonWriter(std::string& out) : out_(out) {}
  // Writes through out, handing it to sink whenever it passes kPiece bytes, always between
  // two values (so a piece never ends inside a UTF-8 character); flush() hands on the rest.
  JsonWriter(std::string& out, TextSink sink) : out_(out), sink_(std::move(sink)) {
    out_.reserve(kPiece + kPiece / 4);
  }

  void beginObject() { open('{'); }
  void endObject() { put('}'); }
  void beginArray() { open('['); }
  void endArray() { put(']'); }

  // A member's key; its value follows.
  void key(std::string_view name) {
    separate();
    out_.push_back('"');
    out_.append(name).append("\":");
    last_ = ':';
  }

  // A value that nlohmann-json holds; strings are UTF-8, and a stray byte
  // becomes U+FFFD rather than an error.
  template <typename Json>
  void value(const Json& json) {
    separate();
    put(json.dump(-1, ' ', false, Json::error_handler_t::replace));
  }
  void string(std::string_view text) { value(nlohmann::json(text)); }
  void null() {
    separate();
    put("null");
  }
  // A name of names as a string. A name is written many times over (in every dependency that
  // holds it), so its JSON text is made once and kept.
  void name(const NameTable& names, NameId id) {
    const std::string& encoded = encodedName(names, id);
    separate();
    put(encoded);
  }
  // A name's JSON text, quoted.
  const std::string& encodedName(const NameTable& names, NameId id) {
    if (id >= encodedNames_.size()) encodedNames_.resize(names.size());
    std::string& encoded = encodedNames_[id];
    if (encoded.empty()) {
      encoded = nlohmann::json(names.name(id))
                    .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return encoded;
  }
  // An array of names, each as name() writes it; in one call, since most arrays are of names.
  void names(const NameTable& table, std::span<const NameId> ids) {
    if (ids.size() <= kShortArray) {
      separate();
      char* to = grow(namesSize(table, ids));
      copyNames(to, ids);
      last_ = ']';
      return;
    }
    open('[');
    bool first = true;
    for (NameId id : ids) {
      const std::string& encoded = encodedName(table, id);
      if (!first) {
        if (sink_ && out_.size() >= kPiece) flush();  // between two names: a place to cut
        out_.push_back(',');
      }
      out_.append(encoded);
      first = false;
    }
    put(']');
  }
  // A dependency as {"lhs":[...],"rhs":[...]}: there is one for each line of a file, so it is
  // written in one call.
  void dependency(const NameTable& table, std::span<const NameId> lhs,
                  std::span<const NameId> rhs) {
    static constexpr std::string_view kLhs = "{\"lhs\":", kRhs = ",\"rhs\":";
    if (lhs.size() <= kShortArray && rhs.size() <= kShortArray) {
      // Short, as nearly all are: sized first, then copied in, in one piece.
      separate();
      char* to = grow(kLhs.size() + namesSize(table, lhs) + kRhs.size() +
                      namesSize(table, rhs) + 1);
      to = copy(to, kLhs);
      to = copyNames(to, lhs);
      to = copy(to, kRhs);
      to = copyNames(to, rhs);
      *to = '}';
      last_ = '}';
      return;
    }
    beginObject();
    key("lhs");
    names(table, lhs);
    key("rhs");
    names(table, rhs);
    endObject();
  }
  // The JSON text of an array of names, to be written later with raw().
  std::string namesText(const NameTable& names, std::span<const NameId> ids) {
    std::string text = "[";
    for (NameId id : ids) {
      if (text.size() > 1) text.push_back(',');
      text.append(encodedName(names, id));
    }
    text.push_back(']');
    return text;
  }
  // A value given as its JSON text (made by this writer), written as it is.
  void raw(std::string_view json) {
    separate();
    put(json);
  }

  // An array of items, each written by write(item).
  template <typename Items, typename Write>
  void array(const Items& items, Write write) {
    beginArray();
    for (const auto& item : items) write(item);
    endArray();
  }

  // The line end after the document.
  void endLine() { put('\n'); }

  // Hands what is left to the sink (nothing without one).
  void flush() {
    if (sink_ && !out_.empty()) {
      sink_(out_);
      out_.clear();
    }
  }

 private:
  static constexpr std::size_t kPiece = std::size_t{1} << 20;
  // Arrays of up to this many names are written in one piece; longer ones name by name, so
  // that a sink gets them cut between names.
  static constexpr std::size_t kShortArray = 64;

  // The bytes of the array names() writes for ids.
  std::size_t namesSize(const NameTable& table, std::span<const NameId> ids) {
    std::size_t size = ids.empty() ? 2 : ids.size() + 1;  // brackets and commas
    for (NameId id : ids) size += encodedName(table, id).size();
    return size;
  }
  // Writes that array at to (encodedName has made each name); returns where it ends.
  char* copyNames(char* to, std::span<const NameId> ids) {
    *to++ = '[';
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (i > 0) *to++ = ',';
      to = copy(to, encodedNames_[ids[i]]);
    }
    *to++ = ']';
    return to;
  }
  static char* copy(char* to, std::string_view text) {
    std::memcpy(to, text.data(), text.size());
    return to + text.size();
  }
  // Room for count more bytes at the end of the output; where they start.
  char* grow(std::size_t count) {
    const std::size_t at = out_.size();
    out_.resize(at + count);
    return out_.data() + at;
  }

  // A comma goes before anything that does not open a container or follow a key. Between two
  // values is also where a full piece goes to the sink.
  void separate() {
    if (sink_ && out_.size() >= kPiece) flush();
    if (last_ != '\0' && last_ != '{' && last_ != '[' && last_ != ':') put(',');
  }
  void open(char bracket) {
    separate();
    put(bracket);
  }
  void put(char c) {
    out_.push_back(c);
    last_ = c;
  }
  void put(std::string_view text) {
    if (text.empty()) return;
    out_.append(text);
    last_ = text.back();
  }

  std::string& out_;
  TextSink sink_;
  char last_ = '\0';                       // the last byte written; '\0' before the first
  std::vector<std::string> encodedNames_;  // by name id; empty until first written
};

}  // namespace lossless
