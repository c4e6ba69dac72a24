// Reading a CSV file into a table (lossless-explain --data).
//
// The file is read as RFC 4180 writes it, by these rules:
//  1. A UTF-8 byte-order mark at the very start is skipped. Text that is not valid UTF-8 is
//     read as Windows-1250, as an input file is.
//  2. A record ends at LF or CR LF outside quotes; a line end at the very end of the file does
//     not start a record. Every record has as many fields as the first.
//  3. Fields are separated by one separator byte: the one given, or the first of "," ";" tab
//     "|" that splits the first records (up to 100) into the same number of fields, more than
//     one, the most fields winning; "," when none does.
//  4. A field that starts with '"' is quoted: it runs to the next lone '"', "" inside stands
//     for one '"', and separators and line ends inside are part of it. After its closing quote
//     comes a separator or the end of the record. A '"' in a field that does not start with
//     one is an error: nothing is guessed.
//  5. The first record names the columns (names taken exactly, never trimmed), unless there is
//     no header: then the columns are c1, c2, ... and the first record is a row.
//  6. A field whose text (unquoted) is the null text is a missing value.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "table/table.hpp"

namespace lossless {

struct CsvOptions {
  std::optional<char> separator;  // nothing: detected
  bool header = true;
  std::string nullText;  // the text of a missing value
  bool nullEqual = true;
};

// A file that cannot be read as a table: the 1-based line, and what is wrong there.
class CsvError : public std::runtime_error {
 public:
  CsvError(std::size_t at, const std::string& what) : std::runtime_error(what), line(at) {}
  std::size_t line;
};

// The table of a CSV file's raw bytes. Throws CsvError for an empty file, a record with the
// wrong number of fields, a quote left open, a stray quote, or a column name given twice.
// Linear in the size of the file.
Table readCsv(std::string_view bytes, const CsvOptions& options);

// The separator the rules above detect in the bytes.
char detectSeparator(std::string_view bytes);

}  // namespace lossless
