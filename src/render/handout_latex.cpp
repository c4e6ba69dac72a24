// The handouts: a problem's schemas, dependencies and questions, and an answer's items, as
// LaTeX paragraphs and lists that wrap to the text width.
#include "render/handout_latex.hpp"

#include "i18n/translate.hpp"
#include "render/exercise_writer.hpp"
#include "render/latex_text.hpp"

namespace lossless {

namespace {

// Builds complete LaTeX documents: each public function copies this preamble, which opens the
// document environment, appends its headings and lists, and closes the environment itself. The
// problem sheet and the booklet share appendProblem, which writes the relation, its schemas, its
// dependencies and the questions. The answer key instead takes the lines of answerText and splits
// each into a bold item name and its value. Names and sentences are joined as plain text first and
// go through latexText once, while the commands around them are written raw.
constexpr std::string_view kPreamble = R"(\documentclass[a4paper]{article}
\usepackage[utf8]{inputenc}
\usepackage[T1]{fontenc}
\usepackage[margin=2cm]{geometry}
\setlength{\parindent}{0pt}
\setlength{\parskip}{0.6em}
\sloppy
\begin{document}
)";

// The result is still plain text; the callers hand it to appendItem, which escapes it.
std::string namesText(const InputModel& model, NameList ids) {
  std::string text;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) text.append(", ");
    text.append(model.names.name(ids[i]));
  }
  return text;
}

// Takes plain text: LaTeX commands passed in here would be escaped and printed as text.
void appendItem(std::string& out, std::string_view text) {
  out.append("\\item ").append(latexText(text)).push_back('\n');
}

// The problem: R with its attributes, each schema, each dependency, and the questions: those
// the items of asked answer, or without it every one (4nf with multivalued dependencies).
void appendProblem(std::string& out, const InputModel& model, const AnswerSheet* asked) {
  std::string attributes;
  for (NameId id = 0; id < model.columnCount; ++id) {
    if (id > 0) attributes.append(", ");
    attributes.append(model.names.name(id));
  }
  // The names are put into the translated sentence before latexText runs, so sentence and names
  // are escaped together, once.
  out.append(latexText(translate("The relation R({1}) is decomposed into:", {attributes})));
  out.append("\n\\begin{itemize}\n");
  for (std::size_t i = 0; i < model.schemas.size(); ++i) {
    // Schemas are numbered by position from 1, so the first one with names A and B reads R1(A, B).
    appendItem(out,
               "R" + std::to_string(i + 1) + "(" + namesText(model, model.schemas[i].names) + ")");
  }
  out.append("\\end{itemize}\n");
  // A LaTeX list without any item is an error, so a sentence stands in for the list when there are
  // no dependencies of either sort.
  if (model.dependencies.empty() && model.multivalued.empty()) {
    out.append(latexText(translate("There are no dependencies."))).append("\n\n");
  } else {
    out.append(latexText(translate("The dependencies:"))).append("\n\\begin{itemize}\n");
    for (const FunctionalDependency& d : model.dependencies) {
      appendItem(out, namesText(model, d.lhs) + " \u2192 " + namesText(model, d.rhs));
    }
    for (const MultivaluedDependency& d : model.multivalued) {
      appendItem(out, namesText(model, d.lhs) + " ->> " + namesText(model, d.rhs));
    }
    out.append("\\end{itemize}\n");
  }
  out.append(latexText(translate("The questions:"))).append("\n\\begin{enumerate}\n");
  // Each question after the name of its item in an answer, which stays as programs read it;
  // in the order of AnswerItemKind.
  static constexpr std::string_view kQuestions[] = {
      translatable("Is the decomposition lossless?"),
      translatable("Does it preserve the dependencies?"),
      translatable("What are the keys of R?"),
      translatable("What is the highest normal form of each schema?"),
      translatable("Give a minimal cover of the dependencies."),
      translatable("Give a decomposition of R into 3NF that is lossless and "
                   "preserves the dependencies."),
      translatable("Give a lossless decomposition of R into BCNF."),
      translatable("Give a lossless decomposition of R into 4NF.")};
  // The index picks both the item's name and its question, so the two arrays must keep the same
  // order. The question is translated here, when the sheet is written, and not where the table is
  // defined.
  auto question = [&](std::size_t item) {
    appendItem(
        out, std::string(kAnswerItemNames[item]) + ": " + std::string(translate(kQuestions[item])));
  };
  // With an answer sheet the questions follow the order of its items, and items without a kind are
  // passed over.
  if (asked != nullptr) {
    for (const AnswerItem& item : asked->items) {
      if (item.kind) question(static_cast<std::size_t>(*item.kind));
    }
  } else {
    // 4NF is the last of the eight questions, so a count of 7 leaves out just that one when there
    // are no multivalued dependencies.
    const std::size_t count = model.multivalued.empty() ? 7 : 8;
    for (std::size_t i = 0; i < count; ++i) question(i);
  }
  out.append("\\end{enumerate}\n");
}

void appendTitle(std::string& out, std::string_view title) {
  out.append("\\section*{").append(latexText(title)).append("}\n");
}

}  // namespace

std::string problemSheetLatex(const InputModel& model, std::string_view title) {
  std::string out(kPreamble);
  appendTitle(out, title);
  appendProblem(out, model, nullptr);
  out.append("\\end{document}\n");
  return out;
}

std::string exerciseBookletLatex(const std::vector<HandoutExercise>& exercises,
                                 std::string_view title) {
  std::string out(kPreamble);
  out.append("\\begin{center}\\textbf{").append(latexText(title)).append("}\\end{center}\n");
  for (const HandoutExercise& exercise : exercises) {
    appendTitle(out, exercise.title);
    // problem must be set here, but answer may be null, which asks every question that fits the
    // problem.
    appendProblem(out, *exercise.problem, exercise.answer);
  }
  out.append("\\end{document}\n");
  return out;
}

// Needs both a title and an answer in each exercise, since the answer is dereferenced without a
// test; the problem is not read.
std::string answerKeyLatex(const std::vector<HandoutExercise>& exercises, std::string_view title) {
  std::string out(kPreamble);
  out.append("\\begin{center}\\textbf{").append(latexText(title)).append("}\\end{center}\n");
  for (const HandoutExercise& exercise : exercises) {
    out.append("\\subsection*{").append(latexText(exercise.title)).append("}\n");
    // The items as the answer file writes them, without its comment.
    std::string lines = answerText(*exercise.answer, "");
    out.append("\\begin{itemize}\n");
    // Walks the lines without copying them: each view points into lines, which therefore has to
    // outlive the loop body.
    for (std::size_t start = 0; start < lines.size();) {
      std::size_t end = lines.find('\n', start);
      std::string_view line = std::string_view(lines).substr(start, end - start);
      start = end == std::string::npos ? lines.size() : end + 1;
      if (line.empty() || line.front() == '#') continue;
      // The first colon ends the item's name, so "keys: A,C; A,D" gives a bold "keys:" followed by
      // " A,C; A,D". Later colons stay in the value.
      std::size_t colon = line.find(':');
      out.append("\\item \\textbf{").append(latexText(line.substr(0, colon + 1))).append("}");
      out.append(latexText(line.substr(colon + 1))).push_back('\n');
    }
    out.append("\\end{itemize}\n");
  }
  out.append("\\end{document}\n");
  return out;
}

}  // namespace lossless
