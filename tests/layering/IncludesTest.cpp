// Every source and header of the tree reaches through its own includes what it names.
// The test build compiles sources in batches, one translation unit each, where a file
// sees all that the files before it included; a build that compiles each file alone
// (the run command's, scripts/test-sanitize.sh) then trips on a missing include. This
// check stands in for compiling each alone (layering/CompilesAlone.cmake does that, and
// costs more than the whole test build on a cold compiler cache, so it is a test only
// where asked for). It reads the tree, Qt's headers and the compiler's own (the standard
// library's, followed as the preprocessor goes through them: SourceTree), and judges:
// - a project type (a class, struct, union, enum or alias defined at namespace scope in
//   exactly one header) and a Qt class a file names: the file must reach a declaration
//   of it, and the definition where it needs the type whole (a base class, "T::", "T{",
//   "new T", "sizeof(T)", a member reached through a variable of it, a variable of the
//   type itself); before "::" only a type or a namespace of that name counts as
//   declared ("Clock::current()" beside a member function Clock()). A member reached
//   through a data member a class of the tree declares ("form->Shuffle_CB->x", the
//   member a QComboBox*), or through what a function of the tree returns
//   ("CheckTimer().Enabled()"), needs that type whole too, though the file never names
//   it: where one type stands for the name, and the name begins with a capital letter,
//   as the tree's classes name their members and functions;
// - a free function a header of the tree declares at namespace scope, called ("F(",
//   "F<T>(", "orv::F(") or named as a value ("Rule = F;", "g(x, F)", "== F", "&F"): a
//   header the file reaches declares it (one of them, for an overload several headers
//   declare); a name some class of the tree also declares is not judged (a call in a
//   class may be the member's), nor one the file reaches a declaration of in another
//   sense (Qt's, a member's);
// - the tree's constants, variables and enumerators of its namespaces, and its macros;
// - Qt's functions, macros and aliases whose names begin with q or Q ("qFromLittleEndian",
//   "QStringLiteral", "qint64"), and the standard library's names written "std::X";
// - a name only another source file declares at namespace scope (a helper of its own,
//   which its batch lets the files after it reach);
// - and two sources of one library of the program (not the tests' or the benchmarks',
//   which name their own namespaces) that each declare a name of their own alike: a
//   batch joins them, as a redefinition or as an overload the other's call may take.
// What the check cannot see: a function called through a pointer, names a macro makes,
// a type's name that is also a member's (but before "::"), includes the preprocessor
// leaves out of the tree's own files (every include of the tree counts), a member
// reached through an expression other than a call ("a[i]->x") or through a member whose
// name stands for several types, and a standard library name written without "std::".
// A header found nowhere (a library not installed) may declare anything: the names of
// the last three kinds are not judged in a file that reaches one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdent(const std::string& t) { return !t.empty() && IsIdentStart(t[0]); }

const std::set<std::string>& Keywords() {
  static const std::set<std::string> k = {
      "alignas", "alignof", "and", "asm", "auto", "bool", "break", "case", "catch", "char", "class", "const",
      "constexpr", "const_cast", "continue", "decltype", "default", "delete", "do", "double", "dynamic_cast",
      "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto", "if", "inline",
      "int", "long", "mutable", "namespace", "new", "noexcept", "not", "nullptr", "operator", "or", "private",
      "protected", "public", "register", "reinterpret_cast", "return", "short", "signed", "sizeof", "static",
      "static_assert", "static_cast", "struct", "switch", "template", "this", "throw", "true", "try", "typedef",
      "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "while", "override",
      "final", "concept", "requires", "consteval", "constinit", "co_await", "co_return", "co_yield"};
  return k;
}

// Words that may stand before a declared name without being its type.
const std::set<std::string>& Specifiers() {
  static const std::set<std::string> s = {"int",    "bool",    "char",   "void",      "double",   "float",
                                          "long",   "short",   "unsigned", "signed",  "auto",     "const",
                                          "constexpr", "static", "inline", "mutable", "virtual",  "explicit"};
  return s;
}

struct Include {
  bool Angled;
  bool Next;  // #include_next: looked for in the folders after the including file's own
  std::string Name;
};

// The tokens of a file without comments, literals and preprocessor lines, its includes,
// the macros it defines and its preprocessor lines as they stand (continuations joined).
// A header outside the tree (Guarded) counts a macro defined right after its own #ifndef
// too: there it is a real definition ("#ifndef None" "#define None 0L" in X11/X.h), not a
// stand-in for the build's own.
void Scan(const std::string& Text, std::vector<std::string>& Tokens, std::vector<Include>& Includes,
          std::vector<std::string>& Defines, std::vector<std::string>& Directives, bool Guarded = false) {
  const size_t n = Text.size();
  bool lineStart = true;
  std::string ifndef;  // the name of an "#ifndef NAME" just read
  for (size_t i = 0; i < n;) {
    const char c = Text[i];
    if (c == '\n') {
      lineStart = true;
      ++i;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      ++i;
      continue;
    }
    if (lineStart && c == '#') {
      size_t end = i;
      std::string line;
      for (;;) {
        size_t eol = Text.find('\n', end);
        if (eol == std::string::npos) eol = n;
        line += Text.substr(end, eol - end);
        if (eol > end && Text[eol - 1] == '\\' && eol < n) {
          end = eol + 1;
          continue;
        }
        end = eol;
        break;
      }
      Directives.push_back(line);
      size_t p = 1;
      while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
      // The name a directive names first ("#ifndef X", "#define X").
      auto name = [&](size_t From) {
        while (From < line.size() && (line[From] == ' ' || line[From] == '\t')) ++From;
        size_t e = From;
        while (e < line.size() && IsIdentChar(line[e])) ++e;
        return e > From && IsIdentStart(line[From]) ? line.substr(From, e - From) : std::string();
      };
      const std::string guarded = ifndef;
      ifndef.clear();
      if (line.compare(p, 6, "ifndef") == 0) {
        ifndef = name(p + 6);
      } else if (line.compare(p, 7, "include") == 0) {
        const size_t open = line.find_first_of("<\"", p + 7);
        if (open != std::string::npos) {
          const size_t close = line.find(line[open] == '<' ? '>' : '"', open + 1);
          if (close != std::string::npos)
            Includes.push_back({line[open] == '<', line.compare(p, 12, "include_next") == 0,
                                line.substr(open + 1, close - open - 1)});
        }
      } else if (line.compare(p, 6, "define") == 0) {
        // Not one right after its own #ifndef: an include guard, or a stand-in for the
        // build's own definition (-D), which every file it is given to has.
        const std::string defined = name(p + 6);
        if (!defined.empty() && (Guarded || defined != guarded)) Defines.push_back(defined);
      }
      i = end;
      continue;
    }
    lineStart = false;
    if (c == '/' && i + 1 < n && Text[i + 1] == '/') {
      i = Text.find('\n', i);
      if (i == std::string::npos) i = n;
      continue;
    }
    if (c == '/' && i + 1 < n && Text[i + 1] == '*') {
      const size_t end = Text.find("*/", i + 2);
      i = end == std::string::npos ? n : end + 2;
      continue;
    }
    if (c == 'R' && i + 1 < n && Text[i + 1] == '"') {
      const size_t paren = Text.find('(', i + 2);
      if (paren != std::string::npos) {
        const std::string close = ")" + Text.substr(i + 2, paren - i - 2) + "\"";
        const size_t end = Text.find(close, paren);
        i = end == std::string::npos ? n : end + close.size();
        Tokens.push_back("\"\"");
        continue;
      }
    }
    if (c == '"' || c == '\'') {
      size_t j = i + 1;
      while (j < n && Text[j] != c && Text[j] != '\n') j += Text[j] == '\\' ? 2 : 1;
      i = std::min(n, j + 1);
      Tokens.push_back("\"\"");
      continue;
    }
    if (IsIdentStart(c)) {
      size_t j = i + 1;
      while (j < n && IsIdentChar(Text[j])) ++j;
      Tokens.push_back(Text.substr(i, j - i));
      i = j;
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      size_t j = i + 1;
      while (j < n && (IsIdentChar(Text[j]) || Text[j] == '.')) ++j;
      Tokens.push_back("0");
      i = j;
      continue;
    }
    if (i + 1 < n && ((c == ':' && Text[i + 1] == ':') || (c == '-' && Text[i + 1] == '>') || (c == '&' && Text[i + 1] == '&'))) {
      Tokens.push_back(Text.substr(i, 2));
      i += 2;
      continue;
    }
    Tokens.push_back(std::string(1, c));
    ++i;
  }
}

// A type a member or a function's result holds, and whether its members are reached by
// "->" (a pointer or a smart pointer) or by "." (the type itself, or a reference to it).
struct MemberType {
  std::string Type;
  bool Arrow;
  bool operator<(const MemberType& O) const { return std::tie(Type, Arrow) < std::tie(O.Type, O.Arrow); }
};

struct FileFacts {
  std::vector<fs::path> Includes;     // those found in the tree or among Qt's headers
  std::vector<std::string> Tokens;
  std::set<std::string> Defined;      // types defined at namespace scope
  std::set<std::string> Declared;     // every name the file declares (types, members, enumerators...)
  std::set<std::string> Forward;      // forward declarations: "class X;"
  std::set<std::string> Names;        // every identifier outside a forward declaration
  std::set<std::string> Functions;    // functions declared at namespace scope ("int Count(...);")
  std::set<std::string> Members;      // names declared in a class: data members, member functions
  std::set<std::string> Types;        // names declared as a type or a namespace, at any scope
  std::set<std::string> Variables;    // variables and constants at namespace scope, the enumerators of its enums
  std::set<std::string> Macros;       // the macros it defines
  std::map<std::string, std::set<MemberType>> Returns;  // the type each function it declares returns
  bool Unresolved = false;            // it includes a header <...> found nowhere (a library not installed)
  std::vector<std::string> Directives;  // its preprocessor lines, in order
  std::vector<int> Targets;             // for each of them, the file it includes (its id), or -1
};

bool IsMacroName(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_'; });
}

// Whether the statement read so far at namespace scope, an "(" next, declares a function
// named by its last token: a type before the name ("int", "QString", "T*", "QList<T>&",
// "auto"), nothing assigned and no parenthesis open ("int x = f(", "void f(int g("), no
// member defined out of its class ("int T::Count("), no macro's call, alias or friend.
bool IsFunctionName(const std::vector<std::string>& Statement) {
  if (Statement.size() < 2) return false;
  static const std::set<std::string> notDeclaring = {"using", "typedef", "friend", "return", "namespace", "static_assert"};
  if (notDeclaring.count(Statement.front())) return false;
  int depth = 0;
  for (const std::string& s : Statement) {
    depth += s == "(" ? 1 : s == ")" ? -1 : 0;
    if (depth == 0 && s == "=") return false;
  }
  const std::string& name = Statement.back();
  const std::string& before = Statement[Statement.size() - 2];
  if (depth != 0 || !IsIdent(name) || Keywords().count(name) || IsMacroName(name)) return false;
  return (IsIdent(before) && (!Keywords().count(before) || Specifiers().count(before))) || before == ">" || before == "*" ||
         before == "&" || before == "&&";
}

// The smart pointers whose members are the pointer's and whose "->" reaches the type held.
const std::set<std::string>& SmartPointers() {
  static const std::set<std::string> s = {"unique_ptr", "shared_ptr", "QPointer", "QScopedPointer", "QSharedPointer"};
  return s;
}

// The type a smart pointer holds, read from the "<" at Open ("< const orv :: T >"), and
// the place after its ">"; nothing for another shape.
std::optional<std::pair<std::string, size_t>> Pointee(const std::vector<std::string>& t, size_t Open) {
  if (Open >= t.size() || t[Open] != "<") return std::nullopt;
  size_t k = Open + 1;
  while (k < t.size() && t[k] == "const") ++k;
  while (k + 2 < t.size() && IsIdent(t[k]) && t[k + 1] == "::") k += 2;
  if (k + 1 >= t.size() || !IsIdent(t[k]) || t[k + 1] != ">") return std::nullopt;
  return std::make_pair(t[k], k + 2);
}

// The type a function declared by Statement (its tokens up to its name, the name last)
// returns, where it is one whose members a call's result reaches: "TTimer& CheckTimer",
// "const TDeck* Pile", "std::unique_ptr<TDeck> Make", "QWidget* Page"; nothing for
// another shape (a template's other arguments, a value of a built-in type).
std::optional<MemberType> ReturnedType(const std::vector<std::string>& Statement) {
  const auto& keywords = Keywords();
  size_t k = Statement.size() - 1;  // the name
  bool arrow = false;
  while (k > 0 && (Statement[k - 1] == "*" || Statement[k - 1] == "&" || Statement[k - 1] == "&&" || Statement[k - 1] == "const")) {
    if (Statement[k - 1] == "*") arrow = true;
    --k;
  }
  if (k == 0) return std::nullopt;
  const std::string& type = Statement[k - 1];
  if (type == ">") {
    // A smart pointer's held type: find its "<".
    size_t open = k - 1;
    int depth = 0;
    for (;;) {
      depth += Statement[open] == ">" ? 1 : Statement[open] == "<" ? -1 : 0;
      if (depth == 0 || open == 0) break;
      --open;
    }
    if (depth != 0 || open == 0 || !SmartPointers().count(Statement[open - 1]) || arrow) return std::nullopt;
    const auto held = Pointee(Statement, open);
    if (!held || held->second != k) return std::nullopt;
    return MemberType{held->first, true};
  }
  if (!IsIdent(type) || keywords.count(type) || type == Statement.back()) return std::nullopt;
  return MemberType{type, arrow};
}

void ReadDeclarations(FileFacts& F) {
  const std::vector<std::string>& t = F.Tokens;
  const auto& keywords = Keywords();
  // 'n' namespace, 'c' class, 'e' enum, 'u' an unscoped enum at namespace scope (its
  // enumerators are names of the namespace), 'b' other
  std::vector<char> scopes;
  std::vector<std::string> statement;
  auto atNamespaceScope = [&] { return std::all_of(scopes.begin(), scopes.end(), [](char s) { return s == 'n'; }); };
  std::set<size_t> forwardAt;
  std::vector<char> scopeAt(t.size(), 'n');  // the scope each token stands in
  std::vector<int> parensAt(t.size(), 0);    // the parentheses open around each token in its scope
  for (size_t i = 0; i + 2 < t.size(); ++i)
    if ((t[i] == "class" || t[i] == "struct" || t[i] == "union") && IsIdent(t[i + 1]) && t[i + 2] == ";" &&
        !keywords.count(t[i + 1])) {
      F.Forward.insert(t[i + 1]);
      F.Types.insert(t[i + 1]);
      forwardAt.insert(i + 1);
    }
  int parens = 0;
  std::vector<int> savedParens;
  for (size_t i = 0; i < t.size(); ++i) {
    const std::string& tok = t[i];
    if (!scopes.empty()) scopeAt[i] = scopes.back();
    parensAt[i] = parens;
    if (tok == "{") {
      char kind = 'b';
      if ((!statement.empty() && statement.front() == "namespace") ||
          (statement.size() >= 2 && statement[0] == "extern" && statement[1] == "\"\"")) {
        kind = 'n';
        for (const std::string& name : statement)
          if (IsIdent(name) && !keywords.count(name)) F.Types.insert(name);
      } else {
        // ("enum" first: "enum class X {" is an enum.)
        for (const char* kw : {"enum", "class", "struct", "union"}) {
          const auto at = std::find(statement.begin(), statement.end(), kw);
          if (at == statement.end() || std::find(statement.begin(), at, "(") != at || std::find(statement.begin(), at, "=") != at)
            continue;
          std::string name;
          for (auto it = at + 1; it != statement.end() && *it != ":" && *it != "<"; ++it)
            if (IsIdent(*it) && !keywords.count(*it) && !IsMacroName(*it)) name = *it;
          if (!name.empty()) {
            F.Declared.insert(name);
            F.Types.insert(name);
            if (atNamespaceScope()) F.Defined.insert(name);
          }
          if (std::string(kw) == "enum") {
            const bool scoped = at + 1 != statement.end() && (at[1] == "class" || at[1] == "struct");
            kind = !scoped && atNamespaceScope() ? 'u' : 'e';
          } else {
            kind = 'c';
          }
          break;
        }
      }
      scopes.push_back(kind);
      savedParens.push_back(parens);
      parens = 0;
      statement.clear();
    } else if (tok == "}") {
      if (!scopes.empty()) scopes.pop_back();
      if (!savedParens.empty()) {
        parens = savedParens.back();
        savedParens.pop_back();
      }
      statement.clear();
    } else if (tok == ";") {
      // An alias: "using X = ...;" (after an access label or a macro) or a typedef.
      const auto u = std::find(statement.begin(), statement.end(), "using");
      if (u != statement.end() && u + 2 < statement.end() && *(u + 2) == "=" && IsIdent(*(u + 1))) {
        F.Declared.insert(*(u + 1));
        F.Types.insert(*(u + 1));
        if (atNamespaceScope()) F.Defined.insert(*(u + 1));
      } else if (u != statement.end() && atNamespaceScope() && IsIdent(statement.back()) &&
                 std::find(u, statement.end(), "=") == statement.end() && std::find(u, statement.end(), "namespace") == statement.end()) {
        // A using-declaration at namespace scope ("using ::memcpy;" in the standard
        // library's namespace) declares its name there.
        F.Declared.insert(statement.back());
        F.Variables.insert(statement.back());
      } else if (!statement.empty() && statement.front() == "typedef" &&
                 std::find(statement.begin(), statement.end(), "(") == statement.end() && IsIdent(statement.back())) {
        F.Declared.insert(statement.back());
        F.Types.insert(statement.back());
        if (atNamespaceScope()) F.Defined.insert(statement.back());
      }
      statement.clear();
    } else {
      if (tok == "(" && IsFunctionName(statement)) {
        if (atNamespaceScope()) F.Functions.insert(statement.back());
        if (scopes.empty() || scopes.back() == 'n' || scopes.back() == 'c')
          if (const auto returned = ReturnedType(statement)) F.Returns[statement.back()].insert(*returned);
      }
      if (tok == "(") ++parens;
      if (tok == ")" && parens > 0) --parens;
      statement.push_back(tok);
      // An enumerator.
      if (!scopes.empty() && (scopes.back() == 'e' || scopes.back() == 'u') && IsIdent(tok) && i > 0 &&
          (t[i - 1] == "{" || t[i - 1] == ",")) {
        F.Declared.insert(tok);
        if (scopes.back() == 'u') F.Variables.insert(tok);
      }
    }
  }
  // A declarator: a name after its type ("TSuit Suit()", "int a, b = 2") before what
  // follows a declared name. An "&" where an operand begins ("= &F;", "g(&F)") takes an
  // address and declares nothing. One at namespace scope, out of parentheses, followed by
  // what ends or starts a value, is a variable of the namespace.
  static const std::set<std::string> after = {"(", ";", "=", "{", "[", ",", ")", ":"};
  static const std::set<std::string> operandStarts = {"=", "(", ",", "return", "{", "?", ":", "|", "!"};
  for (size_t i = 1; i + 1 < t.size(); ++i) {
    if (!IsIdent(t[i]) || keywords.count(t[i])) continue;
    const std::string& p = t[i - 1];
    const bool addressOf = p == "&" && i >= 2 && operandStarts.count(t[i - 2]);
    const bool typeBefore = (IsIdent(p) && (!keywords.count(p) || Specifiers().count(p))) || p == ">" || p == "*" ||
                            (p == "&" && !addressOf) || p == "&&" || p == "~";
    // The second and later names of "T a, b, c;" ("T a = 1, b;" the rule above takes).
    bool listed = false;
    if (p == "," && (t[i + 1] == ";" || t[i + 1] == ",")) {
      size_t k = i - 1;
      while (k >= 2 && t[k] == "," && IsIdent(t[k - 1]) && !keywords.count(t[k - 1])) k -= 2;
      const std::string& type = t[k];
      listed = k < i - 1 && ((IsIdent(type) && (!keywords.count(type) || Specifiers().count(type))) || type == ">" ||
                             type == "*" || type == "&");
    }
    // A structured binding ("auto& [n, counts] = ..."), a reference to an array ("T (&Cases)[N]").
    const bool bound = (p == "[" || p == ",") && [&] {
      size_t k = i - 1;
      while (k >= 2 && t[k] == "," && IsIdent(t[k - 1])) k -= 2;
      return t[k] == "[" && k >= 1 && (t[k - 1] == "auto" || t[k - 1] == "&" || t[k - 1] == "&&");
    }();
    const bool arrayRef = p == "&" && i >= 2 && t[i - 2] == "(" && t[i + 1] == ")" && i + 2 < t.size() && t[i + 2] == "[";
    if (bound || arrayRef) F.Declared.insert(t[i]);
    if ((typeBefore && after.count(t[i + 1])) || (p == "," && t[i + 1] == "=") || listed) {
      F.Declared.insert(t[i]);
      if (scopeAt[i] == 'c') F.Members.insert(t[i]);
      if (scopeAt[i] == 'n' && parensAt[i] == 0 && (typeBefore || listed) && p != "~" &&
          (t[i + 1] == "=" || t[i + 1] == "{" || t[i + 1] == ";" || t[i + 1] == "["))
        F.Variables.insert(t[i]);
    }
  }
  for (size_t i = 0; i < t.size(); ++i)
    if (IsIdent(t[i]) && !forwardAt.count(i)) F.Names.insert(t[i]);
}

// The project and Qt types whose members a file reaches through a variable it declares
// ("TDeck* d" then "d->TopCard", "const TCard& c" then "c.Face()", "TDeck d;"): each
// needs the type whole, where a forward declaration from another header compiles a
// pointer or a reference but no member of it. A variable's type is the one of its
// nearest declaration in a block still open (a parameter belongs to the block that
// follows it); a member declared in a header, and a chain ("d->TopCard->CardBelow"), are
// not followed.
std::set<std::string> TypesUsedWhole(const std::vector<std::string>& t) {
  static const std::set<std::string> after = {";", "=", ",", ")", "{", "[", ":"};
  const auto& keywords = Keywords();
  enum class Reach { Arrow, Dot };
  struct Variable {
    std::string Type;
    Reach By;
  };
  std::vector<std::map<std::string, Variable>> blocks(1);
  std::map<std::string, Variable> pending;  // declared in parentheses: for the block that follows
  std::vector<int> savedDepth;
  int depth = 0;
  std::set<std::string> whole;
  auto qualified = [&](size_t i) {  // "X::T" for an X other than the project's namespaces
    return i > 1 && t[i - 1] == "::" && t[i - 2] != "orv" && t[i - 2] != "test" && t[i - 2] != "helpgen";
  };
  for (size_t i = 0; i < t.size(); ++i) {
    const std::string& tok = t[i];
    if (tok == "{") {
      blocks.push_back(std::move(pending));
      pending.clear();
      savedDepth.push_back(depth);
      depth = 0;
      continue;
    }
    if (tok == "}") {
      if (blocks.size() > 1) blocks.pop_back();
      if (!savedDepth.empty()) {
        depth = savedDepth.back();
        savedDepth.pop_back();
      }
      continue;
    }
    if (tok == "(") ++depth;
    if (tok == ")" && depth > 0) --depth;
    if (tok == ";" && depth == 0) pending.clear();
    if (!IsIdent(tok) || keywords.count(tok)) continue;
    if (i > 0 && (t[i - 1] == "." || t[i - 1] == "->")) continue;
    // A member reached through a variable.
    if (i + 1 < t.size() && (t[i + 1] == "->" || t[i + 1] == ".") && !(i > 0 && t[i - 1] == "::")) {
      const Variable* v = nullptr;
      if (auto p = pending.find(tok); p != pending.end()) v = &p->second;
      for (auto b = blocks.rbegin(); !v && b != blocks.rend(); ++b)
        if (auto f = b->find(tok); f != b->end()) v = &f->second;
      if (v && (v->By == Reach::Arrow) == (t[i + 1] == "->")) whole.insert(v->Type);
      continue;
    }
    // A declaration: [const] T [const] [* & &&]... name, or a smart pointer to T.
    if (qualified(i)) continue;
    std::string type = tok;
    size_t j = i + 1;
    bool pointer = false, value = true;
    if (SmartPointers().count(tok)) {
      const auto held = Pointee(t, j);
      if (!held) continue;
      std::tie(type, j) = *held;
      pointer = true;
      value = false;
    }
    for (; j < t.size() && (t[j] == "const" || t[j] == "*" || t[j] == "&" || t[j] == "&&"); ++j) {
      if (t[j] == "*") pointer = true;
      if (t[j] != "const") value = false;
    }
    if (j + 1 >= t.size() || !IsIdent(t[j]) || keywords.count(t[j]) || !after.count(t[j + 1])) continue;
    if (type == "auto" || keywords.count(type)) continue;
    const std::string& before = i > 0 ? t[i - 1] : t[i];
    if (before == "extern" || before == "friend" || before == "typedef" || before == "using") continue;
    // A variable of the type itself (not a parameter, whose definition may lie elsewhere).
    if (value && depth == 0 && (t[j + 1] == ";" || t[j + 1] == "=" || t[j + 1] == "{") &&
        (!IsIdent(before) || Specifiers().count(before)))
      whole.insert(type);
    (depth > 0 ? pending : blocks.back())[t[j]] = Variable{type, pointer ? Reach::Arrow : Reach::Dot};
  }
  return whole;
}

// The data members the classes of a file declare, each with its type and whether it is
// reached by "->" (a pointer or a smart pointer) or by "." (the type itself): "QComboBox*
// Shuffle_CB = nullptr;", "std::unique_ptr<TDeck> Deck;", "QTimer Timer{};"; a reference
// as what it refers to. Static members (reached by "::") and functions are left out.
void ReadMembers(const std::vector<std::string>& t, std::map<std::string, std::set<MemberType>>& Out) {
  static const std::set<std::string> leading = {"mutable", "const", "volatile", "inline", "constexpr"};
  const auto& keywords = Keywords();
  std::vector<char> scopes;  // 'c' a class, 'o' anything else
  std::vector<std::string> statement;
  auto member = [&] {
    if (scopes.empty() || scopes.back() != 'c' || statement.empty()) return;
    std::vector<std::string> d = statement;
    // Up to what follows the declared name.
    const auto end = std::find_if(d.begin(), d.end(), [](const std::string& x) { return x == "=" || x == "[" || x == ":" || x == ","; });
    if (std::find(d.begin(), end, "(") != end || std::find(d.begin(), end, "static") != end ||
        std::find(d.begin(), end, "using") != end || std::find(d.begin(), end, "typedef") != end ||
        std::find(d.begin(), end, "friend") != end || std::find(d.begin(), end, "operator") != end)
      return;
    d.erase(end, d.end());
    size_t i = 0;
    while (i < d.size() && leading.count(d[i])) ++i;
    while (i + 2 < d.size() && IsIdent(d[i]) && d[i + 1] == "::") i += 2;  // std::, orv::
    if (i >= d.size() || !IsIdent(d[i]) || keywords.count(d[i])) return;
    std::string type = d[i++];
    bool arrow = false;
    if (SmartPointers().count(type)) {
      const auto held = Pointee(d, i);
      if (!held) return;
      std::tie(type, i) = *held;
      arrow = true;
    }
    // A reference is reached as what it refers to: "TDeck*& Stock = SinglePiles[1];"
    // by "->", as the pointer it names.
    for (; i < d.size() && (d[i] == "const" || d[i] == "*" || d[i] == "&" || d[i] == "&&"); ++i)
      if (d[i] == "*") arrow = true;
    // The declared name last: "Type Name", nothing between (a template's arguments, an
    // array of pointers and the like are not followed).
    if (i + 1 != d.size() || !IsIdent(d[i]) || keywords.count(d[i])) return;
    Out[d[i]].insert(MemberType{type, arrow});
  };
  for (const std::string& tok : t) {
    if (tok == "{") {
      bool isClass = false;
      for (const char* kw : {"class", "struct", "union"}) {
        const auto at = std::find(statement.begin(), statement.end(), kw);
        if (at != statement.end() && std::find(statement.begin(), at, "(") == at && std::find(statement.begin(), at, "=") == at)
          isClass = true;
      }
      if (!isClass) member();  // "QTimer Timer{};"
      scopes.push_back(isClass ? 'c' : 'o');
      statement.clear();
    } else if (tok == "}") {
      if (!scopes.empty()) scopes.pop_back();
      statement.clear();
    } else if (tok == ";") {
      member();
      statement.clear();
    } else if (tok == ":" && !statement.empty() &&
               (statement.back() == "public" || statement.back() == "protected" || statement.back() == "private")) {
      statement.clear();  // an access label
    } else {
      statement.push_back(tok);
    }
  }
}

// A condition of the preprocessor as far as it can be told: true, false or unknown.
enum class Truth { False, True, Unknown };

// A macro while a header is read: its value where it is a number, else unknown.
struct Macro {
  bool Known = false;
  long long Value = 0;
};

// The value of a "#if" or "#elif" expression, read from its text with the macros defined
// so far: numbers, "defined X", "defined(X)", "__has_include(<x>)", the operators of C; a
// macro whose value is not a number, a macro called with arguments and the compiler's
// own questions ("__has_builtin(x)") are unknown, as is anything the reading does not
// follow. A name that is no macro is 0, as the preprocessor has it.
class Condition {
 public:
  struct Value {
    bool Known;
    long long V;
  };
  Condition(const std::string& Text, const std::map<std::string, Macro>& Macros,
            const std::function<bool(const std::string&)>& HasInclude)
      : macros_(Macros), hasInclude_(HasInclude) {
    // The tokens, without comments.
    for (size_t i = 0; i < Text.size();) {
      const char c = Text[i];
      if (c == '/' && i + 1 < Text.size() && Text[i + 1] == '/') break;
      if (c == '/' && i + 1 < Text.size() && Text[i + 1] == '*') {
        const size_t end = Text.find("*/", i + 2);
        i = end == std::string::npos ? Text.size() : end + 2;
        continue;
      }
      if (std::isspace(static_cast<unsigned char>(c))) {
        ++i;
        continue;
      }
      size_t j = i + 1;
      if (IsIdentStart(c) || std::isdigit(static_cast<unsigned char>(c))) {
        while (j < Text.size() && (IsIdentChar(Text[j]) || Text[j] == '\'')) ++j;
      } else if (c == '<' && hasIncludeArgument()) {
        j = Text.find('>', i);
        j = j == std::string::npos ? Text.size() : j + 1;
      } else if (c == '"') {
        j = Text.find('"', i + 1);
        j = j == std::string::npos ? Text.size() : j + 1;
      } else {
        static const char* pairs[] = {"&&", "||", "==", "!=", "<=", ">=", "<<", ">>"};
        for (const char* op : pairs)
          if (Text.compare(i, 2, op) == 0) j = i + 2;
      }
      t_.push_back(Text.substr(i, j - i));
      i = j;
    }
  }
  Truth Evaluate() {
    const Value v = conditional();
    if (failed_ || pos_ != t_.size() || !v.Known) return Truth::Unknown;
    return v.V ? Truth::True : Truth::False;
  }

 private:
  bool hasIncludeArgument() const { return t_.size() >= 2 && t_.back() == "(" && t_[t_.size() - 2].rfind("__has_include", 0) == 0; }
  const std::string& peek() const {
    static const std::string none;
    return pos_ < t_.size() ? t_[pos_] : none;
  }
  bool take(const char* Op) {
    if (peek() != Op) return false;
    ++pos_;
    return true;
  }
  static Value unknown() { return {false, 0}; }
  Value conditional() {
    const Value c = binary(0);
    if (!take("?")) return c;
    const Value a = conditional();
    if (!take(":")) failed_ = true;
    const Value b = conditional();
    if (c.Known) return c.V ? a : b;
    return a.Known && b.Known && a.V == b.V ? a : unknown();
  }
  static int precedence(const std::string& Op) {
    static const std::map<std::string, int> p = {{"||", 1}, {"&&", 2}, {"|", 3},  {"^", 4},  {"&", 5},  {"==", 6},
                                                 {"!=", 6}, {"<", 7},  {">", 7},  {"<=", 7}, {">=", 7}, {"<<", 8},
                                                 {">>", 8}, {"+", 9},  {"-", 9},  {"*", 10}, {"/", 10}, {"%", 10}};
    const auto f = p.find(Op);
    return f == p.end() ? 0 : f->second;
  }
  Value binary(int Min) {
    Value left = unary();
    for (;;) {
      const std::string op = peek();
      const int prec = precedence(op);
      if (prec == 0 || prec <= Min) return left;
      ++pos_;
      const Value right = binary(prec);
      if (op == "&&") {
        if ((left.Known && !left.V) || (right.Known && !right.V)) left = {true, 0};
        else left = left.Known && right.Known ? Value{true, 1} : unknown();
      } else if (op == "||") {
        if ((left.Known && left.V) || (right.Known && right.V)) left = {true, 1};
        else left = left.Known && right.Known ? Value{true, 0} : unknown();
      } else if (!left.Known || !right.Known) {
        left = unknown();
      } else {
        const long long a = left.V, b = right.V;
        long long r = 0;
        if (op == "|") r = a | b;
        else if (op == "^") r = a ^ b;
        else if (op == "&") r = a & b;
        else if (op == "==") r = a == b;
        else if (op == "!=") r = a != b;
        else if (op == "<") r = a < b;
        else if (op == ">") r = a > b;
        else if (op == "<=") r = a <= b;
        else if (op == ">=") r = a >= b;
        else if (op == "<<") r = b >= 0 && b < 63 ? a << b : 0;
        else if (op == ">>") r = b >= 0 && b < 63 ? a >> b : 0;
        else if (op == "+") r = a + b;
        else if (op == "-") r = a - b;
        else if (op == "*") r = a * b;
        else if ((op == "/" || op == "%") && b == 0) {
          left = unknown();
          continue;
        } else if (op == "/") r = a / b;
        else r = a % b;
        left = {true, r};
      }
    }
  }
  // The arguments of a call, skipped.
  void skipArguments() {
    if (!take("(")) return;
    for (int depth = 1; depth > 0 && pos_ < t_.size(); ++pos_) depth += t_[pos_] == "(" ? 1 : t_[pos_] == ")" ? -1 : 0;
  }
  Value unary() {
    if (take("!")) {
      const Value v = unary();
      return v.Known ? Value{true, !v.V} : v;
    }
    if (take("-")) {
      const Value v = unary();
      return v.Known ? Value{true, -v.V} : v;
    }
    if (take("+")) return unary();
    if (take("~")) {
      const Value v = unary();
      return v.Known ? Value{true, ~v.V} : v;
    }
    if (take("(")) {
      const Value v = conditional();
      if (!take(")")) failed_ = true;
      return v;
    }
    if (pos_ >= t_.size()) {
      failed_ = true;
      return unknown();
    }
    const std::string tok = t_[pos_++];
    if (std::isdigit(static_cast<unsigned char>(tok[0]))) {
      std::string digits;
      for (char c : tok)
        if (c != '\'') digits += c;
      while (!digits.empty() && (digits.back() == 'L' || digits.back() == 'l' || digits.back() == 'U' || digits.back() == 'u'))
        digits.pop_back();
      try {
        return {true, static_cast<long long>(std::stoull(digits, nullptr, 0))};
      } catch (...) {
        return unknown();
      }
    }
    if (tok == "defined") {
      const bool paren = take("(");
      const std::string name = pos_ < t_.size() ? t_[pos_++] : std::string();
      if (paren && !take(")")) failed_ = true;
      return {true, macros_.count(name) ? 1 : 0};
    }
    if (tok == "__has_include" || tok == "__has_include_next") {
      if (!take("(") || pos_ >= t_.size()) {
        failed_ = true;
        return unknown();
      }
      const std::string header = t_[pos_++];
      if (!take(")")) failed_ = true;
      if (tok == "__has_include_next" || header.size() < 3) return unknown();
      return {true, hasInclude_(header.substr(1, header.size() - 2)) ? 1 : 0};
    }
    if (tok == "true") return {true, 1};
    if (tok == "false") return {true, 0};
    if (!IsIdentStart(tok[0])) {
      failed_ = true;
      return unknown();
    }
    const auto m = macros_.find(tok);
    if (peek() == "(") {
      skipArguments();
      return unknown();
    }
    if (m == macros_.end()) return {true, 0};
    return m->second.Known ? Value{true, m->second.Value} : unknown();
  }

  const std::map<std::string, Macro>& macros_;
  const std::function<bool(const std::string&)>& hasInclude_;
  std::vector<std::string> t_;
  size_t pos_ = 0;
  bool failed_ = false;
};

// The files of the tree, Qt's headers and the compiler's own (the standard library's and
// the system's), each read once and known by a number. What a file of the tree includes
// counts whatever the preprocessor would make of it; what Qt's and the compiler's
// headers include is followed as the preprocessor goes through them, each from a start
// with only the compiler's own macros defined (Predefined: its "-dM -E" output) and
// Qt's libraries': a header the standard library includes only for a mode the build does
// not ask for ("#if _GLIBCXX_PARALLEL") is not reached. A condition that cannot be told
// counts as true.
class SourceTree {
 public:
  SourceTree(fs::path Root, fs::path QtHeaders, std::vector<fs::path> SystemHeaders = {}, const std::string& Predefined = {})
      : root_(std::move(Root)), qt_(std::move(QtHeaders)), system_(std::move(SystemHeaders)) {
    if (fs::is_directory(qt_))
      for (const auto& e : fs::directory_iterator(qt_))
        if (e.is_directory() && e.path().filename().string().rfind("Qt", 0) == 0) qtModules_.push_back(e.path());
    std::sort(qtModules_.begin(), qtModules_.end());
    // A module's private headers (Qt6::GuiPrivate): <module>/<version>/ and
    // <module>/<version>/<module>/.
    const size_t modules = qtModules_.size();
    for (size_t m = 0; m < modules; ++m)
      for (const auto& e : fs::directory_iterator(qtModules_[m]))
        if (e.is_directory() && std::isdigit(static_cast<unsigned char>(e.path().filename().string()[0]))) {
          qtModules_.push_back(e.path());
          qtModules_.push_back(e.path() / qtModules_[m].filename());
        }
    for (const char* lib : {"QT_CORE_LIB", "QT_GUI_LIB", "QT_WIDGETS_LIB"}) predefined_[lib] = Macro{true, 1};
    std::stringstream lines(Predefined);
    for (std::string line; std::getline(lines, line);) define(predefined_, line.substr(line.find('#') + 1));
  }

  // The number of a file, read the first time it is asked for.
  int Id(const fs::path& File) {
    const std::string path = File.lexically_normal().string();
    const auto found = ids_.find(path);
    if (found != ids_.end()) return found->second;
    const int id = static_cast<int>(paths_.size());
    ids_[path] = id;
    paths_.push_back(path);
    facts_.push_back(std::make_unique<FileFacts>());
    FileFacts& facts = *facts_.back();
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::vector<Include> includes;
    std::vector<std::string> defines;
    Scan(buffer.str(), facts.Tokens, includes, defines, facts.Directives, !InTree(path));
    facts.Macros.insert(defines.begin(), defines.end());
    for (const Include& inc : includes) {
      const std::string target = Resolve(path, inc);
      if (!target.empty()) facts.Includes.emplace_back(target);
      else if (inc.Angled && !inc.Next) facts.Unresolved = true;
    }
    // Each include line's file, for the preprocessor's walk (Qt's and the system's).
    if (!InTree(path))
      for (const std::string& line : facts.Directives) {
        int target = -1;
        if (const auto inc = IncludeOf(line)) {
          const std::string file = Resolve(path, *inc);
          if (!file.empty()) target = -2 - static_cast<int>(targetPaths_.size()), targetPaths_.push_back(file);
        }
        facts.Targets.push_back(target);
      }
    ReadDeclarations(facts);
    return id;
  }
  const FileFacts& Facts(int Id) const { return *facts_[Id]; }
  const FileFacts& Facts(const fs::path& File) { return Facts(Id(File)); }
  const std::string& Path(int Id) const { return paths_[Id]; }
  int Count() const { return static_cast<int>(paths_.size()); }

  // Every file a file of the tree reaches, itself among them.
  std::vector<int> Closure(const fs::path& File) {
    std::vector<int> files;
    std::set<int> seen;
    std::vector<int> open = {Id(File)};
    while (!open.empty()) {
      const int f = open.back();
      open.pop_back();
      if (!seen.insert(f).second) continue;
      files.push_back(f);
      if (!InTree(Path(f))) {
        for (int h : Walk(f))
          if (seen.insert(h).second) files.push_back(h);
        continue;
      }
      // (Its facts stay where they are while more files are read.)
      for (const fs::path& inc : Facts(f).Includes) open.push_back(Id(inc));
    }
    return files;
  }

  bool InTree(const std::string& File) const { return File.rfind(root_.string(), 0) == 0; }
  bool InQt(const std::string& File) const { return File.rfind(qt_.string(), 0) == 0; }
  // The compiler's own headers: the standard library's, the C library's.
  bool InSystem(const std::string& File) const { return !InTree(File) && !InQt(File); }

  // The header a Qt class's own header leads to ("QWidget" -> ".../qwidget.h").
  std::string QtDefinition(const std::string& Class) {
    const auto found = qtClasses_.find(Class);
    if (found != qtClasses_.end()) return found->second;
    std::string header;
    for (const fs::path& module : qtModules_) {
      const fs::path forwarding = module / Class;
      if (fs::is_regular_file(forwarding)) {
        const FileFacts& f = Facts(forwarding);
        if (!f.Includes.empty()) header = f.Includes.front().string();
        break;
      }
    }
    return qtClasses_[Class] = header;
  }

  const fs::path& Root() const { return root_; }

 private:
  // The include a preprocessor line makes, if it is one.
  static std::optional<Include> IncludeOf(const std::string& Line) {
    size_t p = 1;
    while (p < Line.size() && (Line[p] == ' ' || Line[p] == '\t')) ++p;
    if (Line.compare(p, 7, "include") != 0) return std::nullopt;
    const size_t open = Line.find_first_of("<\"", p + 7);
    if (open == std::string::npos) return std::nullopt;
    const size_t close = Line.find(Line[open] == '<' ? '>' : '"', open + 1);
    if (close == std::string::npos) return std::nullopt;
    return Include{Line[open] == '<', Line.compare(p, 12, "include_next") == 0, Line.substr(open + 1, close - open - 1)};
  }

  // The file an include names, looked for as the compiler looks; empty if none.
  std::string Resolve(const std::string& From, const Include& Inc) {
    // An include <...> of a header outside the tree is looked for in the same folders
    // wherever it stands: once.
    const bool same = Inc.Angled && !Inc.Next && !InTree(From);
    if (same) {
      const auto known = resolved_.find(Inc.Name);
      if (known != resolved_.end()) return known->second;
    }
    const std::string file = resolve(From, Inc);
    if (same) resolved_[Inc.Name] = file;
    return file;
  }
  std::string resolve(const std::string& From, const Include& Inc) const {
    const fs::path from(From);
    std::vector<fs::path> where;
    if (!Inc.Angled) where.push_back(from.parent_path());
    if (InTree(From))
      for (const char* dir : {"", "tests", "resources", "tools/helpgen"}) where.push_back(root_ / dir);
    where.push_back(qt_);
    where.insert(where.end(), qtModules_.begin(), qtModules_.end());
    if (Inc.Next) {
      // The folders after the one the including file lies in.
      where.clear();
      bool after = false;
      for (const fs::path& dir : system_) {
        if (after) where.push_back(dir);
        after = after || from.parent_path() == dir.lexically_normal();
      }
    } else {
      where.insert(where.end(), system_.begin(), system_.end());
    }
    for (const fs::path& dir : where)
      if (fs::is_regular_file(dir / Inc.Name)) return (dir / Inc.Name).lexically_normal().string();
    return {};
  }

  // "NAME value" of a #define: the macro, its value where that is a number.
  static void define(std::map<std::string, Macro>& Macros, const std::string& Line) {
    size_t p = Line.find("define");
    if (p == std::string::npos) return;
    p += 6;
    while (p < Line.size() && (Line[p] == ' ' || Line[p] == '\t')) ++p;
    size_t e = p;
    while (e < Line.size() && IsIdentChar(Line[e])) ++e;
    if (e == p) return;
    Macro m;
    if (e >= Line.size() || Line[e] != '(') {
      std::string value = Line.substr(e);
      value.erase(0, value.find_first_not_of(" \t"));
      value.erase(value.find_last_not_of(" \t\r") + 1);
      while (!value.empty() && (value.back() == 'L' || value.back() == 'l' || value.back() == 'U' || value.back() == 'u'))
        value.pop_back();
      if (!value.empty() && std::all_of(value.begin(), value.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
        m.Known = true;
        m.Value = std::stoll(value);
      }
    }
    Macros[Line.substr(p, e - p)] = m;
  }

  // The headers a Qt or system header reaches, itself first, as the preprocessor goes
  // through it from a start with only the predefined macros.
  const std::vector<int>& Walk(int Header) {
    const auto found = walks_.find(Header);
    if (found != walks_.end()) return found->second;
    std::vector<int> order;
    std::set<int> entered;
    std::map<std::string, Macro> macros = predefined_;
    walk(Header, macros, entered, order);
    return walks_[Header] = order;
  }
  void walk(int File, std::map<std::string, Macro>& Macros, std::set<int>& Entered, std::vector<int>& Order) {
    if (!Entered.insert(File).second) return;  // a header is read once (its guard)
    Order.push_back(File);
    const std::string from = Path(File);
    const std::function<bool(const std::string&)> hasInclude = [&](const std::string& Name) {
      return !Resolve(from, Include{true, false, Name}).empty();
    };
    struct Frame {
      bool Outer;  // whether the lines around the conditional are read
      Truth Taken; // whether a branch before was taken: False none, True one, Unknown perhaps
      bool Active;
    };
    std::vector<Frame> frames;
    auto active = [&] { return frames.empty() || frames.back().Active; };
    // Read by index: walking another file may read more files and move the facts.
    for (size_t d = 0; d < facts_[File]->Directives.size(); ++d) {
      const std::string& line = facts_[File]->Directives[d];
      size_t p = 1;
      while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
      size_t e = p;
      while (e < line.size() && IsIdentChar(line[e])) ++e;
      const std::string word = line.substr(p, e - p);
      const std::string rest = line.substr(e);
      auto evaluate = [&] { return Condition(rest, Macros, hasInclude).Evaluate(); };
      auto name = [&] {
        size_t q = rest.find_first_not_of(" \t");
        size_t r = q;
        while (r < rest.size() && IsIdentChar(rest[r])) ++r;
        return q == std::string::npos ? std::string() : rest.substr(q, r - q);
      };
      if (word == "if" || word == "ifdef" || word == "ifndef") {
        Truth v = Truth::Unknown;
        if (active()) {
          if (word == "if") v = evaluate();
          else v = (Macros.count(name()) > 0) == (word == "ifdef") ? Truth::True : Truth::False;
        }
        frames.push_back({active(), v, active() && v != Truth::False});
      } else if (word == "elif" || word == "elifdef" || word == "elifndef") {
        if (frames.empty()) continue;
        Frame& f = frames.back();
        if (!f.Outer || f.Taken == Truth::True) {
          f.Active = false;
          continue;
        }
        const Truth v = word == "elif" ? evaluate()
                        : (Macros.count(name()) > 0) == (word == "elifdef") ? Truth::True : Truth::False;
        f.Active = v != Truth::False;
        if (v == Truth::True) f.Taken = Truth::True;
        else if (v == Truth::Unknown) f.Taken = Truth::Unknown;
      } else if (word == "else") {
        if (frames.empty()) continue;
        Frame& f = frames.back();
        f.Active = f.Outer && f.Taken != Truth::True;
        f.Taken = Truth::True;
      } else if (word == "endif") {
        if (!frames.empty()) frames.pop_back();
      } else if (!active()) {
        continue;
      } else if (word == "define") {
        define(Macros, line);
      } else if (word == "undef") {
        Macros.erase(name());
      } else if (word == "include" || word == "include_next") {
        const int target = facts_[File]->Targets[d];
        if (target <= -2) {
          const int id = Id(targetPaths_[-2 - target]);
          facts_[File]->Targets[d] = id;
          walk(id, Macros, Entered, Order);
        } else if (target >= 0) {
          walk(target, Macros, Entered, Order);
        }
      }
    }
  }

  fs::path root_, qt_;
  std::vector<fs::path> system_;
  std::vector<fs::path> qtModules_;
  std::map<std::string, Macro> predefined_;
  std::map<std::string, int> ids_;
  std::vector<std::string> paths_;
  std::vector<std::unique_ptr<FileFacts>> facts_;
  std::vector<std::string> targetPaths_;
  std::map<int, std::vector<int>> walks_;
  std::map<std::string, std::string> resolved_;
  std::map<std::string, std::string> qtClasses_;
};

bool IsQtClassName(const std::string& Name) {
  return Name.size() > 2 && Name[0] == 'Q' && std::isupper(static_cast<unsigned char>(Name[1])) &&
         std::all_of(Name.begin(), Name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Whether the name at I stands as a value, not called: assigned ("Rule = F;"), passed
// ("g(x, F)"), compared ("== F", "F != x"), taken with "&" ("&orv::F"), put in a list
// ("{a, F}") or returned. Read from the tokens around the name and its qualification.
bool NamedAsValue(const std::vector<std::string>& t, size_t I) {
  size_t start = I;
  while (start >= 2 && t[start - 1] == "::" && IsIdent(t[start - 2])) start -= 2;
  if (start >= 1 && t[start - 1] == "::") --start;  // "::F"
  const std::string before = start > 0 ? t[start - 1] : std::string();
  const std::string next = I + 1 < t.size() ? t[I + 1] : std::string();
  const std::string second = I + 2 < t.size() ? t[I + 2] : std::string();
  if (before == "&") return true;
  // Compared on the left: "F == x", "F != x".
  if ((next == "=" || next == "!") && second == "=") return true;
  // Between what may stand before an operand and what may follow one ("||" and "&&"
  // read as "|" "|" and "&&").
  static const std::set<std::string> opens = {"=", "(", ",", "{", "return", "?", ":", "|", "&&"};
  static const std::set<std::string> closes = {";", ",", ")", "}", ":", "?", "|", "&&"};
  return opens.count(before) && closes.count(next);
}

// Whether the name at I is called: "F(", or with a template's arguments, "F<T>(".
bool CalledAt(const std::vector<std::string>& t, size_t I) {
  if (I + 1 >= t.size()) return false;
  if (t[I + 1] == "(") return true;
  if (t[I + 1] != "<") return false;
  int depth = 0;
  for (size_t k = I + 1; k < t.size(); ++k) {
    if (t[k] == "<") ++depth;
    if (t[k] == ">" && --depth == 0) return k + 1 < t.size() && t[k + 1] == "(";
    if (t[k] == ";" || t[k] == "{" || t[k] == "}" || t[k] == "&&" || t[k] == "|") return false;
  }
  return false;
}

// Whether the name at I names a test, not a thing of the program: the suite and the case
// of "TEST(Suite, Case)", the case of "TEST_F(Fixture, Case)" and "TEST_P", the prefix
// of "INSTANTIATE_TEST_SUITE_P(Prefix, Suite, ...)".
bool TestName(const std::vector<std::string>& t, size_t I) {
  if (I >= 2 && t[I - 1] == "(" && (t[I - 2] == "TEST" || t[I - 2] == "INSTANTIATE_TEST_SUITE_P")) return true;
  return I >= 4 && t[I - 1] == "," && t[I - 3] == "(" && (t[I - 4] == "TEST" || t[I - 4] == "TEST_F" || t[I - 4] == "TEST_P");
}

// Whether a file declares Name in any sense: a type, a namespace, a function, a
// variable, a member, a macro.
bool Declares(const FileFacts& F, const std::string& Name) {
  return F.Declared.count(Name) || F.Types.count(Name) || F.Functions.count(Name) || F.Variables.count(Name) ||
         F.Macros.count(Name);
}

// Every file of the tree under Root that names something it does not reach through its
// own includes, one line each: what compiling it alone would stop on, where a build that
// compiles sources in batches (the test build) lets it pass, as each sees what the files
// before it in its batch included. Judged: the tree's types, free functions, constants
// and variables, enumerators and macros, and names only another source file declares;
// Qt's classes, and Qt's functions, macros and types whose names begin with q or Q; the
// standard library's names written "std::X". SystemHeaders are the compiler's own
// include folders (the standard library's, the C library's).
std::vector<std::string> IncludeFaults(const fs::path& Root, const fs::path& QtHeaders,
                                       const std::vector<fs::path>& SystemHeaders = {}, const std::string& Predefined = {}) {
  SourceTree tree(Root, QtHeaders, SystemHeaders, Predefined);
  std::vector<fs::path> files;
  for (const char* folder : {"platform", "cardtable", "session", "games", "dialogs", "mainwindow", "widgets", "app",
                             "tools", "resources", "tests", "bench"}) {
    const fs::path dir = Root / folder;
    if (!fs::is_directory(dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      const std::string ext = e.path().extension().string();
      if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(e.path().lexically_normal());
    }
  }
  std::sort(files.begin(), files.end());
  // What each file reaches through its includes (every include counts, whatever the
  // preprocessor would leave out); read first, so that Qt's and the standard library's
  // headers that any file reaches are read too.
  std::map<std::string, std::vector<int>> closures;
  for (const fs::path& f : files) closures[f.string()] = tree.Closure(f);
  // Who declares each name, in any sense.
  std::map<std::string, std::vector<int>> declaredBy;
  for (int id = 0; id < tree.Count(); ++id) {
    const FileFacts& facts = tree.Facts(id);
    std::set<std::string> names;
    for (const auto* some : {&facts.Declared, &facts.Types, &facts.Functions, &facts.Variables, &facts.Macros})
      for (const std::string& name : *some)
        if (Declares(facts, name)) names.insert(name);
    for (const std::string& name : names) declaredBy[name].push_back(id);
  }

  // Project types by the one header that defines them; a name two headers define is
  // left out (it means different things in different places).
  std::map<std::string, std::set<std::string>> definedIn;
  for (const fs::path& f : files)
    if (f.extension() == ".h")
      for (const std::string& name : tree.Facts(f).Defined) definedIn[name].insert(f.string());

  // Every data member the tree's classes declare, by its name.
  std::map<std::string, std::set<MemberType>> members;
  for (const fs::path& f : files) ReadMembers(tree.Facts(f).Tokens, members);
  // The free functions by the headers that declare them (overloads may lie in several);
  // a name some class of the tree also declares is left out, as a call to it inside a
  // class may well be the member's. Likewise the constants, variables and enumerators
  // of namespaces, and the macros, by the headers that declare them; what each function
  // of the tree returns, by its name; and the names only source files declare at
  // namespace scope (a helper, a type or a constant of one source), by those files.
  std::map<std::string, std::set<std::string>> functionIn, variableIn, macroIn, sourceOnly;
  std::map<std::string, std::set<MemberType>> returns;
  std::set<std::string> memberNames, headerNames;
  for (const fs::path& f : files) {
    const FileFacts& facts = tree.Facts(f);
    memberNames.insert(facts.Members.begin(), facts.Members.end());
    for (const auto& [name, types] : facts.Returns) returns[name].insert(types.begin(), types.end());
    if (f.extension() == ".h") {
      for (const std::string& name : facts.Functions) functionIn[name].insert(f.string());
      for (const std::string& name : facts.Variables) variableIn[name].insert(f.string());
      for (const std::string& name : facts.Macros) macroIn[name].insert(f.string());
      for (const std::string& name : facts.Names) headerNames.insert(name);
      headerNames.insert(facts.Macros.begin(), facts.Macros.end());
    } else {
      for (const auto* names : {&facts.Defined, &facts.Functions, &facts.Variables, &facts.Macros})
        for (const std::string& name : *names) sourceOnly[name].insert(f.string());
    }
  }
  for (const std::string& name : memberNames) {
    functionIn.erase(name);
    variableIn.erase(name);
  }
  for (const auto& [name, headers] : definedIn) {
    functionIn.erase(name);
    variableIn.erase(name);
  }
  for (const auto& [name, headers] : functionIn) variableIn.erase(name);
  for (const std::string& name : headerNames) sourceOnly.erase(name);
  for (const std::string& name : memberNames) sourceOnly.erase(name);
  std::vector<std::string> faults;
  // Two sources of one library (of the program, its modules, the generators) that
  // declare the same name of their own: a batch that takes both joins them, as a
  // redefinition or, worse, as an overload a call of the other source may take. The
  // tests and the benchmarks name their own namespaces (their helpers' names are not told
  // apart here).
  auto library = [&](const std::string& File) {
    const fs::path rel = fs::relative(File, Root);
    auto part = rel.begin();
    std::string lib = part->string();
    if ((lib == "widgets" || lib == "tools" || lib == "bench") && std::next(part) != rel.end() &&
        std::next(std::next(part)) != rel.end())
      lib += "/" + std::next(part)->string();
    return lib;
  };
  for (const auto& [name, sources] : sourceOnly) {
    std::map<std::string, std::string> first;  // library, its first source declaring the name
    for (const std::string& f : sources) {
      const std::string lib = library(f);
      if (lib == "tests" || lib == "bench") continue;
      const auto [at, fresh] = first.emplace(lib, f);
      if (!fresh)
        faults.push_back(fs::relative(f, Root).string() + ": declares " + name + " of its own, as " +
                         fs::relative(at->second, Root).string() + " does: a batch of the library's sources joins them");
    }
  }
  // Qt's functions, macros and types (other than its classes, which have headers of
  // their own) whose names begin with q or Q, and the standard library's names, by the
  // headers that declare them: of the headers some file of the tree reaches, as a batch
  // can only hide what another file of it included.
  std::map<std::string, std::set<std::string>> qtNameIn, systemNameIn;
  for (int id = 0; id < tree.Count(); ++id) {
    const std::string& file = tree.Path(id);
    if (tree.InTree(file)) continue;
    const FileFacts& facts = tree.Facts(id);
    if (tree.InQt(file)) {
      // Its classes are judged by their own headers above: here its functions, macros,
      // constants and the types it names by an alias ("qint64", "qsizetype").
      for (const auto* names : {&facts.Defined, &facts.Functions, &facts.Variables, &facts.Macros})
        for (const std::string& name : *names)
          if ((name[0] == 'q' || name[0] == 'Q') && (names != &facts.Defined || !IsQtClassName(name)))
            qtNameIn[name].insert(file);
    } else {
      for (const auto* names : {&facts.Types, &facts.Functions, &facts.Variables, &facts.Macros})
        for (const std::string& name : *names) systemNameIn[name].insert(file);
    }
  }

  // The header that defines a project or Qt type; empty for one the check does not judge.
  auto definition = [&](const std::string& Type) -> std::string {
    const auto d = definedIn.find(Type);
    if (d != definedIn.end()) return d->second.size() == 1 ? *d->second.begin() : std::string();
    return IsQtClassName(Type) ? tree.QtDefinition(Type) : std::string();
  };

  // A header as a fault names it: its path in the tree, or a Qt header's file name, or a
  // system header's path in its include folder.
  auto Shown = [&](const std::string& Header) {
    const fs::path h(Header);
    if (tree.InTree(Header)) return h.lexically_relative(Root).string();
    if (!tree.InQt(Header))
      for (const fs::path& dir : SystemHeaders) {
        const std::string rel = h.lexically_relative(dir.lexically_normal()).string();
        if (!rel.empty() && rel.rfind("..", 0) != 0) return rel;
      }
    return h.filename().string();
  };
  auto ShownAll = [&](const std::set<std::string>& Headers) {
    std::string shown;
    for (const std::string& h : Headers) shown += (shown.empty() ? "" : " or ") + Shown(h);
    return shown;
  };

  const auto& keywords = Keywords();
  for (const fs::path& f : files) {
    const FileFacts& own = tree.Facts(f);
    const std::vector<std::string>& t = own.Tokens;
    const std::vector<int>& reach = closures[f.string()];
    std::set<std::string> closure;  // the paths of the files it reaches
    std::vector<char> in(tree.Count(), 0);
    for (int id : reach) {
      closure.insert(tree.Path(id));
      in[id] = 1;
    }
    const int self = tree.Id(f);
    // Whether a file the file reaches (not the file itself) declares Name in any sense;
    // TreeAndQt limits the files to the tree's and Qt's.
    auto reached = [&](const std::string& Name, bool TreeAndQt) {
      const auto d = declaredBy.find(Name);
      if (d == declaredBy.end()) return false;
      return std::any_of(d->second.begin(), d->second.end(), [&](int id) {
        return id != self && id < static_cast<int>(in.size()) && in[id] && (!TreeAndQt || !tree.InSystem(tree.Path(id)));
      });
    };
    auto reachesOneOf = [&](const std::set<std::string>& Headers) {
      return std::any_of(Headers.begin(), Headers.end(), [&](const std::string& h) { return closure.count(h) > 0; });
    };
    const std::string rel = fs::relative(f, Root).string();
    std::map<std::string, std::vector<size_t>> used;
    for (size_t i = 0; i < t.size(); ++i) {
      if (!IsIdent(t[i]) || keywords.count(t[i]) || own.Declared.count(t[i]) || own.Macros.count(t[i])) continue;
      if (TestName(t, i)) continue;
      if (i > 0 && (t[i - 1] == "." || t[i - 1] == "->")) continue;
      if (i > 1 && t[i - 1] == "::" && t[i - 2] != "orv" && t[i - 2] != "helpgen" && t[i - 2] != "test") continue;
      used[t[i]].push_back(i);
    }
    std::vector<std::pair<std::string, std::string>> wanted;  // name, the header that defines it
    for (const auto& [name, at] : used) {
      const auto d = definedIn.find(name);
      if (d != definedIn.end()) {
        if (d->second.size() == 1) wanted.emplace_back(name, *d->second.begin());
      } else if (IsQtClassName(name)) {
        const std::string header = tree.QtDefinition(name);
        if (!header.empty()) wanted.emplace_back(name, header);
      }
    }
    // The types of the members a chain goes through ("w->Member->x", "w.Member.x"): the
    // file reaches a member of each, so it needs it whole. Likewise the type a function's
    // result holds where the call's result is reached into ("CheckTimer().Enabled()",
    // "Pile(3)->Count()").
    std::map<std::string, std::string> reachedThrough;  // type, the member or the call
    for (size_t i = 1; i + 1 < t.size(); ++i) {
      // The tree's classes name their members with a capital letter; a small letter is
      // as likely a member of a class outside the tree ("p.second.x", "e->area.width").
      if (!IsIdent(t[i]) || !std::isupper(static_cast<unsigned char>(t[i][0])) || (t[i - 1] != "." && t[i - 1] != "->") ||
          (t[i + 1] != "." && t[i + 1] != "->"))
        continue;
      const auto m = members.find(t[i]);
      if (m == members.end() || m->second.size() != 1) continue;
      const MemberType& type = *m->second.begin();
      if (type.Arrow == (t[i + 1] == "->")) reachedThrough.emplace(type.Type, t[i]);
    }
    for (size_t i = 0; i + 1 < t.size(); ++i) {
      if (!IsIdent(t[i]) || !std::isupper(static_cast<unsigned char>(t[i][0])) || t[i + 1] != "(" || keywords.count(t[i]))
        continue;
      size_t close = i + 1;
      for (int depth = 0; close < t.size(); ++close) {
        depth += t[close] == "(" ? 1 : t[close] == ")" ? -1 : 0;
        if (depth == 0) break;
      }
      if (close + 1 >= t.size() || (t[close + 1] != "." && t[close + 1] != "->")) continue;
      // The one type that the functions of that name reached this way return
      // ("CheckTimer()." a reference, "CheckTimer()->" a pointer, each to a TTimer).
      const auto r = returns.find(t[i]);
      if (r == returns.end()) continue;
      std::set<std::string> types;
      for (const MemberType& type : r->second)
        if (type.Arrow == (t[close + 1] == "->")) types.insert(type.Type);
      if (types.size() == 1) reachedThrough.emplace(*types.begin(), t[i] + "()");
    }
    // The free functions it calls or names as a value, by name or qualified by the
    // project's namespaces.
    std::map<std::string, bool> called;  // the function, whether it is called (else named)
    for (const auto& [name, at] : used) {
      if (!functionIn.count(name)) continue;
      if (std::any_of(at.begin(), at.end(), [&](size_t i) { return CalledAt(t, i); }))
        called[name] = true;
      else if (std::any_of(at.begin(), at.end(), [&](size_t i) { return NamedAsValue(t, i); }))
        called[name] = false;
    }
    const std::set<std::string> usedWhole = TypesUsedWhole(t);
    for (const auto& [type, member] : reachedThrough) {
      const std::string header = definition(type);
      if (header.empty() || closure.count(header)) continue;
      faults.push_back(rel + ": uses a member of " + type + " through " + member + " but does not include its definition (" +
                       Shown(header) + ")");
    }
    for (const auto& [name, isCall] : called) {
      // Declared where the file looks: by a header that declares the function (or one of
      // its overloads), or some other way (by Qt, a member of a class it includes).
      if (reached(name, true)) continue;
      faults.push_back(rel + (isCall ? ": calls " : ": names the function ") + name +
                       " but includes no declaration of it (" + ShownAll(functionIn[name]) + ")");
    }
    for (const auto& [name, header] : wanted) {
      if (closure.count(header)) continue;
      // Declared some other way where the file looks (a member, a nested type of that
      // name): not the type meant. Before "::" only a type or a namespace of that name
      // counts ("Clock::current()" beside a member function Clock()).
      const bool qualifies = std::any_of(used[name].begin(), used[name].end(),
                                         [&](size_t i) { return i + 1 < t.size() && t[i + 1] == "::"; });
      bool declared = false, visible = false, forward = own.Forward.count(name) > 0;
      for (const std::string& c : closure) {
        if (c == f.string() || tree.InSystem(c)) continue;
        const FileFacts& facts = tree.Facts(c);
        if (qualifies) {
          declared = declared || (facts.Types.count(name) && !facts.Forward.count(name));
        } else {
          declared = declared || facts.Declared.count(name);
          visible = visible || facts.Names.count(name);
        }
        forward = forward || facts.Forward.count(name);
      }
      if (declared) continue;
      const std::string shown = Shown(header);
      if (!visible && !forward) {
        faults.push_back(rel + ": names " + name + " but includes no declaration of it (" + shown + ")");
        continue;
      }
      if (usedWhole.count(name)) {
        faults.push_back(rel + ": uses a member or a variable of " + name + " but includes only a declaration of it (" +
                         shown + ")");
        continue;
      }
      for (size_t i : used[name]) {
        const std::string& before = i > 0 ? t[i - 1] : t[i];
        const std::string next = i + 1 < t.size() ? t[i + 1] : std::string();
        if (before == "public" || before == "protected" || before == "private" || before == "new" || next == "::" ||
            next == "{" || (before == "(" && i > 1 && t[i - 2] == "sizeof")) {
          faults.push_back(rel + ": needs " + name + " whole but includes only a declaration of it (" + shown + ")");
          break;
        }
      }
    }
    // The tree's constants, variables and enumerators, its macros, Qt's functions,
    // macros and types, and the names only other source files declare.
    // A header found nowhere may declare anything: the names below are not judged.
    const bool unresolved = std::any_of(closure.begin(), closure.end(), [&](const std::string& c) {
      return tree.InTree(c) && tree.Facts(c).Unresolved;
    });
    for (const auto& [name, at] : used) {
      if (own.Types.count(name) || unresolved) continue;  // declared by the file ("friend struct X;", "class X;")
      std::string from;
      if (const auto v = variableIn.find(name); v != variableIn.end()) {
        if (!reachesOneOf(v->second) && !reached(name, false)) from = ShownAll(v->second);
      } else if (const auto m = macroIn.find(name); m != macroIn.end()) {
        if (!reachesOneOf(m->second)) from = ShownAll(m->second);
      } else if (const auto q = qtNameIn.find(name); q != qtNameIn.end() && !definedIn.count(name)) {
        if (!reachesOneOf(q->second) && !reached(name, false)) from = ShownAll(q->second);
      } else if (const auto s = sourceOnly.find(name); s != sourceOnly.end() && !s->second.count(f.string())) {
        if (!reached(name, false)) from = "only " + ShownAll(s->second) + " declares it";
      }
      if (!from.empty()) faults.push_back(rel + ": names " + name + " but includes no declaration of it (" + from + ")");
    }
    // The standard library's names: "std::X" (and "std::X::Y").
    std::set<std::string> stdNames;
    for (size_t i = 0; i + 2 < t.size(); ++i) {
      if (t[i] != "std" || t[i + 1] != "::" || !IsIdent(t[i + 2]) || (i > 0 && t[i - 1] == "::")) continue;
      stdNames.insert(t[i + 2]);
      if (i + 4 < t.size() && t[i + 3] == "::" && IsIdent(t[i + 4])) stdNames.insert(t[i + 4]);
    }
    for (const std::string& name : stdNames) {
      const auto s = systemNameIn.find(name);
      if (s == systemNameIn.end() || reachesOneOf(s->second)) continue;
      faults.push_back(rel + ": names std::" + name + " but includes no declaration of it (" + ShownAll(s->second) + ")");
    }
  }
  return faults;
}

// The compiler's own include folders, in its order (ORV_SYSTEM_HEADERS, separated by ":").
std::vector<fs::path> SystemHeaders() {
  std::vector<fs::path> dirs;
  std::stringstream list(ORV_SYSTEM_HEADERS);
  for (std::string dir; std::getline(list, dir, ':');)
    if (!dir.empty()) dirs.emplace_back(dir);
  return dirs;
}

// The compiler's predefined macros ("-dM -E" of an empty source), written at the configure.
std::string Predefined() {
  std::ifstream in(ORV_PREDEFINED_MACROS);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Includes, EverySourceReachesWhatItNames) {
  const char* root = std::getenv("ORV_INCLUDES_ROOT");  // another tree's (a planted fault's) to judge
  for (const std::string& fault : IncludeFaults(root ? root : ORV_SOURCE_DIR, ORV_QT_HEADERS, SystemHeaders(), Predefined()))
    ADD_FAILURE() << fault;
}

// A small tree with each kind of fault beside files that are right.
TEST(Includes, PlantedFaultsAreFound) {
  const fs::path root = fs::temp_directory_path() / ("orv-includes-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(root);
  fs::create_directories(root / "dialogs");
  fs::create_directories(root / "tests/dialogs");
  auto put = [&](const char* Path, const char* Text) { std::ofstream(root / Path) << Text; };
  put("dialogs/Source.h",
      "#pragma once\nnamespace orv {\nclass PictureSource {\n public:\n  virtual ~PictureSource();\n  int Count() const;\n};\n}\n");
  put("dialogs/Chooser.h",
      "#pragma once\nnamespace orv {\nclass PictureSource;\nclass Chooser {\n  const PictureSource* Pictures = nullptr;\n};\n}\n");
  // Derives from a class its includes only declare: the fault of a batch that hid it.
  put("tests/dialogs/DerivesTest.cpp",
      "#include \"dialogs/Chooser.h\"\nnamespace orv {\nclass None final : public PictureSource {};\n}\n");
  // Names a class and a Qt class it includes nothing of.
  put("tests/dialogs/NamesTest.cpp", "// PictureSource, QTimer: in a comment they name nothing\nvoid f() {\n  orv::Chooser c;\n  QTimer t;\n}\n");
  // Right: the definition included; a pointer to a declared class; its own local type.
  put("tests/dialogs/RightTest.cpp",
      "#include \"dialogs/Chooser.h\"\n#include \"dialogs/Source.h\"\n#include <QTimer>\nnamespace orv {\n"
      "class Mine : public PictureSource {};\nstruct Chooser2 { QTimer T; };\n}\n");
  // Right: a pointer to a declared class; the same name later a variable of a type of its own.
  put("dialogs/Pointer.cpp",
      "#include \"dialogs/Chooser.h\"\nnamespace orv {\nvoid Take(PictureSource* P) { (void)P; }\n"
      "struct Other { int Count() const; };\nint Read() {\n  Other P;\n  return P.Count();\n}\n}\n");
  // A member reached through a pointer, a reference and a class's own member; a variable
  // of the type: each needs the definition, where the includes give only a declaration.
  put("tests/dialogs/ArrowTest.cpp",
      "#include \"dialogs/Chooser.h\"\nnamespace orv {\nint Count(const PictureSource* P) {\n"
      "  for (const PictureSource* Q = P; Q;) return Q->Count();\n  return 0;\n}\n}\n");
  put("tests/dialogs/DotTest.cpp",
      "#include \"dialogs/Chooser.h\"\nnamespace orv {\nint Count(const PictureSource& S) { return S.Count(); }\n}\n");
  put("tests/dialogs/Holder.h",
      "#pragma once\n#include \"dialogs/Chooser.h\"\nnamespace orv {\nstruct Holder {\n  PictureSource* P = nullptr;\n"
      "  int Count() const { return P->Count(); }\n};\n}\n");
  // The program's own files are judged as the tests' are.
  put("dialogs/Timed.cpp", "#include \"dialogs/Chooser.h\"\nvoid g() {\n  QTimer t;\n}\n");
  put("tests/dialogs/KeepsTest.cpp", "#include \"dialogs/Chooser.h\"\nnamespace orv {\nstruct Keeps { PictureSource Kept; };\n}\n");
  // A member reached through a member of another class: the file never names the type
  // (the fault of a batch that hid "form->Shuffle_CB->setEditText(...)"), right where it
  // includes the definitions; a member whose name stands for two types is not judged.
  // A reference to a pointer is reached as the pointer ("TDeck*& Stock = SinglePiles[1];",
  // the fault of a batch that hid "w.Stock->Click()").
  put("dialogs/Panel.h",
      "#pragma once\n#include \"dialogs/Chooser.h\"\nclass QTimer;\nnamespace orv {\nstruct Panel {\n"
      "  QTimer* Ticks = nullptr;\n  PictureSource* Source = nullptr;\n  PictureSource*& Held = Source;\n  Chooser* Either;\n};\n"
      "struct Other2 {\n  PictureSource* Either;\n};\n}\n");
  put("tests/dialogs/ChainTest.cpp",
      "#include \"dialogs/Panel.h\"\nnamespace orv {\nint Count(Panel* P) {\n  P->Ticks->stop();\n"
      "  (void)P->Either->Pictures;\n  return P->Source->Count();\n}\n}\n");
  put("tests/dialogs/ReferenceTest.cpp",
      "#include \"dialogs/Panel.h\"\nnamespace orv {\nint Count(Panel& P) { return P.Held->Count(); }\n}\n");
  put("tests/dialogs/ChainRightTest.cpp",
      "#include \"dialogs/Panel.h\"\n#include \"dialogs/Source.h\"\n#include <QTimer>\nnamespace orv {\n"
      "int Count(Panel* P) {\n  P->Ticks->stop();\n  return P->Source->Count();\n}\n}\n");
  // A free function called, reached only through another file of its batch: by name or
  // qualified by the project's namespace. Not judged: a name a class of the tree also
  // declares (Panel::Either, though the file reaches no Panel), one qualified by another
  // namespace, a member's call, a function of the file's own, a call the includes reach
  // through either header of an overload. One only a source file declares (Read) is a
  // fault of its own kind (below), as is a member of the QString a call returns.
  put("dialogs/Tally.h",
      "#pragma once\n#include \"dialogs/Source.h\"\n#include <QString>\nnamespace orv {\n"
      "int Tally(const PictureSource& S);\ninline int Either(int N) { return N; }\nQString Caption();\n}\n");
  put("dialogs/Tally2.h", "#pragma once\nnamespace orv {\nint Tally(int N);\n}\n");
  put("tests/dialogs/CallsTest.cpp",
      "#include \"dialogs/Source.h\"\nnamespace orv {\nint Run(const PictureSource& S) {\n"
      "  const int n = Tally(S) + Either(2) + other::Tally(1) + S.Count() + Read();\n"
      "  return n + orv::Caption().size();\n}\n}\n");
  put("tests/dialogs/CallsRightTest.cpp",
      "#include \"dialogs/Tally2.h\"\nnamespace orv {\nstatic int Caption(int N) { return N; }\n"
      "int Run() { return Tally(1) + Caption(2); }\n}\n");
  // A free function named as a value, not called (a rule assigned, passed, compared,
  // taken with "&"), reached only through another file of its batch. Not judged: a
  // member of that name, one qualified by another namespace, a name the file declares
  // itself, a template's argument.
  put("dialogs/Rules.h", "#pragma once\nnamespace orv {\nbool RuleUp(int A, int B);\nbool RuleDown(int A, int B);\n}\n");
  put("tests/dialogs/AssignsTest.cpp",
      "namespace orv {\nstruct Pile {\n  bool (*Rule)(int, int) = nullptr;\n};\nvoid Set(Pile& P) { P.Rule = RuleUp; }\n}\n");
  put("tests/dialogs/PassesTest.cpp", "namespace orv {\nvoid Run() { Keep(1, orv::RuleUp); }\n}\n");
  put("tests/dialogs/ComparesTest.cpp",
      "namespace orv {\nbool Is(bool (*R)(int, int)) { return R == RuleUp || RuleDown != R; }\n}\n");
  put("tests/dialogs/AddressTest.cpp", "namespace orv {\nauto* Taken = &RuleUp;\n}\n");
  put("tests/dialogs/ValuesRightTest.cpp",
      "#include \"dialogs/Rules.h\"\nnamespace orv {\nstruct Pile {\n  bool (*Rule)(int, int) = nullptr;\n};\n"
      "bool Is(Pile& P) {\n  P.Rule = RuleUp;\n  Keep(1, orv::RuleDown);\n  return P.Rule == &RuleUp;\n}\n}\n");
  put("tests/dialogs/NotValuesTest.cpp",
      "namespace orv {\nstruct Rules {\n  int Other = 0;\n};\nint Read(Rules& P) {\n  int RuleDown = P.Other;\n"
      "  Keep(other::RuleUp, Take<RuleUp>());\n  return RuleDown;\n}\n}\n");
  // A constant, an enumerator of the namespace and a macro of a header, reached only
  // through another file of the batch; right where the header is included, or where the
  // enumerator's enum is scoped and named ("Edge::Top" is judged as the type Edge).
  put("dialogs/Limits.h",
      "#pragma once\n#define ORV_PICTURES_CHECKED 1\nnamespace orv {\ninline constexpr int MaxPictures = 64;\n"
      "enum Sides { Left, Right };\nenum class Edge { Top, Bottom };\n}\n");
  put("dialogs/LimitsRight.cpp",
      "#include \"dialogs/Limits.h\"\nnamespace orv {\nint Limit(Edge E) { return E == Edge::Top ? MaxPictures + Left : ORV_PICTURES_CHECKED; }\n}\n");
  put("tests/dialogs/ConstantsTest.cpp",
      "namespace orv {\nint Limit() { return MaxPictures + Left + ORV_PICTURES_CHECKED; }\n}\n");
  // A member of what a function returns ("c.First().Count()"), where the includes give
  // only a declaration of the type; the function's own declaration is reached.
  put("dialogs/Album.h",
      "#pragma once\nnamespace orv {\nclass PictureSource;\nclass Album {\n public:\n  const PictureSource& First() const;\n};\n}\n");
  put("tests/dialogs/ResultTest.cpp",
      "#include \"dialogs/Album.h\"\nnamespace orv {\nint Count(const Album& A) { return A.First().Count(); }\n}\n");
  put("tests/dialogs/ResultRightTest.cpp",
      "#include \"dialogs/Album.h\"\n#include \"dialogs/Source.h\"\nnamespace orv {\n"
      "int Count(const Album& A) { return A.First().Count(); }\n}\n");
  // A type before "::" whose name is also a member function's that the file reaches
  // ("Clock::Now()" beside Session::Clock()).
  put("dialogs/Clocks.h", "#pragma once\nnamespace orv {\nclass Clock {\n public:\n  static int Now();\n};\n}\n");
  put("dialogs/Session.h", "#pragma once\nnamespace orv {\nclass Session {\n public:\n  int Clock() const;\n};\n}\n");
  put("tests/dialogs/QualifiedTest.cpp", "#include \"dialogs/Session.h\"\nnamespace orv {\nint Now() { return Clock::Now(); }\n}\n");
  // Qt's function and the standard library's class, each reached only through another
  // file of the batch; right where their headers are included.
  put("dialogs/Wave.cpp",
      "#include <QtEndian>\n#include <deque>\nint Sample(const unsigned char* P) { return qFromLittleEndian<int>(P); }\n"
      "std::deque<int> Kept;\n");
  put("tests/dialogs/EndianTest.cpp",
      "#include <vector>\nint Sample(const unsigned char* P) { return qFromLittleEndian<int>(P); }\nstd::deque<int> Kept;\n");
  // A helper only another source file declares (its batch's); a function template
  // called with its arguments ("Make<Item>(1)").
  put("tests/dialogs/Twice.cpp", "namespace orv {\nint Twice(int N) { return 2 * N; }\n}\n");
  put("tests/dialogs/TwiceTest.cpp", "namespace orv {\nint Run() { return Twice(2); }\n}\n");
  put("dialogs/Make.h", "#pragma once\nnamespace orv {\ntemplate <class T>\nT* Make(int N);\n}\n");
  put("tests/dialogs/MakeTest.cpp", "namespace orv {\nstruct Item {};\nItem* Run() { return Make<Item>(1); }\n}\n");
  // Two sources of one library with a name of their own each: a batch joins them. The
  // tests' sources are not judged so (they name their own namespaces).
  put("dialogs/TipA.cpp", "namespace orv {\nnamespace {\nconst char* const Tip = \"a\";\n}\nconst char* TipOfA() { return Tip; }\n}\n");
  put("dialogs/TipB.cpp", "namespace orv {\nnamespace {\nconst char* const Tip = \"b\";\n}\nconst char* TipOfB() { return Tip; }\n}\n");
  put("tests/dialogs/TipATest.cpp", "namespace orv::test::a {\nconst char* const Tip = \"a\";\n}\n");
  put("tests/dialogs/TipBTest.cpp", "namespace orv::test::b {\nconst char* const Tip = \"b\";\n}\n");
  // A macro of a header outside the tree, defined under its own #ifndef, named where the
  // tree has an enumerator of that name (X11's None beside the tree's): the macro is
  // what the file names, and it reaches it.
  const fs::path system = fs::temp_directory_path() / ("orv-system-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::create_directories(system / "xlike");
  std::ofstream(system / "xlike/X.h") << "#ifndef XLIKE_X_H\n#define XLIKE_X_H\n#ifndef None\n#define None 0L\n#endif\n#endif\n";
  put("dialogs/Empty.h", "#pragma once\nnamespace orv {\nenum Shown { None, Some };\n}\n");
  put("tests/dialogs/MacroOutsideTest.cpp", "#include <xlike/X.h>\nlong Atom() { return None; }\n");
  std::vector<fs::path> systemHeaders = SystemHeaders();
  systemHeaders.push_back(system);
  const std::vector<std::string> faults = IncludeFaults(root, ORV_QT_HEADERS, systemHeaders, Predefined());
  fs::remove_all(root);
  fs::remove_all(system);
  const std::set<std::string> found(faults.begin(), faults.end());
  const std::set<std::string> expected = {
      "tests/dialogs/DerivesTest.cpp: needs PictureSource whole but includes only a declaration of it (dialogs/Source.h)",
      "tests/dialogs/NamesTest.cpp: names Chooser but includes no declaration of it (dialogs/Chooser.h)",
      "tests/dialogs/NamesTest.cpp: names QTimer but includes no declaration of it (qtimer.h)",
      "tests/dialogs/ArrowTest.cpp: uses a member or a variable of PictureSource but includes only a declaration of it (dialogs/Source.h)",
      "tests/dialogs/DotTest.cpp: uses a member or a variable of PictureSource but includes only a declaration of it (dialogs/Source.h)",
      "tests/dialogs/Holder.h: uses a member or a variable of PictureSource but includes only a declaration of it (dialogs/Source.h)",
      "tests/dialogs/KeepsTest.cpp: uses a member or a variable of PictureSource but includes only a declaration of it (dialogs/Source.h)",
      "tests/dialogs/ChainTest.cpp: uses a member of QTimer through Ticks but does not include its definition (qtimer.h)",
      "tests/dialogs/ChainTest.cpp: uses a member of PictureSource through Source but does not include its definition (dialogs/Source.h)",
      "tests/dialogs/ReferenceTest.cpp: uses a member of PictureSource through Held but does not include its definition (dialogs/Source.h)",
      "tests/dialogs/CallsTest.cpp: calls Tally but includes no declaration of it (dialogs/Tally.h or dialogs/Tally2.h)",
      "tests/dialogs/CallsTest.cpp: calls Caption but includes no declaration of it (dialogs/Tally.h)",
      "tests/dialogs/AssignsTest.cpp: names the function RuleUp but includes no declaration of it (dialogs/Rules.h)",
      "tests/dialogs/PassesTest.cpp: names the function RuleUp but includes no declaration of it (dialogs/Rules.h)",
      "tests/dialogs/ComparesTest.cpp: names the function RuleUp but includes no declaration of it (dialogs/Rules.h)",
      "tests/dialogs/ComparesTest.cpp: names the function RuleDown but includes no declaration of it (dialogs/Rules.h)",
      "tests/dialogs/AddressTest.cpp: names the function RuleUp but includes no declaration of it (dialogs/Rules.h)",
      "dialogs/Timed.cpp: names QTimer but includes no declaration of it (qtimer.h)",
      "tests/dialogs/ConstantsTest.cpp: names MaxPictures but includes no declaration of it (dialogs/Limits.h)",
      "tests/dialogs/ConstantsTest.cpp: names Left but includes no declaration of it (dialogs/Limits.h)",
      "tests/dialogs/ConstantsTest.cpp: names ORV_PICTURES_CHECKED but includes no declaration of it (dialogs/Limits.h)",
      "tests/dialogs/ResultTest.cpp: uses a member of PictureSource through First() but does not include its definition (dialogs/Source.h)",
      "tests/dialogs/QualifiedTest.cpp: names Clock but includes no declaration of it (dialogs/Clocks.h)",
      "tests/dialogs/EndianTest.cpp: names qFromLittleEndian but includes no declaration of it (qendian.h)",
      "tests/dialogs/EndianTest.cpp: names std::deque but includes no declaration of it (deque)",
      "tests/dialogs/TwiceTest.cpp: names Twice but includes no declaration of it (only tests/dialogs/Twice.cpp declares it)",
      "tests/dialogs/MakeTest.cpp: calls Make but includes no declaration of it (dialogs/Make.h)",
      "tests/dialogs/CallsTest.cpp: names Read but includes no declaration of it (only dialogs/Pointer.cpp or tests/dialogs/NotValuesTest.cpp declares it)",
      "tests/dialogs/CallsTest.cpp: uses a member of QString through Caption() but does not include its definition (qstring.h)",
      "tests/dialogs/NotValuesTest.cpp: names Take but includes no declaration of it (only dialogs/Pointer.cpp declares it)",
      "dialogs/TipB.cpp: declares Tip of its own, as dialogs/TipA.cpp does: a batch of the library's sources joins them"};
  EXPECT_EQ(found, expected);
}

}  // namespace
