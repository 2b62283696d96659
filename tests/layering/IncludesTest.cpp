// The test programs' and the benchmarks' sources reach through their own includes what
// they name. The test build compiles a test program's sources in batches, one
// translation unit each, where a file sees all that the files before it included; a
// build that compiles each file alone (scripts/test-sanitize.sh, a build without
// CMAKE_UNITY_BUILD, and the benchmarks in the default build) then trips on a missing
// include. The program's own sources need no such check: every build, the test build
// among them, compiles them one by one as the default build does. This check reads the
// tree instead of compiling it (compiling each batched source alone,
// layering/CompilesAlone.cmake, costs more than the whole test build on a cold compiler
// cache, and is a test only where asked for): for every project type (a class, struct,
// union, enum or alias defined at namespace scope in exactly one header) and every Qt
// class a test's or a benchmark's .cpp or .h names, the file must reach through its own
// includes a declaration of it, and the definition where it needs the type whole (a
// base class, "T::", "T{", "new T", "sizeof(T)", a member reached through a variable of
// it, a variable of the type itself). A member reached through a data member a class of
// the tree declares ("form->Shuffle_CB->setEditText(...)", the member a QComboBox*)
// needs that member's type whole too, though the file never names it: where one type
// stands for the member's name in every class of the tree that declares it, and the
// name begins with a capital letter, as the tree's classes name their members. A free
// function a header of the tree declares at namespace scope, called by its name or as
// "orv::F(", or named as a value (a rule assigned, passed, compared or taken with "&":
// "Rule = F;", "g(x, F)", "== F", "&F"), must be declared by a header the file reaches
// (one of them, for an overload several headers declare); a name some class of the tree
// also declares is not judged (a call in a class may be the member's), nor one the file
// reaches a declaration of in another sense (Qt's, a member's). The standard library's
// headers are not read: an unqualified call of one of its functions whose name a header
// of the tree also gave a free function would be taken for the tree's (no free function
// of the tree shares a name with the standard library's today). What the check cannot
// see: variables, a function called through a pointer or a template's arguments
// ("F<T>(", "g<F>()"), names a macro makes, a type's name that is also a member's,
// includes the preprocessor leaves out (every include counts), a member reached through
// an expression ("f()->x") or through a member whose name stands for several types, and
// the standard library's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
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
  std::string Name;
};

// The tokens of a file without comments, literals and preprocessor lines, and its
// includes.
void Scan(const std::string& Text, std::vector<std::string>& Tokens, std::vector<Include>& Includes) {
  const size_t n = Text.size();
  bool lineStart = true;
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
      size_t p = 1;
      while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
      if (line.compare(p, 7, "include") == 0) {
        const size_t open = line.find_first_of("<\"", p + 7);
        if (open != std::string::npos) {
          const size_t close = line.find(line[open] == '<' ? '>' : '"', open + 1);
          if (close != std::string::npos) Includes.push_back({line[open] == '<', line.substr(open + 1, close - open - 1)});
        }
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

struct FileFacts {
  std::vector<fs::path> Includes;     // those found in the tree or among Qt's headers
  std::vector<std::string> Tokens;
  std::set<std::string> Defined;      // types defined at namespace scope
  std::set<std::string> Declared;     // every name the file declares (types, members, enumerators...)
  std::set<std::string> Forward;      // forward declarations: "class X;"
  std::set<std::string> Names;        // every identifier outside a forward declaration
  std::set<std::string> Functions;    // functions declared at namespace scope ("int Count(...);")
  std::set<std::string> Members;      // names declared in a class: data members, member functions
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

void ReadDeclarations(FileFacts& F) {
  const std::vector<std::string>& t = F.Tokens;
  const auto& keywords = Keywords();
  std::vector<char> scopes;  // 'n' namespace, 'c' class, 'e' enum, 'b' other
  std::vector<std::string> statement;
  auto atNamespaceScope = [&] { return std::all_of(scopes.begin(), scopes.end(), [](char s) { return s == 'n'; }); };
  std::set<size_t> forwardAt;
  std::vector<char> scopeAt(t.size(), 'n');  // the scope each token stands in
  for (size_t i = 0; i + 2 < t.size(); ++i)
    if ((t[i] == "class" || t[i] == "struct" || t[i] == "union") && IsIdent(t[i + 1]) && t[i + 2] == ";" &&
        !keywords.count(t[i + 1])) {
      F.Forward.insert(t[i + 1]);
      forwardAt.insert(i + 1);
    }
  for (size_t i = 0; i < t.size(); ++i) {
    const std::string& tok = t[i];
    if (!scopes.empty()) scopeAt[i] = scopes.back();
    if (tok == "{") {
      char kind = 'b';
      if ((!statement.empty() && statement.front() == "namespace") ||
          (statement.size() >= 2 && statement[0] == "extern" && statement[1] == "\"\"")) {
        kind = 'n';
      } else {
        for (const char* kw : {"class", "struct", "union", "enum"}) {
          const auto at = std::find(statement.begin(), statement.end(), kw);
          if (at == statement.end() || std::find(statement.begin(), at, "(") != at || std::find(statement.begin(), at, "=") != at)
            continue;
          std::string name;
          for (auto it = at + 1; it != statement.end() && *it != ":" && *it != "<"; ++it)
            if (IsIdent(*it) && !keywords.count(*it) && !IsMacroName(*it)) name = *it;
          if (!name.empty()) {
            F.Declared.insert(name);
            if (atNamespaceScope()) F.Defined.insert(name);
          }
          kind = std::string(kw) == "enum" ? 'e' : 'c';
          break;
        }
      }
      scopes.push_back(kind);
      statement.clear();
    } else if (tok == "}") {
      if (!scopes.empty()) scopes.pop_back();
      statement.clear();
    } else if (tok == ";") {
      // An alias: "using X = ...;" (after an access label or a macro) or a typedef.
      const auto u = std::find(statement.begin(), statement.end(), "using");
      if (u != statement.end() && u + 2 < statement.end() && *(u + 2) == "=" && IsIdent(*(u + 1))) {
        F.Declared.insert(*(u + 1));
        if (atNamespaceScope()) F.Defined.insert(*(u + 1));
      } else if (!statement.empty() && statement.front() == "typedef" &&
                 std::find(statement.begin(), statement.end(), "(") == statement.end() && IsIdent(statement.back())) {
        F.Declared.insert(statement.back());
        if (atNamespaceScope()) F.Defined.insert(statement.back());
      }
      statement.clear();
    } else {
      if (tok == "(" && atNamespaceScope() && IsFunctionName(statement)) F.Functions.insert(statement.back());
      statement.push_back(tok);
      // An enumerator.
      if (!scopes.empty() && scopes.back() == 'e' && IsIdent(tok) && i > 0 && (t[i - 1] == "{" || t[i - 1] == ","))
        F.Declared.insert(tok);
    }
  }
  // A declarator: a name after its type ("TSuit Suit()", "int a, b = 2") before what
  // follows a declared name. An "&" where an operand begins ("= &F;", "g(&F)") takes an
  // address and declares nothing.
  static const std::set<std::string> after = {"(", ";", "=", "{", "[", ",", ")", ":"};
  static const std::set<std::string> operandStarts = {"=", "(", ",", "return", "{", "?", ":", "|", "!"};
  for (size_t i = 1; i + 1 < t.size(); ++i) {
    if (!IsIdent(t[i]) || keywords.count(t[i])) continue;
    const std::string& p = t[i - 1];
    const bool addressOf = p == "&" && i >= 2 && operandStarts.count(t[i - 2]);
    const bool typeBefore = (IsIdent(p) && (!keywords.count(p) || Specifiers().count(p))) || p == ">" || p == "*" ||
                            (p == "&" && !addressOf) || p == "&&" || p == "~";
    if ((typeBefore && after.count(t[i + 1])) || (p == "," && t[i + 1] == "=")) {
      F.Declared.insert(t[i]);
      if (scopeAt[i] == 'c') F.Members.insert(t[i]);
    }
  }
  for (size_t i = 0; i < t.size(); ++i)
    if (IsIdent(t[i]) && !forwardAt.count(i)) F.Names.insert(t[i]);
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
// Shuffle_CB = nullptr;", "std::unique_ptr<TDeck> Deck;", "QTimer Timer{};". Static
// members (reached by "::"), functions and references to nothing are left out.
struct MemberType {
  std::string Type;
  bool Arrow;
  bool operator<(const MemberType& O) const { return std::tie(Type, Arrow) < std::tie(O.Type, O.Arrow); }
};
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
    bool reference = false;
    for (; i < d.size() && (d[i] == "const" || d[i] == "*" || d[i] == "&" || d[i] == "&&"); ++i) {
      if (d[i] == "*") arrow = true;
      if (d[i] == "&" || d[i] == "&&") reference = true;
    }
    // The declared name last: "Type Name", nothing between (a template's arguments, an
    // array of pointers and the like are not followed).
    if (i + 1 != d.size() || !IsIdent(d[i]) || keywords.count(d[i])) return;
    if (arrow && reference) return;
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

class SourceTree {
 public:
  SourceTree(fs::path Root, fs::path QtHeaders) : root_(std::move(Root)), qt_(std::move(QtHeaders)) {
    if (fs::is_directory(qt_))
      for (const auto& e : fs::directory_iterator(qt_))
        if (e.is_directory() && e.path().filename().string().rfind("Qt", 0) == 0) qtModules_.push_back(e.path());
  }

  const FileFacts& Facts(const fs::path& File) {
    auto& slot = facts_[File.string()];
    if (slot) return *slot;
    slot = std::make_unique<FileFacts>();
    std::ifstream in(File, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::vector<Include> includes;
    Scan(buffer.str(), slot->Tokens, includes);
    const bool inQt = File.string().rfind(qt_.string(), 0) == 0;
    for (const Include& inc : includes) {
      std::vector<fs::path> where;
      if (!inc.Angled) where.push_back(File.parent_path());
      if (!inQt)
        for (const char* dir : {"", "tests", "resources", "tools/helpgen"}) where.push_back(root_ / dir);
      where.push_back(qt_);
      where.insert(where.end(), qtModules_.begin(), qtModules_.end());
      for (const fs::path& dir : where) {
        const fs::path candidate = (dir / inc.Name).lexically_normal();
        if (fs::is_regular_file(candidate)) {
          slot->Includes.push_back(candidate);
          break;
        }
      }
    }
    ReadDeclarations(*slot);
    return *slot;
  }

  std::set<std::string> Closure(const fs::path& File) {
    std::set<std::string> seen;
    std::vector<fs::path> open = {File};
    while (!open.empty()) {
      const fs::path p = open.back();
      open.pop_back();
      if (!seen.insert(p.string()).second) continue;
      for (const fs::path& inc : Facts(p).Includes) open.push_back(inc);
    }
    return seen;
  }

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
  fs::path root_, qt_;
  std::vector<fs::path> qtModules_;
  std::map<std::string, std::unique_ptr<FileFacts>> facts_;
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

// Every test's or benchmark's file under Root that names a type it does not reach, one
// line each (the program's files tell the types they define).
std::vector<std::string> IncludeFaults(const fs::path& Root, const fs::path& QtHeaders) {
  SourceTree tree(Root, QtHeaders);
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
  // class may well be the member's.
  std::map<std::string, std::set<std::string>> functionIn;
  std::set<std::string> memberNames;
  for (const fs::path& f : files) {
    const FileFacts& facts = tree.Facts(f);
    memberNames.insert(facts.Members.begin(), facts.Members.end());
    if (f.extension() == ".h")
      for (const std::string& name : facts.Functions) functionIn[name].insert(f.string());
  }
  for (const std::string& name : memberNames) functionIn.erase(name);
  for (const auto& [name, headers] : definedIn) functionIn.erase(name);
  // The header that defines a project or Qt type; empty for one the check does not judge.
  auto definition = [&](const std::string& Type) -> std::string {
    const auto d = definedIn.find(Type);
    if (d != definedIn.end()) return d->second.size() == 1 ? *d->second.begin() : std::string();
    return IsQtClassName(Type) ? tree.QtDefinition(Type) : std::string();
  };

  // A header as a fault names it: its path in the tree, or a Qt header's file name.
  auto Shown = [&](const std::string& Header) {
    const fs::path h(Header);
    return h.lexically_relative(Root).string().rfind("..", 0) == 0 ? h.filename().string() : h.lexically_relative(Root).string();
  };

  std::vector<std::string> faults;
  const auto& keywords = Keywords();
  for (const fs::path& f : files) {
    const std::string folder = fs::relative(f, Root).begin()->string();
    if (folder != "tests" && folder != "bench") continue;  // compiled alone by every build
    const FileFacts& own = tree.Facts(f);
    const std::vector<std::string>& t = own.Tokens;
    std::map<std::string, std::vector<size_t>> used;
    for (size_t i = 0; i < t.size(); ++i) {
      if (!IsIdent(t[i]) || keywords.count(t[i]) || own.Declared.count(t[i])) continue;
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
    // file reaches a member of each, so it needs it whole.
    std::map<std::string, std::string> reachedThrough;  // type, the member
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
    // The free functions it calls or names as a value, by name or qualified by the
    // project's namespaces.
    std::map<std::string, bool> called;  // the function, whether it is called (else named)
    for (const auto& [name, at] : used) {
      if (!functionIn.count(name)) continue;
      if (std::any_of(at.begin(), at.end(), [&](size_t i) { return i + 1 < t.size() && t[i + 1] == "("; }))
        called[name] = true;
      else if (std::any_of(at.begin(), at.end(), [&](size_t i) { return NamedAsValue(t, i); }))
        called[name] = false;
    }
    if (wanted.empty() && reachedThrough.empty() && called.empty()) continue;
    const std::set<std::string> closure = tree.Closure(f);
    const std::set<std::string> usedWhole = TypesUsedWhole(t);
    const std::string rel = fs::relative(f, Root).string();
    for (const auto& [type, member] : reachedThrough) {
      const std::string header = definition(type);
      if (header.empty() || closure.count(header)) continue;
      const std::string shown = Shown(header);
      faults.push_back(rel + ": uses a member of " + type + " through " + member + " but does not include its definition (" +
                       shown + ")");
    }
    for (const auto& [name, isCall] : called) {
      // Declared where the file looks: by a header that declares the function (or one of
      // its overloads), or some other way (by Qt, a member of a class it includes).
      if (std::any_of(closure.begin(), closure.end(), [&](const std::string& c) {
            return c != f.string() && tree.Facts(c).Declared.count(name) > 0;
          }))
        continue;
      std::string shown;
      for (const std::string& h : functionIn[name]) shown += (shown.empty() ? "" : " or ") + Shown(h);
      faults.push_back(rel + (isCall ? ": calls " : ": names the function ") + name +
                       " but includes no declaration of it (" + shown + ")");
    }
    for (const auto& [name, header] : wanted) {
      if (closure.count(header)) continue;
      // Declared some other way where the file looks (a member, a nested type of that
      // name): not the type meant.
      bool declared = false, visible = false, forward = own.Forward.count(name) > 0;
      for (const std::string& c : closure) {
        if (c == f.string()) continue;
        const FileFacts& facts = tree.Facts(c);
        declared = declared || facts.Declared.count(name);
        visible = visible || facts.Names.count(name);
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
  }
  return faults;
}

TEST(Includes, EverySourceReachesWhatItNames) {
  for (const std::string& fault : IncludeFaults(ORV_SOURCE_DIR, ORV_QT_HEADERS)) ADD_FAILURE() << fault;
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
  // The program's own files are the compile's to judge, not this check's.
  put("dialogs/Unjudged.cpp", "#include \"dialogs/Chooser.h\"\nvoid g() {\n  QTimer t;\n}\n");
  put("tests/dialogs/KeepsTest.cpp", "#include \"dialogs/Chooser.h\"\nnamespace orv {\nstruct Keeps { PictureSource Kept; };\n}\n");
  // A member reached through a member of another class: the file never names the type
  // (the fault of a batch that hid "form->Shuffle_CB->setEditText(...)"), right where it
  // includes the definitions; a member whose name stands for two types is not judged.
  put("dialogs/Panel.h",
      "#pragma once\n#include \"dialogs/Chooser.h\"\nclass QTimer;\nnamespace orv {\nstruct Panel {\n"
      "  QTimer* Ticks = nullptr;\n  PictureSource* Source = nullptr;\n  Chooser* Either;\n};\n"
      "struct Other2 {\n  PictureSource* Either;\n};\n}\n");
  put("tests/dialogs/ChainTest.cpp",
      "#include \"dialogs/Panel.h\"\nnamespace orv {\nint Count(Panel* P) {\n  P->Ticks->stop();\n"
      "  (void)P->Either->Pictures;\n  return P->Source->Count();\n}\n}\n");
  put("tests/dialogs/ChainRightTest.cpp",
      "#include \"dialogs/Panel.h\"\n#include \"dialogs/Source.h\"\n#include <QTimer>\nnamespace orv {\n"
      "int Count(Panel* P) {\n  P->Ticks->stop();\n  return P->Source->Count();\n}\n}\n");
  // A free function called, reached only through another file of its batch: by name or
  // qualified by the project's namespace. Not judged: a name a class of the tree also
  // declares (Panel::Either, though the file reaches no Panel), one qualified by another
  // namespace, a member's call, a function of the file's own, one a source file (not a
  // header) declares, a call the includes reach through either header of an overload.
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
  const std::vector<std::string> faults = IncludeFaults(root, ORV_QT_HEADERS);
  fs::remove_all(root);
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
      "tests/dialogs/CallsTest.cpp: calls Tally but includes no declaration of it (dialogs/Tally.h or dialogs/Tally2.h)",
      "tests/dialogs/CallsTest.cpp: calls Caption but includes no declaration of it (dialogs/Tally.h)",
      "tests/dialogs/AssignsTest.cpp: names the function RuleUp but includes no declaration of it (dialogs/Rules.h)",
      "tests/dialogs/PassesTest.cpp: names the function RuleUp but includes no declaration of it (dialogs/Rules.h)",
      "tests/dialogs/ComparesTest.cpp: names the function RuleUp but includes no declaration of it (dialogs/Rules.h)",
      "tests/dialogs/ComparesTest.cpp: names the function RuleDown but includes no declaration of it (dialogs/Rules.h)",
      "tests/dialogs/AddressTest.cpp: names the function RuleUp but includes no declaration of it (dialogs/Rules.h)"};
  EXPECT_EQ(found, expected);
}

}  // namespace
