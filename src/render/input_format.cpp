// A problem written as an input file that lossless reads: the reading explained, or a
// designed decomposition with the cover it was made from.
#include "explain/designed_schemas.hpp"
#include "explain/name_order.hpp"
#include "render/render.hpp"

namespace lossless {

namespace {

// Names joined by ",", read back as exactly these names: a "," at the end of a line adds no
// name, so a list whose last name is empty (or would lose a CR before the line end) gets one
// more ",".
void appendList(std::string& out, const InputModel& model, std::span<const NameId> ids) {
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) out.push_back(',');
    out.append(model.names.name(ids[i]));
  }
  if (ids.empty()) return;
  std::string_view last = model.names.name(ids.back());
  if (last.empty() || last.back() == '\r') out.push_back(',');
}

void appendDependency(std::string& out, const InputModel& model, std::span<const NameId> lhs,
                      std::span<const NameId> rhs, std::string_view arrow = "->") {
  appendList(out, model, lhs);
  out.append(arrow);
  appendList(out, model, rhs);
  out.push_back('\n');
}

// The reader drops one byte-order mark at the very start, so a first name that starts with one
// keeps it only behind another.
std::string withLeadingMark(std::string out) {
  if (out.starts_with("\xEF\xBB\xBF")) out.insert(0, "\xEF\xBB\xBF");
  return out;
}

}  // namespace

std::string renderInput(const InputModel& model) {
  std::string out;
  for (const Schema& schema : model.schemas) {
    appendList(out, model, schema.names);
    out.push_back('\n');
  }
  out.push_back('\n');
  for (const FunctionalDependency& dependency : model.dependencies) {
    appendDependency(out, model, dependency.lhs, dependency.rhs);
  }
  // The lenient reading's multivalued dependencies, which it reads back as such.
  for (const MultivaluedDependency& dependency : model.multivalued) {
    appendDependency(out, model, dependency.lhs, dependency.rhs, "->>");
  }
  return withLeadingMark(std::move(out));
}

std::string renderDesignInput(const InputModel& model, const NormalizationResult& result) {
  NameOrder order(model);
  std::string out;
  for (const std::vector<NameId>& schema : designedSchemaNames(result, order)) {
    appendList(out, model, schema);
    out.push_back('\n');
  }
  out.push_back('\n');
  const DependencySet& cover = result.cover.dependencies;
  for (std::size_t d = 0; d < cover.size(); ++d) {
    NameId rhs = cover.rhs(d);
    appendDependency(out, model, order.coverLhs(result.cover, d), std::span<const NameId>(&rhs, 1));
  }
  return withLeadingMark(std::move(out));
}

}  // namespace lossless
