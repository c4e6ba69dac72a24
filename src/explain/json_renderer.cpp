// The explanation as one JSON object on one line. Arrays that grow with the
// input are written element by element, so a huge input is never held as a
// JSON document.
#include <nlohmann/json.hpp>

#include "explain/design_json.hpp"
#include "explain/render.hpp"

namespace lossless {

namespace {

using nlohmann::json;

// Strings are UTF-8 already; a stray byte becomes U+FFFD rather than an error.
template <typename Json>
void appendValue(std::string& out, const Json& value) {
  out.append(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void appendKey(std::string& out, std::string_view key) {
  if (out.back() != '{') out.push_back(',');
  out.push_back('"');
  out.append(key).append("\":");
}

template <typename Items, typename Append>
void appendArray(std::string& out, const Items& items, Append append) {
  out.push_back('[');
  bool first = true;
  for (const auto& item : items) {
    if (!first) out.push_back(',');
    first = false;
    append(item);
  }
  out.push_back(']');
}

void appendNames(std::string& out, const InputModel& model, NameList names) {
  appendArray(out, names, [&](NameId name) { appendValue(out, json(model.names.name(name))); });
}

void appendNameRange(std::string& out, const InputModel& model, NameId begin, NameId end) {
  auto names = model.names.all().subspan(begin, end - begin);
  appendArray(out, names, [&](std::string_view name) { appendValue(out, json(name)); });
}

std::string_view verdictWord(bool lossless) { return lossless ? "lossless" : "lossy"; }

// The length of an array of count items that take itemBytes in all.
std::size_t arrayLength(std::size_t count, std::size_t itemBytes) {
  return 2 + itemBytes + (count == 0 ? 0 : count - 1);
}

// The exact length of the arrays that grow with the input, so that the output
// is allocated once: growing it would hold the old and the new copy at once.
std::size_t namesJsonLength(const InputModel& model) {
  std::vector<std::uint32_t> quoted(model.names.size());
  for (NameId id = 0; id < quoted.size(); ++id) {
    quoted[id] = static_cast<std::uint32_t>(json(model.names.name(id))
                                                .dump(-1, ' ', false, json::error_handler_t::replace)
                                                .size());
  }
  auto listLength = [&](NameList names) {
    std::size_t bytes = 0;
    for (NameId name : names) bytes += quoted[name];
    return arrayLength(names.size(), bytes);
  };
  auto rangeLength = [&](NameId begin, NameId end) {
    std::size_t bytes = 0;
    for (NameId name = begin; name < end; ++name) bytes += quoted[name];
    return arrayLength(end - begin, bytes);
  };
  std::size_t schemas = 0;
  for (const Schema& schema : model.schemas) schemas += listLength(schema.names);
  std::size_t dependencies = 0;
  for (const FunctionalDependency& dependency : model.dependencies) {
    dependencies += std::string_view("{\"lhs\":,\"rhs\":}").size() + listLength(dependency.lhs) +
                    listLength(dependency.rhs);
  }
  return rangeLength(0, model.columnCount) + arrayLength(model.schemas.size(), schemas) +
         arrayLength(model.dependencies.size(), dependencies) +
         rangeLength(model.columnCount, static_cast<NameId>(model.names.size()));
}

// Room for the small members around the arrays.
constexpr std::size_t kOtherMembersLength = 64 * 1024;

}  // namespace

std::string renderJson(const InputModel& model, bool lossless, const RenderSettings& settings) {
  const ReadingNotes& reading = settings.reading;
  bool lenientLossless = reading.lenient ? lossless : reading.otherLossless;
  std::string out;
  out.reserve(namesJsonLength(model) + settings.inputName.size() + kOtherMembersLength);
  out.push_back('{');
  appendKey(out, "file");
  appendValue(out, json(settings.inputName));
  appendKey(out, "verdict");
  appendValue(out, json(verdictWord(lossless)));
  appendKey(out, "attributes");
  appendNameRange(out, model, 0, model.columnCount);
  appendKey(out, "schemas");
  appendArray(out, model.schemas,
              [&](const Schema& schema) { appendNames(out, model, schema.names); });
  appendKey(out, "dependencies");
  appendArray(out, model.dependencies, [&](const FunctionalDependency& dependency) {
    out.append("{\"lhs\":");
    appendNames(out, model, dependency.lhs);
    out.append(",\"rhs\":");
    appendNames(out, model, dependency.rhs);
    out.push_back('}');
  });
  appendKey(out, "dependencyOnlyNames");
  appendNameRange(out, model, model.columnCount, static_cast<NameId>(model.names.size()));
  appendKey(out, "warnings");
  appendArray(out, reading.warnings, [&](const Warning& warning) {
    appendValue(out, nlohmann::ordered_json{
                         {"line", warning.line}, {"kind", warning.kind}, {"text", warning.text}});
  });
  appendKey(out, "lenientVerdict");
  appendValue(out, json(verdictWord(lenientLossless)));
  appendKey(out, "lenient");
  appendValue(out, json(reading.lenient));
  if (settings.design != nullptr) {
    const json design = designJson(model, *settings.design);
    for (auto member = design.cbegin(); member != design.cend(); ++member) {
      appendKey(out, member.key());
      appendValue(out, member.value());
    }
  }
  out.append("}\n");
  return out;
}

}  // namespace lossless
