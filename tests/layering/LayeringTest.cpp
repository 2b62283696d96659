// The folders are layers: an include points only down. A source that reaches up (the
// session including a dialog, a dialog the main window) would tie the headless session
// to the widgets again, so every quoted include of the tree is checked here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Which folders each folder may include from (itself included).
const std::map<std::string, std::set<std::string>>& AllowedIncludes() {
  static const std::map<std::string, std::set<std::string>> allowed = {
      {"platform", {"platform"}},
      {"resources", {"platform", "resources"}},
      {"widgets", {"platform", "widgets"}},
      {"cardtable", {"platform", "cardtable"}},
      {"session", {"platform", "cardtable", "session"}},
      {"games", {"platform", "cardtable", "session", "games"}},
      {"dialogs", {"platform", "cardtable", "session", "games", "widgets", "dialogs"}},
      {"mainwindow", {"platform", "cardtable", "session", "games", "widgets", "dialogs", "mainwindow"}},
      {"app", {"platform", "cardtable", "session", "games", "widgets", "dialogs", "mainwindow", "app"}},
  };
  return allowed;
}

struct Violation {
  std::string File;
  int Line;
  std::string Target;
};

// Calls Visit(line, first capture of Include) for each line of File that Include finds.
template <typename F>
void ForEachInclude(const fs::path& File, const std::regex& Include, F&& Visit) {
  std::ifstream in(File);
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    std::smatch m;
    if (std::regex_search(text, m, Include)) Visit(line, m[1].str());
  }
}

// Every quoted include of a source under Root whose first path component is a layer
// the including folder may not reach.
std::vector<Violation> UpwardIncludes(const fs::path& Root) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([A-Za-z_]+)/[^"]*")re");
  std::vector<Violation> found;
  const auto& allowed = AllowedIncludes();
  for (const auto& [folder, layers] : allowed) {
    const auto& may = layers;  // the lambda below takes it: clang 14 captures no structured binding
    const fs::path dir = Root / folder;
    if (!fs::exists(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (!entry.is_regular_file()) continue;
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h" && ext != ".inc") continue;
      ForEachInclude(entry.path(), include, [&](int Line, const std::string& Target) {
        if (allowed.count(Target) && !may.count(Target))
          found.push_back({fs::relative(entry.path(), Root).string(), Line, Target});
      });
    }
  }
  return found;
}

TEST(Layering, EveryIncludeOfTheTreePointsDown) {
  const std::vector<Violation> found = UpwardIncludes(ORV_SOURCE_DIR);
  for (const Violation& v : found) ADD_FAILURE() << v.File << ":" << v.Line << " includes from " << v.Target << "/";
  EXPECT_TRUE(found.empty());
}

TEST(Layering, APlantedUpwardIncludeIsFound) {
  const fs::path root = fs::temp_directory_path() / ("orv-layering-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(root);
  fs::create_directories(root / "session");
  fs::create_directories(root / "dialogs");
  fs::create_directories(root / "widgets/themed");
  std::ofstream(root / "session/Planted.cpp") << "#include \"session/GameSession.h\"\n#include \"dialogs/WonDlg.h\"\n";
  std::ofstream(root / "dialogs/Fine.cpp") << "#include \"session/GameSession.h\"\n  #  include \"widgets/themed/X.h\"\n";
  std::ofstream(root / "widgets/themed/Up.h") << "#include <QWidget>\n#include \"cardtable/TCard.h\"\n";
  const std::vector<Violation> found = UpwardIncludes(root);
  fs::remove_all(root);
  ASSERT_EQ(found.size(), 2u);
  std::set<std::string> where;
  for (const Violation& v : found) where.insert(v.File + ":" + std::to_string(v.Line) + ":" + v.Target);
  EXPECT_TRUE(where.count("session/Planted.cpp:2:dialogs"));
  EXPECT_TRUE(where.count("widgets/themed/Up.h:2:cardtable"));
}

// The help generator's parts, lowest first: each may include only parts below it, so
// that reading a page's facts never reaches back into the trials' own needs.
std::vector<Violation> HelpgenUpwardIncludes(const fs::path& Dir) {
  static const std::map<std::string, int> rank = {{"Piles", 0}, {"HelpTexts", 0}, {"RuleTrials", 1}, {"Claims", 2},
                                                  {"GameFacts", 3}, {"HelpPages", 4}, {"Sweeps", 4}, {"main", 5}};
  static const std::regex include(R"re(^\s*#\s*include\s*"([A-Za-z]+)\.h")re");
  std::vector<Violation> found;
  for (const auto& entry : fs::directory_iterator(Dir)) {
    const auto own = rank.find(entry.path().stem().string());
    if (!entry.is_regular_file() || own == rank.end()) continue;
    ForEachInclude(entry.path(), include, [&](int Line, const std::string& Included) {
      const auto target = rank.find(Included);
      if (target != rank.end() && target->first != own->first && target->second >= own->second)
        found.push_back({entry.path().filename().string(), Line, target->first});
    });
  }
  return found;
}

TEST(Layering, TheHelpGeneratorsPartsIncludeOneWay) {
  for (const Violation& v : HelpgenUpwardIncludes(fs::path(ORV_SOURCE_DIR) / "tools/helpgen"))
    ADD_FAILURE() << v.File << ":" << v.Line << " includes " << v.Target << ".h";
  // The trials that included the facts they serve.
  const fs::path root = fs::temp_directory_path() / ("orv-helpgen-layers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(root);
  fs::create_directories(root);
  std::ofstream(root / "RuleTrials.h") << "#include \"Piles.h\"\n#include \"GameFacts.h\"\n";
  std::ofstream(root / "GameFacts.cpp") << "#include \"GameFacts.h\"\n#include \"RuleTrials.h\"\n";
  const std::vector<Violation> found = HelpgenUpwardIncludes(root);
  fs::remove_all(root);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.front().File + ":" + std::to_string(found.front().Line) + ":" + found.front().Target, "RuleTrials.h:2:GameFacts");
}

}  // namespace
