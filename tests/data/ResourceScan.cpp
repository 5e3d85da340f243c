/*
 * Finds the resource numbers that C++ sources ask for by reading their text without compiling it.
 * Each file is cut into tokens, with literal contents blanked and comments and preprocessor lines
 * dropped. The constructor then gathers constants, function definitions and assignments from all
 * files and seeds the known getter names as lookups. Run evaluates the number argument of each
 * call of a lookup, through constants, parameters, assignments, sums and choices, into Use
 * records; a function that hands its own parameter to a lookup becomes a lookup too, so Run
 * repeats until no new one appears. ReadSourceTree supplies the sources, and KindName and
 * StoredText serve the test messages and comparisons.
 */
#include "ResourceScan.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

#include "framework/StringResources.h"

namespace resourcescan {

namespace {

// ------------------------------------------------------------------ tokens

struct Token {
  // The text of every kString token is a pair of quotes, whatever the literal held, so words
  // inside literals never look like names or calls.
  enum Type { kIdent, kNumber, kPunct, kString } type;
  std::string text;
  // The source line of the token, counting from 1; for a raw string it is the line where the
  // literal ends.
  int line;
};

bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::vector<Token> Tokenize(const std::string& s) {
  std::vector<Token> out;
  int line = 1;
  // True until the first non-blank character of a line, so only a # that opens a line starts a
  // preprocessor line.
  bool lineStart = true;
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    const char c = s[i];
    if (c == '\n') {
      ++line;
      lineStart = true;
      ++i;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    // A backslash before the newline continues the line, and its newline is counted here. Macro
    // bodies yield no tokens, so constants made by #define are never seen.
    if (c == '#' && lineStart) {  // a preprocessor line, with its continuations
      while (i < n && s[i] != '\n') {
        if (s[i] == '\\' && i + 1 < n && s[i + 1] == '\n') ++line, ++i;
        ++i;
      }
      continue;
    }
    lineStart = false;
    if (c == '/' && i + 1 < n && s[i + 1] == '/') {
      while (i < n && s[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      i += 2;
      while (i + 1 < n && !(s[i] == '*' && s[i + 1] == '/')) {
        if (s[i] == '\n') ++line;
        ++i;
      }
      i += 2;
      continue;
    }
    // The delimiter is whatever stands between R" and the parenthesis, so for R"re( ... )re" the
    // literal ends at the first )re"; an unclosed raw string runs to the end of the text.
    if (c == 'R' && i + 1 < n && s[i + 1] == '"') {  // raw string
      const size_t open = s.find('(', i);
      const std::string end = ")" + s.substr(i + 2, open - i - 2) + "\"";
      const size_t close = s.find(end, open);
      const size_t stop = close == std::string::npos ? n : close + end.size();
      line += static_cast<int>(std::count(s.begin() + i, s.begin() + stop, '\n'));
      out.push_back({Token::kString, "\"\"", line});
      i = stop;
      continue;
    }
    // A backslash skips the character after it, and the literal also ends at a newline, so an
    // unclosed quote spoils only one line; character literals become kString tokens too.
    if (c == '"' || c == '\'') {
      ++i;
      while (i < n && s[i] != c && s[i] != '\n') i += s[i] == '\\' ? 2 : 1;
      ++i;
      out.push_back({Token::kString, "\"\"", line});
      continue;
    }
    if (IdentStart(c)) {
      size_t j = i;
      while (j < n && IdentChar(s[j])) ++j;
      out.push_back({Token::kIdent, s.substr(i, j - i), line});
      i = j;
      continue;
    }
    // A number takes letters, dots and digit separators along, as in 0x1F, 10u or 1'000; IsNumber
    // decides later whether it is an integer.
    if (std::isdigit(static_cast<unsigned char>(c))) {
      size_t j = i;
      while (j < n && (IdentChar(s[j]) || s[j] == '.' || s[j] == '\'')) ++j;
      out.push_back({Token::kNumber, s.substr(i, j - i), line});
      i = j;
      continue;
    }
    // Two-character operators win over single ones. There is no >>, so a nested template's closing
    // brackets stay two > tokens.
    static const char* const kTwo[] = {"::", "->", "==", "!=", "<=", ">=", "&&", "||", "+=", "-=",
                                       "*=", "/=", "|=", "&=", "^=", "%=", "++", "--", "<<"};
    std::string punct(1, c);
    for (const char* two : kTwo)
      if (s.compare(i, 2, two) == 0) punct = two;
    out.push_back({Token::kPunct, punct, line});
    i += punct.size();
  }
  return out;
}

// Digit separators and trailing u, U, l or L are removed, and strtoll reads the rest in base 0, so
// hex and octal prefixes work: 0x1F'00u gives 7936. The empty check is needed because strtoll
// accepts an empty string with end at its terminator; anything left over, as in 1.5, makes it
// false.
bool IsNumber(const std::string& text, int64_t* value) {
  std::string digits;
  for (char c : text)
    if (c != '\'') digits += c;
  while (!digits.empty() && (digits.back() == 'u' || digits.back() == 'U' || digits.back() == 'l' ||
                             digits.back() == 'L'))
    digits.pop_back();
  char* end = nullptr;
  const long long v = std::strtoll(digits.c_str(), &end, 0);
  if (digits.empty() || *end) return false;
  *value = v;
  return true;
}

// Names that may stand before a parenthesis without being a function; FindFunctions skips them,
// and IsDeclaration never takes them for a type.
const std::set<std::string>& Keywords() {
  static const std::set<std::string> words = {
      "if", "for", "while", "switch", "catch", "return", "sizeof", "decltype", "alignof",
      "static_assert", "defined", "else", "case", "throw", "new", "delete", "do", "typeid"};
  return words;
}

// Index of the token closing the bracket opened at `open`, or size().
size_t Closing(const std::vector<Token>& t, size_t open) {
  const std::string o = t[open].text;
  const std::string c = o == "(" ? ")" : o == "[" ? "]" : "}";
  // Only punctuation tokens count, and since literals are blanked, brackets inside strings never
  // shift the depth; an unbalanced bracket gives size().
  int depth = 0;
  for (size_t i = open; i < t.size(); ++i) {
    if (t[i].type != Token::kPunct) continue;
    if (t[i].text == o) ++depth;
    if (t[i].text == c && --depth == 0) return i;
  }
  return t.size();
}

// Index of the token that ends the expression starting at first: the ";"
// or "," outside brackets, or the bracket that closes around it; size() at
// the end of the tokens.
size_t ExpressionEnd(const std::vector<Token>& t, size_t first) {
  // From the start of kA's value in kA = f(1, 2), kB = 3; the end is the comma after the closing
  // parenthesis.
  int depth = 0;
  size_t end = first;
  for (; end < t.size(); ++end) {
    const std::string& x = t[end].text;
    if (x == "(" || x == "[" || x == "{") ++depth;
    if (x == ")" || x == "]" || x == "}") {
      if (depth == 0) break;
      --depth;
    }
    if ((x == ";" || x == ",") && depth == 0) break;
  }
  return end;
}

using Range = std::pair<size_t, size_t>;  // [first, last)

// Splits [first, last) at the commas outside brackets.
std::vector<Range> SplitTopLevel(const std::vector<Token>& t, size_t first, size_t last) {
  std::vector<Range> parts;
  int depth = 0;
  size_t start = first;
  for (size_t i = first; i < last; ++i) {
    const std::string& x = t[i].text;
    if (t[i].type == Token::kPunct) {
      if (x == "(" || x == "[" || x == "{") ++depth;
      if (x == ")" || x == "]" || x == "}") --depth;
      if (x == "," && depth == 0) {
        parts.emplace_back(start, i);
        start = i + 1;
      }
    }
  }
  // An empty range gives no parts, so f() has no arguments and f(a) has one; a trailing comma adds
  // an empty last part.
  if (start < last || !parts.empty()) parts.emplace_back(start, last);
  return parts;
}

// ------------------------------------------------------------------ model

struct Function {
  // params holds each parameter's name, or an empty name when it has none; bodyBegin is the index
  // of the body's "{" and bodyEnd that of its matching "}".
  std::string name;
  std::vector<std::string> params;
  size_t bodyBegin, bodyEnd;
};

struct File {
  // Points into the vector given to the constructor, which must outlive the scanner.
  const SourceFile* source;
  // A source and its header share a stem, which Constant uses to prefer definitions from the same
  // pair.
  std::string stem;  // path without extension
  std::vector<Token> tokens;
  std::vector<Function> functions;
};

struct ConstantDef {
  // The defining file's index and the tokens of the value, evaluated only when the name is asked
  // for.
  size_t file;
  std::vector<Token> expr;
};

struct Lookup {
  // The resource kind the number names; offset is added to the argument's value to give the stored
  // number.
  ResourceKind kind;
  int arity;  // -1: any
  int index;  // the argument that holds the number
  int64_t offset;
  // All four fields take part in the order, so a set keeps one copy of each distinct lookup.
  bool operator<(const Lookup& o) const {
    return std::tie(arity, index, offset, kind) < std::tie(o.arity, o.index, o.offset, o.kind);
  }
};

// What an expression comes to: the numbers it can be, and, when it is one of
// its function's parameters plus a constant, which one.
struct Value {
  // A parameter value carries no numbers; its offset is what was added to the parameter, as in id
  // + 5.
  std::vector<int64_t> numbers;
  int param = -1;
  int64_t offset = 0;
};

class Scanner {
 public:
  explicit Scanner(const std::vector<SourceFile>& sources) {
    for (const SourceFile& source : sources) {
      File file;
      file.source = &source;
      // The stem is the path up to its last dot, so CMyButton.cpp and CMyButton.h in one folder
      // share it.
      file.stem = source.path.substr(0, source.path.find_last_of('.'));
      file.tokens = Tokenize(source.text);
      files_.push_back(std::move(file));
    }
    // All files are gathered before any call is scanned, because constants and field assignments
    // are looked up across files.
    for (size_t f = 0; f < files_.size(); ++f) {
      FindConstants(f);
      FindFunctions(f);
      FindAssignments(f);
    }
    // A seeded lookup matches any number of arguments and reads the first one.
    auto seed = [&](const char* name, ResourceKind kind, int64_t offset = 0) {
      lookups_[name].insert(Lookup{kind, -1, 0, offset});
    };
    seed("GetIndString", ResourceKind::kString);
    seed("GetPixmapName", ResourceKind::kPixmap);
    seed("GetMenuText", ResourceKind::kMenu);
    seed("GetSoundName", ResourceKind::kSound);
    seed("GetPicturePath", ResourceKind::kPixmap);
    seed("PlaySound", ResourceKind::kSound);
    // GetStringResource800(3) is thus recorded as string 803.
    seed("GetStringResource800", ResourceKind::kString, 800);
  }

  std::vector<Use> Run() {
    std::vector<Use> uses;
    // Each round starts from an empty list and rescans every file, since a wrapper found late can
    // make calls count in files already scanned; the loop ends on a round that adds no lookup, and
    // that round's list is complete.
    for (bool grew = true; grew;) {
      uses.clear();
      grew = false;
      for (size_t f = 0; f < files_.size(); ++f) grew |= ScanCalls(f, &uses);
    }
    return uses;
  }

 private:
  // Enum members (with their implicit values) and k-named constants.
  void FindConstants(size_t f) {
    // First the enum bodies: a member without "=" gets 0 when it is first and otherwise the
    // previous member plus 1, so enum {kA = 5, kB} gives kB the tokens kA + 1, which evaluate to
    // 6.
    const std::vector<Token>& t = files_[f].tokens;
    std::set<size_t> inEnum;
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i].text != "enum") continue;
      size_t open = i;
      while (open < t.size() && t[open].text != "{" && t[open].text != ";") ++open;
      // Stopping at ";" skips forward declarations such as enum class E;.
      if (open >= t.size() || t[open].text != "{") continue;
      const size_t close = Closing(t, open);
      std::string previous;
      for (const Range& entry : SplitTopLevel(t, open + 1, close)) {
        if (entry.first >= entry.second || t[entry.first].type != Token::kIdent) continue;
        const std::string name = t[entry.first].text;
        std::vector<Token> expr;
        if (entry.first + 1 < entry.second && t[entry.first + 1].text == "=") {
          expr.assign(t.begin() + entry.first + 2, t.begin() + entry.second);
        } else if (previous.empty()) {
          expr = {{Token::kNumber, "0", 0}};
        } else {
          expr = {{Token::kIdent, previous, 0}, {Token::kPunct, "+", 0}, {Token::kNumber, "1", 0}};
        }
        constants_[name].push_back({f, expr});
        previous = name;
      }
      // The enum's tokens are marked so the second pass does not record kA = 5 a second time.
      for (size_t k = open; k <= close && k < t.size(); ++k) inEnum.insert(k);
      i = close;
    }
    // Then any name of the form k plus an upper-case letter followed by =, as in const int kLimit
    // = 12;, except a member written after . or ->.
    for (size_t i = 1; i + 1 < t.size(); ++i) {
      if (inEnum.count(i) || t[i].type != Token::kIdent || t[i + 1].text != "=") continue;
      const std::string& name = t[i].text;
      if (name.size() < 2 || name[0] != 'k' || !std::isupper(static_cast<unsigned char>(name[1]))) continue;
      if (t[i - 1].text == "." || t[i - 1].text == "->") continue;
      const size_t end = ExpressionEnd(t, i + 2);
      constants_[name].push_back({f, std::vector<Token>(t.begin() + i + 2, t.begin() + end)});
    }
  }

  void FindFunctions(size_t f) {
    // A definition is a name, a balanced parameter list, optional const, override, final or
    // noexcept, optional initialisers, then "{"; declarations end in ";" and are passed over.
    // Lambdas are not found, since their parameter list follows "]".
    const std::vector<Token>& t = files_[f].tokens;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
      if (t[i].type != Token::kIdent || t[i + 1].text != "(" || Keywords().count(t[i].text)) continue;
      const size_t close = Closing(t, i + 1);
      size_t k = close + 1;
      while (k < t.size() && (t[k].text == "const" || t[k].text == "override" || t[k].text == "final" ||
                              t[k].text == "noexcept"))
        ++k;
      if (k < t.size() && t[k].text == ":") {  // a constructor's initialisers
        int depth = 0;
        // The initialisers end at the first "{" outside parentheses that does not follow a name:
        // in Foo() : a_(1), b_{2} { the brace after b_ is passed over and the one after "}" opens
        // the body. Meeting ";" first means a declaration.
        while (k < t.size() && !(depth == 0 && t[k].text == "{" && t[k - 1].type != Token::kIdent)) {
          if (t[k].text == "(") ++depth;
          if (t[k].text == ")") --depth;
          if (t[k].text == ";") break;
          ++k;
        }
      }
      if (k >= t.size() || t[k].text != "{") continue;
      Function fn;
      fn.name = t[i].text;
      // Each parameter's name is its last identifier before any default: int id = 0 gives id,
      // while a lone type or const char* gives an empty name.
      for (const Range& p : SplitTopLevel(t, i + 2, close)) {
        size_t last = p.second;
        for (size_t j = p.first; j < p.second; ++j)
          if (t[j].text == "=") {
            last = j;
            break;
          }
        const bool named = last - p.first >= 2 && t[last - 1].type == Token::kIdent;
        fn.params.push_back(named ? t[last - 1].text : "");
      }
      fn.bodyBegin = k;
      fn.bodyEnd = Closing(t, k);
      files_[f].functions.push_back(fn);
    }
  }

  // Assignments to plain names (locals and arrays, kept per file) and to
  // fields (kept for all files).
  void FindAssignments(size_t f) {
    // = is a token of its own, apart from == and +=, so only plain assignments and initialisations
    // count, including arrays such as names[3] = 5 or kTable[] = { ... }.
    const std::vector<Token>& t = files_[f].tokens;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
      if (t[i].type != Token::kIdent) continue;
      size_t eq = i + 1;
      if (t[eq].text == "[") eq = Closing(t, eq) + 1;
      if (eq >= t.size() || t[eq].text != "=") continue;
      const size_t end = ExpressionEnd(t, eq + 1);
      // Fields are keyed by name alone across all files; other names by file and name.
      const bool field = i > 0 && (t[i - 1].text == "." || t[i - 1].text == "->");
      Assignment a{f, eq + 1, end};
      if (field)
        fieldAssignments_[t[i].text].push_back(a);
      else
        localAssignments_[{f, t[i].text}].push_back(a);
    }
  }

  struct Assignment {
    // The file and the token range [first, last) of the assigned value.
    size_t file, first, last;
  };

  const Function* Enclosing(size_t f, size_t at) const {
    // Of all bodies holding the token, the one that starts last is the innermost; the result is
    // null at file scope.
    const Function* best = nullptr;
    for (const Function& fn : files_[f].functions)
      if (fn.bodyBegin < at && at < fn.bodyEnd && (!best || fn.bodyBegin > best->bodyBegin)) best = &fn;
    return best;
  }

  std::vector<int64_t> Constant(const std::string& name, size_t f) {
    auto found = constants_.find(name);
    if (found == constants_.end()) return {};
    // Definitions in the same file win, then those in a file with the same stem, then all; a name
    // defined as 10 in one file and 20 in another, asked for from a third, gives both.
    std::vector<const ConstantDef*> here, sibling, all;
    for (const ConstantDef& def : found->second) {
      all.push_back(&def);
      if (def.file == f) here.push_back(&def);
      else if (files_[def.file].stem == files_[f].stem) sibling.push_back(&def);
    }
    const std::vector<const ConstantDef*>& chosen = !here.empty() ? here : !sibling.empty() ? sibling : all;
    std::set<int64_t> values;
    for (const ConstantDef* def : chosen) {
      // The key marks a definition under evaluation, so one that refers back to itself yields
      // nothing instead of recursing without end.
      const std::string key = name + "@" + std::to_string(def->file);
      if (evaluating_.count(key)) continue;
      evaluating_.insert(key);
      const Value v = Evaluate(def->file, def->expr, 0, def->expr.size(), nullptr, false);
      evaluating_.erase(key);
      // Only a definition that comes to exactly one number counts; the set sorts the results and
      // drops repeats.
      if (v.param < 0 && v.numbers.size() == 1) values.insert(v.numbers[0]);
    }
    return std::vector<int64_t>(values.begin(), values.end());
  }

  // What the assignments of list give (within fn's body when fn is given).
  Value FromAssignments(const std::vector<Assignment>& list, const std::string& key, const Function* fn) {
    Value out;
    // The key breaks cycles such as n = n + 1.
    if (evaluating_.count(key)) return out;
    evaluating_.insert(key);
    for (const Assignment& a : list) {
      // With fn given, only assignments inside its body count.
      if (fn && (a.first < fn->bodyBegin || a.first > fn->bodyEnd)) continue;
      const std::vector<Token>& t = files_[a.file].tokens;
      std::vector<Range> parts = {{a.first, a.last}};
      // A braced list such as { kA, kB } is taken element by element.
      if (a.first < a.last && t[a.first].text == "{") parts = SplitTopLevel(t, a.first + 1, Closing(t, a.first));
      for (const Range& part : parts) {
        // Names in it are the assigning function's own.
        const Function* scope = fn ? fn : Enclosing(a.file, a.first);
        // indirect is true, so a parameter name in the assigned value is never read as one of the
        // caller's parameters.
        const Value v = Evaluate(a.file, t, part.first, part.second, scope, true);
        for (int64_t n : v.numbers)
          if (n > 0) out.numbers.push_back(n);  // 0 and -1: "none yet" placeholders
      }
    }
    evaluating_.erase(key);
    return out;
  }

  // Works out tokens [first, last) of file f.  indirect: reached through an
  // assignment (parameters mean nothing there).
  Value Evaluate(size_t f, const std::vector<Token>& t, size_t first, size_t last, const Function* fn,
                 bool indirect) {
    // Parentheses around the whole range are peeled off first, so ((kA)) is read as kA.
    Value none;
    while (first < last && t[first].text == "(" && Closing(t, first) == last - 1) ++first, --last;
    if (first >= last) return none;
    // Casts: static_cast<T>(x), T(x) for a type T, (T) x.
    if (t[first].text == "static_cast" || t[first].text == "reinterpret_cast") {
      size_t open = first;
      while (open < last && t[open].text != "(") ++open;
      // The argument is found at the first "(" after the cast's angle brackets.
      if (open < last && Closing(t, open) == last - 1) return Evaluate(f, t, open + 1, last - 1, fn, indirect);
    }
    // A choice: both sides.
    {
      int depth = 0;
      for (size_t i = first; i < last; ++i) {
        const std::string& x = t[i].text;
        if (x == "(" || x == "[" || x == "{") ++depth;
        if (x == ")" || x == "]" || x == "}") --depth;
        // The choice is tried before sums, so c ? kA : kB + 1 splits at the ?; the result holds
        // both sides' numbers and no parameter. Nested ? raise the inner depth and their : lower
        // it, and :: is one token, so it is never taken for a choice's colon.
        if (x == "?" && depth == 0) {
          int inner = 0;
          for (size_t j = i + 1; j < last; ++j) {
            const std::string& y = t[j].text;
            if (y == "(" || y == "[" || y == "{" || y == "?") ++inner;
            if (y == ")" || y == "]" || y == "}") --inner;
            if (y == ":" && inner == 0) {
              Value a = Evaluate(f, t, i + 1, j, fn, indirect);
              const Value b = Evaluate(f, t, j + 1, last, fn, indirect);
              a.param = -1;
              a.numbers.insert(a.numbers.end(), b.numbers.begin(), b.numbers.end());
              return a;
            }
            if (y == ":") --inner;
          }
          return none;
        }
      }
    }
    // A sum or difference: the last + or - outside brackets that is binary.
    {
      int depth = 0;
      size_t op = last;
      for (size_t i = first; i < last; ++i) {
        const std::string& x = t[i].text;
        if (x == "(" || x == "[" || x == "{") ++depth;
        if (x == ")" || x == "]" || x == "}") --depth;
        // The last such operator wins, so a - b - c is read as (a - b) - c. A + or - counts as
        // binary only after a name, a number, a literal, ) or ]; in kA + -1 the - is unary and +
        // is the operator.
        if ((x == "+" || x == "-") && depth == 0 && i > first) {
          const Token& before = t[i - 1];
          if (before.type != Token::kPunct || before.text == ")" || before.text == "]") op = i;
        }
      }
      if (op < last) {
        Value left = Evaluate(f, t, first, op, fn, indirect);
        const Value right = Evaluate(f, t, op + 1, last, fn, indirect);
        const int64_t sign = t[op].text == "+" ? 1 : -1;
        const bool rightConstant = right.param < 0 && right.numbers.size() == 1;
        // A constant right side shifts every number and the offset: with id a parameter, id + 5
        // stays that parameter with offset 5.
        if (rightConstant) {
          for (int64_t& n : left.numbers) n += sign * right.numbers[0];
          left.offset += sign * right.numbers[0];
          return left;
        }
        // 5 + id gives the same as id + 5.
        if (sign > 0 && right.param >= 0 && left.param < 0 && left.numbers.size() == 1) {
          Value v = right;
          v.offset += left.numbers[0];
          return v;
        }
        // Any other mix keeps only the left side's numbers and drops the parameter.
        left.param = -1;  // a constant plus a variable: the first of a range
        return left;
      }
    }
    // A negative literal, as on the right of kA + -1.
    if (last - first == 2 && t[first].text == "-" && t[first + 1].type == Token::kNumber) {
      int64_t v = 0;
      if (IsNumber(t[first + 1].text, &v)) return Value{{-v}};
    }
    if (last - first == 1 && t[first].type == Token::kNumber) {
      int64_t v = 0;
      if (IsNumber(t[first].text, &v)) return Value{{v}};
      return none;
    }
    // C-style cast (T) x.
    if (t[first].text == "(" && Closing(t, first) == first + 2 && t[first + 1].type == Token::kIdent)
      return Evaluate(f, t, first + 3, last, fn, indirect);
    // Qualified names: drop the qualifiers.
    while (last - first >= 3 && t[first].type == Token::kIdent && t[first + 1].text == "::") first += 2;
    // After the qualifiers are dropped, Foo::Bar::kX is read as kX. A single name is tried as a
    // constant first, then, outside assignments, as a parameter of fn, then as a local of this
    // file.
    if (last - first == 1 && t[first].type == Token::kIdent) {
      const std::string& name = t[first].text;
      const std::vector<int64_t> constant = Constant(name, f);
      if (!constant.empty()) return Value{constant};
      if (fn && !indirect) {
        for (size_t p = 0; p < fn->params.size(); ++p)
          if (fn->params[p] == name) {
            Value v;
            v.param = static_cast<int>(p);
            return v;
          }
      }
      auto local = localAssignments_.find({f, name});
      // With fn given, only assignments inside its body count; an unknown name gives nothing.
      if (local != localAssignments_.end()) return FromAssignments(local->second, "local " + name, fn);
      return none;
    }
    // A field: whatever any source assigns to it.
    if (last - first >= 3 && t[last - 1].type == Token::kIdent &&
        (t[last - 2].text == "." || t[last - 2].text == "->")) {
      // The field's assignments in any file count, whichever function made them.
      auto field = fieldAssignments_.find(t[last - 1].text);
      if (field != fieldAssignments_.end()) return FromAssignments(field->second, "field " + t[last - 1].text, nullptr);
      return none;
    }
    // An element of an array: any of its elements.
    if (t[first].type == Token::kIdent && first + 1 < last && t[first + 1].text == "[" &&
        Closing(t, first + 1) == last - 1) {
      // An element stands for every value the array was given, whatever the index.
      auto local = localAssignments_.find({f, t[first].text});
      if (local != localAssignments_.end()) return FromAssignments(local->second, "local " + t[first].text, fn);
      return none;
    }
    // A helper call (possibly a member's): its first argument.
    if (t[last - 1].text == ")") {
      // Walks back from the final ) to its opening (; the name before it is a helper or a
      // function-style cast, and its first argument is taken without a parameter, so Index(kBase,
      // n) gives kBase's numbers and never makes a wrapper.
      size_t open = last - 1;
      for (int depth = 0;; --open) {
        if (t[open].text == ")") ++depth;
        if (t[open].text == "(" && --depth == 0) break;
        if (open == first) return none;
      }
      if (open > first && t[open - 1].type == Token::kIdent) {
        const std::vector<Range> args = SplitTopLevel(t, open + 1, last - 1);
        if (!args.empty()) {
          Value v = Evaluate(f, t, args[0].first, args[0].second, fn, indirect);
          v.param = -1;
          return v;
        }
      }
    }
    return none;
  }

  // True when the name at i starts a declaration or definition, not a call.
  bool IsDeclaration(const std::vector<Token>& t, size_t i, const std::vector<Range>& args) const {
    // Qualifiers are stepped over first. A non-keyword name before the function's name means a
    // type, as in void Foo::GetPixmapName(, and so does * or & after such a name, as in const
    // char* GetMenuText(; return GetIndString( stays a call.
    size_t before = i;
    while (before >= 2 && t[before - 1].text == "::" && t[before - 2].type == Token::kIdent) before -= 2;
    if (before == 0) return false;
    const Token& prev = t[before - 1];
    if (prev.type == Token::kIdent && !Keywords().count(prev.text)) return true;
    if ((prev.text == "*" || prev.text == "&") && before >= 2 && t[before - 2].type == Token::kIdent &&
        !Keywords().count(t[before - 2].text))
      return true;
    (void)args;
    return false;
  }

  // Every call of a lookup in file f: its numbers into uses, and functions
  // that hand a parameter on become lookups.  True when one was new.
  bool ScanCalls(size_t f, std::vector<Use>* uses) {
    const std::vector<Token>& t = files_[f].tokens;
    bool grew = false;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
      if (t[i].type != Token::kIdent || t[i + 1].text != "(") continue;
      auto found = lookups_.find(t[i].text);
      if (found == lookups_.end()) continue;
      const size_t close = Closing(t, i + 1);
      const std::vector<Range> args = SplitTopLevel(t, i + 2, close);
      if (IsDeclaration(t, i, args)) continue;
      const std::set<Lookup> kinds = found->second;  // copied: the set may grow below
      for (const Lookup& lookup : kinds) {
        // A wrapper matches only calls with as many arguments as its definition has parameters,
        // and the argument holding the number must exist.
        if (lookup.arity >= 0 && lookup.arity != static_cast<int>(args.size())) continue;
        if (lookup.index >= static_cast<int>(args.size())) continue;
        const Function* fn = Enclosing(f, i);
        const Range& arg = args[lookup.index];
        const Value v = Evaluate(f, t, arg.first, arg.second, fn, false);
        // The argument is one of the enclosing function's parameters plus an offset, so that
        // function becomes a lookup. For void ShowHelp(int n) { GetIndString(n + 2, ...) },
        // ShowHelp gets a string lookup of arity 1, index 0 and offset 2, and a later ShowHelp(5)
        // records string 7.
        if (v.param >= 0 && fn) {
          const Lookup wrapper{lookup.kind, static_cast<int>(fn->params.size()), v.param, lookup.offset + v.offset};
          std::set<Lookup>& known = lookups_[fn->name];
          // A function already seeded with the same index, offset and kind gets no second,
          // fixed-arity lookup beside its seed.
          const bool seeded = std::any_of(known.begin(), known.end(), [&](const Lookup& k) {
            return k.arity < 0 && k.index == wrapper.index && k.offset == wrapper.offset && k.kind == wrapper.kind;
          });
          if (!seeded) grew |= known.insert(wrapper).second;
        }
        // Repeated candidates of one call give one use; the number stored is the candidate plus
        // the lookup's offset, placed at the path and line of the call's name.
        std::set<int64_t> seen;
        for (int64_t n : v.numbers) {
          if (!seen.insert(n).second) continue;
          uses->push_back(Use{lookup.kind, static_cast<int32_t>(n + lookup.offset),
                              files_[f].source->path + ":" + std::to_string(t[i].line), t[i].text});
        }
      }
    }
    return grew;
  }

  std::vector<File> files_;
  // Every definition of each constant name, across all files.
  std::map<std::string, std::vector<ConstantDef>> constants_;
  std::map<std::pair<size_t, std::string>, std::vector<Assignment>> localAssignments_;
  std::map<std::string, std::vector<Assignment>> fieldAssignments_;
  // For each function name, the ways it takes a resource number: the seeds and the wrappers found
  // so far; it only grows.
  std::map<std::string, std::set<Lookup>> lookups_;
  // Keys of the constants, locals and fields under evaluation right now, used to cut cycles.
  std::set<std::string> evaluating_;
};

}  // namespace

// The temporary Scanner lives until the end of the full expression, so its pointers into files
// stay valid throughout Run.
std::vector<Use> ScanSources(const std::vector<SourceFile>& files) { return Scanner(files).Run(); }

std::vector<SourceFile> ReadSourceTree(const std::string& root, const std::vector<std::string>& folders) {
  namespace fs = std::filesystem;
  std::vector<SourceFile> files;
  for (const std::string& folder : folders) {
    // A folder that is not there is skipped.
    if (!fs::is_directory(fs::path(root) / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(root) / folder)) {
      const std::string ext = entry.path().extension();
      // Only regular .cpp and .h files are read, whole and in binary mode.
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream buffer;
      buffer << in.rdbuf();
      // Paths are stored relative to root, as they then appear in the use locations.
      files.push_back({fs::relative(entry.path(), root).string(), buffer.str()});
    }
  }
  // Sorting by path makes the order of files, and so of uses, the same on every run, whatever
  // order the directory walk gives.
  std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  return files;
}

const char* KindName(ResourceKind kind) {
  // The names match QEL.txt's kind words, with plain strings as "string"; "?" covers a value
  // outside the four kinds.
  switch (kind) {
    case ResourceKind::kString: return "string";
    case ResourceKind::kPixmap: return "PIXMAP";
    case ResourceKind::kMenu: return "MENU";
    case ResourceKind::kSound: return "SOUND";
  }
  return "?";
}

const char* StoredText(ResourceKind kind, int32_t id) {
  // text starts null and stays null unless the getter writes it, which the tests report as
  // missing.
  const char* text = nullptr;
  switch (kind) {
    case ResourceKind::kString: GetIndString(id, &text); break;
    case ResourceKind::kPixmap: GetPixmapName(id, &text); break;
    case ResourceKind::kMenu: GetMenuText(id, &text); break;
    case ResourceKind::kSound: GetSoundName(id, &text); break;
  }
  return text;
}

}  // namespace resourcescan
