// The explanation as one JSON object on one line. Arrays that grow with the
// input are written element by element, so a huge input is never held as a
// JSON document.
#include <nlohmann/json.hpp>

#include "render/design_json.hpp"
#include "render/render.hpp"

namespace lossless {

namespace {

using nlohmann::json;

// Passes ids rather than text, so the writer encodes each name once and reuses it wherever the id
// recurs.
void writeNames(JsonWriter& out, const InputModel& model, NameList names) {
  out.names(model.names, names);
}

// Covers the ids from begin up to but not including end, so begin must not exceed end; equal
// bounds give "[]". With 5 names and columnCount 3, 0 to 3 are the attributes and 3 to 5 the
// dependency-only names.
void writeNameRange(JsonWriter& out, const InputModel& model, NameId begin, NameId end) {
  out.array(model.names.all().subspan(begin, end - begin),
            [&](std::string_view name) { out.string(name); });
}

// "lossless", "lossy", or null when not decided.
void writeVerdict(JsonWriter& out, bool decided, bool lossless) {
  // When decided is false the lossless argument is ignored, so callers may pass any value for it.
  if (decided) {
    out.string(lossless ? "lossless" : "lossy");
  } else {
    out.null();
  }
}

// The length of an array of count items that take itemBytes in all.
std::size_t arrayLength(std::size_t count, std::size_t itemBytes) {
  // Two brackets plus a comma between neighbours: 3 items of 9 bytes in all take 2 + 9 + 2 = 13.
  // The test for 0 keeps count - 1 from wrapping round, and an empty array takes 2.
  return 2 + itemBytes + (count == 0 ? 0 : count - 1);
}

// The exact length of the arrays that grow with the input, so that the output
// is allocated once: growing it would hold the old and the new copy at once.
std::size_t namesJsonLength(const InputModel& model) {
  // The length of each name's JSON text, quotes included, by id. Names recur across schemas and
  // dependencies, so each is measured once and then only added up.
  std::vector<std::uint32_t> quoted(model.names.size());
  for (NameId id = 0; id < quoted.size(); ++id) {
    // These dump arguments must match those in JsonWriter, or escapes and replaced bytes would be
    // counted differently from what is written.
    quoted[id] = static_cast<std::uint32_t>(
        json(model.names.name(id)).dump(-1, ' ', false, json::error_handler_t::replace).size());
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
    // The literal stands for the 15 bytes around the two lists. For a,b -> c the lists take 9 and
    // 5, so the item takes 29.
    dependencies += std::string_view("{\"lhs\":,\"rhs\":}").size() + listLength(dependency.lhs) +
                    listLength(dependency.rhs);
  }
  std::size_t multivalued = 0;
  for (const MultivaluedDependency& dependency : model.multivalued) {
    multivalued += std::string_view("{\"lhs\":,\"rhs\":}").size() + listLength(dependency.lhs) +
                   listLength(dependency.rhs);
  }
  // The same condition under which writeJson writes this member, so its key is counted only when
  // it appears. It is added to the dependencies' bytes because only the final sum matters.
  if (!model.multivalued.empty()) {
    dependencies += std::string_view(",\"multivaluedDependencies\":").size() +
                    arrayLength(model.multivalued.size(), multivalued);
  }
  // The keys of these four arrays are not counted here; kOtherMembersLength leaves room for them.
  return rangeLength(0, model.columnCount) + arrayLength(model.schemas.size(), schemas) +
         arrayLength(model.dependencies.size(), dependencies) +
         rangeLength(model.columnCount, static_cast<NameId>(model.names.size()));
}

// Room for the small members around the arrays.
constexpr std::size_t kOtherMembersLength = 64 * 1024;

// The members of --data: "data", and "joinOnRows" when a decomposition was tested on the rows.
void writeDataMembers(JsonWriter& out, const DataReport& data) {
  out.key("data");
  // An ordered_json keeps the members in the order given here, where plain json would sort them by
  // key.
  out.value(nlohmann::ordered_json{{"file", data.file},
                                   {"rows", data.rows},
                                   {"distinctRows", data.distinctRows},
                                   {"columns", data.columns},
                                   {"null", data.nullText},
                                   {"nullEqual", data.nullEqual},
                                   {"dependenciesFound", data.dependencies.size()},
                                   {"complete", data.complete},
                                   {"completeUpTo", data.completeUpTo}});
  // Without a join result the "joinOnRows" key is left out altogether, not written as null.
  if (!data.join) return;
  const JoinOnRows& join = *data.join;
  // Made an array explicitly so that no examples print as "[]"; a default-constructed value would
  // print as null.
  nlohmann::ordered_json examples = nlohmann::ordered_json::array();
  for (const SpuriousRow& example : join.examples) {
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    // Values are matched to columns by position, so each example needs a value slot for every
    // column.
    for (std::size_t column = 0; column < data.columns.size(); ++column) {
      const auto& value = example.values[column];
      // A missing value becomes JSON null, which keeps it distinct from an empty string.
      row[data.columns[column]] = value ? nlohmann::ordered_json(*value) : nullptr;
    }
    examples.push_back({{"row", row}, {"lines", example.sourceLines}});
  }
  nlohmann::ordered_json broken = nlohmann::ordered_json::array();
  for (const BrokenDependency& dependency : join.broken) {
    broken.push_back({{"dependency", dependency.dependency},
                      {"lines", {dependency.firstLine, dependency.secondLine}}});
  }
  out.key("joinOnRows");
  out.value(nlohmann::ordered_json{{"decided", join.decided},
                                   {"joinRows", join.joinRows},
                                   {"spuriousRows", join.spuriousRows},
                                   {"examples", examples},
                                   {"brokenDependencies", broken}});
}

// The whole line written by out.
void writeJson(JsonWriter& out, const InputModel& model, std::optional<bool> lossless,
               const RenderSettings& settings) {
  const ReadingNotes& reading = settings.reading;
  const bool decided = lossless.has_value();
  // The false is only a filler: with decided false, writeVerdict writes null and never looks at
  // it.
  const bool verdict = lossless.value_or(false);
  // The lossless argument belongs to the reading being rendered, and the other* fields to the
  // other one. If lenient is true, lossless is true and the other reading was decided as lossy,
  // "verdict" and "lenientVerdict" say lossless while "strictVerdict" says lossy.
  const bool lenientDecided = reading.lenient ? decided : reading.otherDecided;
  const bool lenientLossless = reading.lenient ? verdict : reading.otherLossless;
  const bool strictDecided = reading.lenient ? reading.otherDecided : decided;
  const bool strictLossless = reading.lenient ? reading.otherLossless : verdict;
  // From here each key must be followed by exactly one value: the writer places commas by looking
  // at the last byte written, not by tracking the nesting.
  out.beginObject();
  out.key("file");
  out.string(settings.inputName);
  out.key("verdict");
  writeVerdict(out, decided, verdict);
  out.key("strictVerdict");
  writeVerdict(out, strictDecided, strictLossless);
  out.key("reading");
  out.string(reading.lenient ? "meant" : "strict");
  out.key("attributes");
  writeNameRange(out, model, 0, model.columnCount);
  out.key("schemas");
  out.array(model.schemas, [&](const Schema& schema) { writeNames(out, model, schema.names); });
  out.key("dependencies");
  out.array(model.dependencies, [&](const FunctionalDependency& dependency) {
    out.dependency(model.names, dependency.lhs, dependency.rhs);
  });
  // Only where the lenient reading found some: without them the object is as it always was.
  if (!model.multivalued.empty()) {
    out.key("multivaluedDependencies");
    out.array(model.multivalued, [&](const MultivaluedDependency& dependency) {
      out.dependency(model.names, dependency.lhs, dependency.rhs);
    });
  }
  // Ids from columnCount upwards, the rest of the name table after the attributes; "[]" when there
  // are none.
  out.key("dependencyOnlyNames");
  writeNameRange(out, model, model.columnCount, static_cast<NameId>(model.names.size()));
  out.key("warnings");
  out.array(reading.warnings, [&](const Warning& warning) {
    nlohmann::ordered_json item{
        {"line", warning.line}, {"kind", warning.kind}, {"text", warning.text}};
    // Only a warning that names a file gets this member, so readers must not expect it in each
    // item.
    if (!warning.file.empty()) item["file"] = warning.file;
    out.value(item);
  });
  if (reading.profiled) {
    const ProfiledNote& profiled = *reading.profiled;
    out.key("fds");
    out.value(nlohmann::ordered_json{{"file", profiled.file},
                                     {"format", profiled.format},
                                     {"dependencies", profiled.count},
                                     {"first", profiled.first}});
  }
  out.key("lenientVerdict");
  writeVerdict(out, lenientDecided, lenientLossless);
  out.key("lenient");
  out.value(json(reading.lenient));
  if (settings.data != nullptr) writeDataMembers(out, *settings.data);
  // A pendingDesign callback takes precedence over settings.design and runs only now, after the
  // members above have been written. If the chosen pointer is null, no design members appear.
  const DesignReport* design = settings.pendingDesign ? settings.pendingDesign() : settings.design;
  if (design != nullptr) writeDesignMembers(out, model, *design, settings.maxSteps);
  out.endObject();
  out.endLine();
}

}  // namespace

std::string renderJson(const InputModel& model, std::optional<bool> lossless,
                       const RenderSettings& settings) {
  std::string text;
  // A capacity, not a limit: output that outgrows it is still written whole, at the cost of a
  // reallocation.
  text.reserve(namesJsonLength(model) + settings.inputName.size() + kOtherMembersLength);
  JsonWriter out(text);
  writeJson(out, model, lossless, settings);
  return text;
}

// Needs no length estimate, as the writer empties piece into sink whenever it fills. The closing
// flush is essential: the line end never triggers one, and output shorter than one piece would
// otherwise not reach sink at all.
void renderJson(const InputModel& model, std::optional<bool> lossless,
                const RenderSettings& settings, const TextSink& sink) {
  // Declared before the writer, which keeps a reference to it and so must not outlive it.
  std::string piece;
  JsonWriter out(piece, sink);
  writeJson(out, model, lossless, settings);
  out.flush();
}

}  // namespace lossless
