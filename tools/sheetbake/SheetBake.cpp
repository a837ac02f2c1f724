/*
 * Turns the TSV text of one sheet into the scrambled JSON the game loads. bake runs the stages in
 * order: readTsv splits the text into header and rows, checkSheet tests column names and ids, and
 * scramble writes the JSON and encrypts it. The first fault ends the work with false and one
 * message that names the file and, where known, the line and column. checkSheet and toJson trust
 * the row shape that readTsv establishes, so a sheet has to pass through it first.
 */
#include "tools/sheetbake/SheetBake.h"

#include <climits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/data/CryptoUtil.h"

namespace sheetbake {
namespace {

// Column 0 means none is known: ("Gun.tsv", 12, 3) gives "Gun.tsv:12:3", and without the column
// "Gun.tsv:12".
std::string where(const std::string& file, int line, int column = 0) {
  std::ostringstream out;
  out << file << ':' << line;
  if (column > 0) out << ':' << column;
  return out.str();
}

// Splits one line at tabs, unquoting quoted cells. False with the 1-based column on a bad quote.
bool splitLine(const std::string& line, std::vector<std::string>& cells, int& badColumn) {
  cells.clear();
  size_t i = 0;
  // Each pass reads one cell. After a tab the loop runs again even at the end of the line, so "a"
  // followed by a tab gives two cells, the second empty.
  while (true) {
    std::string cell;
    // A quote has meaning only as the first character of a cell; later in an unquoted cell it is
    // plain text.
    if (i < line.size() && line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '"') {
          // A doubled quote stands for one: "say ""hi""" becomes say "hi".
          if (i + 1 < line.size() && line[i + 1] == '"') {
            cell.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        cell.push_back(line[i++]);
      }
      // After the closing quote only a tab or the end may follow, so "a"b is refused.
      if (!closed || (i < line.size() && line[i] != '\t')) {
        badColumn = static_cast<int>(cells.size()) + 1;
        return false;
      }
    } else {
      while (i < line.size() && line[i] != '\t') cell.push_back(line[i++]);
    }
    cells.push_back(std::move(cell));
    if (i >= line.size()) return true;
    ++i;  // the tab
  }
}

bool blank(const std::string& line) {
  for (char c : line)
    if (c != ' ' && c != '\t') return false;
  return true;
}

// Whole numbers written the way the loader would print them back ("7", "-12"; not "007").
bool canonicalInt(const std::string& t, long long& value) {
  // `digits` is the index of the first digit. "0" and "10" pass; "007", "-05" and "-0" don't,
  // because as numbers they would lose their spelling.
  size_t digits = !t.empty() && t[0] == '-' ? 1 : 0;
  if (t == "-0" || (t.size() > digits + 1 && t[digits] == '0')) return false;
  int v = 0;
  if (!wholeNumber(t, v)) return false;
  value = v;
  return true;
}

// Ids as the loader reads them: blanks around and a '+' are allowed.
bool parseId(const std::string& t, int& out) {
  size_t b = 0, e = t.size();
  while (b < e && t[b] == ' ') ++b;
  while (e > b && t[e - 1] == ' ') --e;
  // The '+' is dropped unless a '-' follows, so " +7 " gives 7 while "+-7" keeps its '+' and is
  // refused by wholeNumber.
  if (b < e && t[b] == '+' && (e - b == 1 || t[b + 1] != '-')) ++b;
  return wholeNumber(t.substr(b, e - b), out);
}

}  // namespace

bool wholeNumber(const std::string& text, int& out) {
  size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
  // Refuses the empty text and a lone '-'. Eleven characters is the length of "-2147483648", and a
  // number that short can't overflow the long long below.
  if (i == text.size() || text.size() > 11) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
  }
  if (text[0] == '-') v = -v;
  if (v < INT_MIN || v > INT_MAX) return false;
  // `out` is written on success only; callers depend on keeping their own default after a failure.
  out = static_cast<int>(v);
  return true;
}

bool readTsv(const std::string& text, const std::string& fileName, Sheet& out, std::string& error) {
  out = Sheet();
  size_t pos = 0;
  // Skips the UTF-8 byte order mark, which would otherwise become part of the first column's name.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
  int lineNo = 0;
  bool haveHeader = false;
  std::vector<std::string> cells;
  // With `<=` an empty text still gets one pass. A final newline yields one more empty line, which
  // is skipped as blank.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    // Counted before any line is skipped, so messages and `lines` match the numbers an editor
    // shows.
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (blank(line)) continue;
    int badColumn = 0;
    if (!splitLine(line, cells, badColumn)) {
      error = where(fileName, lineNo, badColumn) + ": a quoted cell must end with a quote before the next tab";
      return false;
    }
    if (!cells.empty() && !cells[0].empty() && cells[0][0] == '#') continue;
    if (!haveHeader) {
      for (size_t c = 0; c < cells.size(); ++c) {
        if (cells[c].empty()) {
          error = where(fileName, lineNo, static_cast<int>(c) + 1) + ": a column has no name";
          return false;
        }
      }
      out.keys = cells;
      haveHeader = true;
    } else {
      if (cells.size() != out.keys.size()) {
        std::ostringstream m;
        // Points at the first missing or surplus cell: 3 cells under 5 columns give column 4.
        m << where(fileName, lineNo, static_cast<int>(std::min(cells.size(), out.keys.size())) + 1) << ": "
          << cells.size() << " cells, but the header names " << out.keys.size() << " columns";
        error = m.str();
        return false;
      }
      out.rows.push_back(cells);
      // `lines` grows together with `rows`, so one index serves both.
      out.lines.push_back(lineNo);
    }
  }
  if (!haveHeader) {
    error = where(fileName, 1) + ": the sheet has no header line";
    return false;
  }
  return true;
}

bool checkSheet(const Sheet& sheet, const std::string& fileName, std::string& error) {
  std::map<std::string, size_t> names;
  int idColumn = -1;
  for (size_t c = 0; c < sheet.keys.size(); ++c) {
    auto [it, fresh] = names.emplace(sheet.keys[c], c);
    if (!fresh) {
      error = where(fileName, 1, static_cast<int>(c) + 1) + ": column \"" + sheet.keys[c] +
              "\" already named in column " + std::to_string(it->second + 1);
      return false;
    }
    if (sheet.keys[c] == "Id") idColumn = static_cast<int>(c);
  }
  if (idColumn < 0) {
    error = where(fileName, 1) + ": the sheet has no \"Id\" column";
    return false;
  }
  std::map<int, int> seen;  // id -> line
  for (size_t r = 0; r < sheet.rows.size(); ++r) {
    // The index is valid in each row because readTsv refuses rows of another length than the
    // header.
    const std::string& cell = sheet.rows[r][idColumn];
    int id = 0;
    if (!parseId(cell, id)) {
      error = where(fileName, sheet.lines[r], idColumn + 1) + ": Id \"" + cell + "\" is not a whole number";
      return false;
    }
    // Ids are compared as numbers, so "7" and "+7" count as the same id.
    auto [it, fresh] = seen.emplace(id, sheet.lines[r]);
    if (!fresh) {
      error = where(fileName, sheet.lines[r], idColumn + 1) + ": Id " + std::to_string(id) +
              " is already used on line " + std::to_string(it->second);
      return false;
    }
  }
  return true;
}

std::string toJson(const Sheet& sheet) {
  nlohmann::json datas = nlohmann::json::array();
  for (const auto& row : sheet.rows) {
    nlohmann::json cells = nlohmann::json::array();
    for (const auto& cell : row) {
      long long v = 0;
      // "7" becomes a JSON number; "007" and "1.5" stay strings.
      if (canonicalInt(cell, v)) cells.push_back(v);
      else cells.push_back(cell);
    }
    datas.push_back(std::move(cells));
  }
  // The ordered type keeps "keys" ahead of "datas"; the plain one would sort them by name.
  nlohmann::ordered_json doc = {{"keys", sheet.keys}, {"datas", std::move(datas)}};
  // Strict handling makes dump throw on invalid UTF-8, which scramble turns into an error message.
  return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
}

bool bake(const std::string& tsvText, const std::string& sheetName, const std::string& fileName, std::string& out,
          std::string& error) {
  Sheet sheet;
  return readTsv(tsvText, fileName, sheet, error) && checkSheet(sheet, fileName, error) &&
         scramble(sheet, sheetName, fileName, out, error);
}

bool scramble(const Sheet& sheet, const std::string& sheetName, const std::string& fileName, std::string& out,
              std::string& error) {
  try {
    // If this throws, the assignment never happens and `out` keeps its former content.
    out = toJson(sheet);
  } catch (const nlohmann::json::exception& e) {
    error = fileName + ": the text is not valid UTF-8 (" + e.what() + ")";
    return false;
  }
  CryptoUtil::Encrypt3(out, sheetName);
  return true;
}

}  // namespace sheetbake
