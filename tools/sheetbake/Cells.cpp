// Columns and cell syntax, one sheet at a time.
#include <set>

#include "tools/sheetbake/Book.h"
#include "tools/sheetbake/Schema.h"

namespace sheetbake {
namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Words the fault for a value that has already failed inBounds. An open end cannot be the one that
// was broken: with lo 0 and hi INT_MAX, -3 reads "is below 0".
std::string bounds(const Column& c) {
  if (c.hi == INT_MAX) return "below " + std::to_string(c.lo);
  if (c.lo == INT_MIN) return "above " + std::to_string(c.hi);
  return "not between " + std::to_string(c.lo) + " and " + std::to_string(c.hi);
}

bool inBounds(const Column& c, int v) { return v >= c.lo && v <= c.hi; }

// Needs exactly three numbers: "255,128" fails on the count and "256,0,0" on the range. Fractions
// are accepted.
bool colour(const std::string& text) {
  auto rgb = pieces(text, ',');
  if (rgb.size() != 3) return false;
  for (const auto& p : rgb) {
    double v = 0;
    if (!decimalNumber(p, v) || v < 0 || v > 255) return false;
  }
  return true;
}

// The fault of one cell, or empty.
std::string cellFault(const Column& c, const std::string& text) {
  const std::string head = quoted(c.name) + ": " + quoted(text);
  int i = 0;
  double f = 0;
  std::vector<int> ints;
  std::vector<double> floats;
  switch (c.kind) {
    case Cell::Int:
      if (!wholeNumber(text, i)) return head + " is not a whole number";
      if (!inBounds(c, i)) return head + " is " + bounds(c);
      return {};
    case Cell::Float:
      return decimalNumber(text, f) ? std::string() : head + " is not a number";
    case Cell::Text:
      return {};
    case Cell::Word:
      return text.empty() ? quoted(c.name) + ": empty" : std::string();
    case Cell::IntList:
      if (text.empty()) return quoted(c.name) + ": empty list";
      if (!wholeNumbers(text, ints)) return head + " is not whole numbers separated by '|'";
      // Stops at the first value out of bounds and names it, since the quoted text holds the whole
      // list.
      for (int v : ints)
        if (!inBounds(c, v)) return head + ": " + std::to_string(v) + " is " + bounds(c);
      return {};
    case Cell::FloatList:
      if (text.empty()) return quoted(c.name) + ": empty list";
      return decimalNumbers(text, floats) ? std::string() : head + " is not numbers separated by '|'";
    case Cell::TextList:
      // An empty cell is a valid empty list. It has to be let through here because pieces gives
      // one empty entry for empty text, which the loop would report; "a||b" is still a fault.
      if (text.empty()) return {};
      for (const auto& p : pieces(text, '|'))
        if (p.empty()) return head + " has an empty entry";
      return {};
    case Cell::Colour:
      return colour(text) ? std::string() : head + " is not a colour r,g,b (each 0 to 255)";
    case Cell::ColourList:
      if (text.empty()) return {};
      for (const auto& p : pieces(text, '|'))
        if (!colour(p)) return head + " is not colours r,g,b (each 0 to 255) separated by '|'";
      return {};
  }
  return {};
}

}  // namespace

// Compares columns both ways with the schema, then checks each cell, adding faults to the book and
// carrying on so one run reports them all.
void checkCells(Book& book) {
  for (const auto& schema : gameSheets()) {
    const Table* t = book.table(schema.name);
    // The Book constructor has already reported a sheet that was not given.
    if (!t) continue;
    std::set<std::string> known;
    for (const auto& c : schema.columns) {
      known.insert(c.name);
      if (!t->has(c.name)) book.fail(*t, 1, c.name, "no column " + quoted(c.name) + " (the game reads it)");
    }
    for (const auto& k : t->keys())
      if (!known.count(k)) book.fail(*t, 1, k, "column " + quoted(k) + " is not read by the game");
    for (size_t r = 0; r < t->size(); ++r) {
      for (const auto& c : schema.columns) {
        // Reported once above. Without this skip, cell would return empty text and many kinds
        // would raise a fault on every row.
        if (!t->has(c.name)) continue;
        std::string fault = cellFault(c, t->cell(r, c.name));
        if (!fault.empty()) book.fail(*t, r, c.name, fault);
      }
    }
  }
}

}  // namespace sheetbake
