// Every variation's setup held to a table of its own values, pile by pile: where each
// pile lies on the virtual table and how its cards step, its look, its tags, base and
// capacity, its rules and its tips, which slots the game keeps it in, and the board's
// flags and buttons. The table, setups/games.txt beside this file, is read after each
// game is dealt headless from one fixed seed; a difference names the game, the pile and
// the field.
//
// After an intended change to a setup, write the table again and review it as a diff:
//   ORV_WRITE_GAME_SETUPS=1 QT_QPA_PLATFORM=offscreen build-test/bin/test_games --gtest_filter='GameSetups.*'
//   git diff tests/games/setups/
#include "games/GameFixture.h"

#include "cardtable/Rules.h"
#include "session/GameTables.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace orv::test {
namespace {

const char* const TableFile = ORV_GAME_SETUPS "/games.txt";
// The seed every game is dealt from: the few values a deal decides (a base rank dealt
// face up, a pile that shows only once it has cards) are this deal's.
constexpr std::uint32_t Seed = 3;

// A value with blanks or quotes, quoted so the line splits back into its fields.
std::string Quoted(const QString& Text) {
  std::string out = "\"";
  for (char c : Text.toStdString()) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

std::string RuleField(TCardRule Rule) {
  if (!Rule) return "-";
  if (Rule == &RuleAskPile) return "AskPile";
  const std::string name = RuleName(Rule);
  if (name.empty()) return "?";
  return name.rfind("Rule", 0) == 0 ? name.substr(4) : name;
}

// The slots the game keeps a pile in, by the names the games use for them: T3 the third
// tableau slot, R reserves, F foundations, slotN another numbered slot, singleN a
// single slot other than the stock, waste and fan.
std::string SlotsOf(const GameSession& Game, const TDeck* Pile) {
  static const char* const Singles[] = {"Waste", "Stock", "WasteFan"};
  std::string out;
  auto add = [&out](const std::string& Name) { out += (out.empty() ? "" : ",") + Name; };
  for (int i = 0; i < GameSession::SinglePileCount; ++i)
    if (Game.SinglePiles[static_cast<size_t>(i)] == Pile) add(i < 3 ? Singles[i] : "single" + std::to_string(i));
  for (int s = 1; s <= GameSession::PileSlotCount; ++s) {
    if (Game.PileSlots[static_cast<size_t>(s)] != Pile) continue;
    if (s >= GameSession::FoundationSlots)
      add("F" + std::to_string(s - GameSession::FoundationSlots + 1));
    else if (s >= GameSession::ReserveSlots)
      add("R" + std::to_string(s - GameSession::ReserveSlots + 1));
    else if (s >= GameSession::TableauSlots)
      add("T" + std::to_string(s - GameSession::TableauSlots + 1));
    else
      add("slot" + std::to_string(s));
  }
  return out.empty() ? "-" : out;
}

// One field of a line: its name, and its value ("" for a flag that is there).
using TFields = std::vector<std::pair<std::string, std::string>>;

// A pile's fields: place, steps, look and tags always; the rest only where the setup
// left the pile's default, so a line shows what the setup chose.
TFields PileFields(const GameSession& Game, const TDeck& d) {
  TFields f;
  auto add = [&f](const char* Name, const std::string& Value) { f.emplace_back(Name, Value); };
  auto addIf = [&add](bool Set, const char* Name, const std::string& Value = {}) {
    if (Set) add(Name, Value);
  };
  add("slots", SlotsOf(Game, &d));
  add("at", std::to_string(d.VLeft()) + "," + std::to_string(d.VTop()));
  add("shift", std::to_string(d.VShift()) + "," + std::to_string(d.GShift()));
  addIf(d.VBShift() || d.GBShift(), "bshift", std::to_string(d.VBShift()) + "," + std::to_string(d.GBShift()));
  add("look", std::to_string(d.ShowEmpty()));
  addIf(!d.FlatPile(), "depth");
  addIf(d.CanShowCard, "showcard");
  add("tag", std::to_string(d.Tag()));
  addIf(d.DeckTag != 0, "decktag", std::to_string(d.DeckTag));
  addIf(d.DeckToAlign() != nullptr, "align", d.DeckToAlign() ? std::to_string(d.DeckToAlign()->DeckID()) : "");
  addIf(d.CardVal() != -1, "base", std::to_string(d.CardVal()));
  addIf(d.FillEmpty != -1, "fill", std::to_string(d.FillEmpty));
  addIf(d.MaxCardCount != -1, "max", std::to_string(d.MaxCardCount));
  addIf(d.DisabledTag != 0, "lock", std::to_string(d.DisabledTag));
  addIf(!d.Wait, "nowait");
  addIf(!d.AcceptCardGroup, "single");
  addIf(d.IsFreeCell, "freecell");
  addIf(d.Consecutive, "consecutive");
  addIf(d.AvoidInClickMove, "avoid");
  addIf(d.AlwaysClickable, "clickable");
  addIf(!d.Draggable, "nodrag");
  addIf(!d.AutoScore, "noscore");
  addIf(d.Role == TDeck::TRole::Tableau, "tableaurole");
  addIf(!d.Visible(), "hidden");
  addIf(!d.Enabled(), "disabled");
  addIf(d.Rule != nullptr, "rule", RuleField(d.Rule));
  addIf(d.GroupRule != nullptr, "grouprule", RuleField(d.GroupRule));
  addIf(!d.TipString.isEmpty(), "tip", Quoted(d.TipString));
  addIf(!d.EmptyDeckTipString.isEmpty(), "emptytip", Quoted(d.EmptyDeckTipString));
  return f;
}

TFields BoardFields(const TBoard& b) {
  TFields f;
  f.emplace_back("redeals", std::to_string(b.Rotation_Counter()) + "/" + std::to_string(b.Rotation_Number));
  if (b.SpreadHorizontally) f.emplace_back("spreadh", "");
  if (b.SpreadVertically) f.emplace_back("spreadv", "");
  if (b.CenterHorizontally) f.emplace_back("centreh", "");
  if (b.CenterVertically) f.emplace_back("centrev", "");
  return f;
}

TFields ButtonFields(const TBoardButton& Button) {
  TFields f;
  f.emplace_back("caption", Quoted(Button.Caption));
  f.emplace_back("at", std::to_string(Button.VLeft()) + "," + std::to_string(Button.VTop()));
  if (!Button.Visible()) f.emplace_back("hidden", "");
  if (!Button.Enabled()) f.emplace_back("disabled", "");
  return f;
}

std::string Joined(const TFields& Fields) {
  std::string out;
  for (const auto& [name, value] : Fields) out += " " + name + (value.empty() ? "" : "=" + value);
  return out;
}

// Splits " name=value flag name="quoted value"" back into its fields.
TFields Split(const std::string& Text) {
  TFields f;
  size_t i = 0;
  while (i < Text.size()) {
    while (i < Text.size() && Text[i] == ' ') ++i;
    if (i >= Text.size()) break;
    size_t j = i;
    while (j < Text.size() && Text[j] != ' ' && Text[j] != '=') ++j;
    std::string name = Text.substr(i, j - i), value;
    if (j < Text.size() && Text[j] == '=') {
      ++j;
      if (j < Text.size() && Text[j] == '"') {
        value = "\"";
        for (++j; j < Text.size() && Text[j] != '"'; ++j) {
          if (Text[j] == '\\' && j + 1 < Text.size()) value += Text[j++];
          value += Text[j];
        }
        value += '"';
        ++j;
      } else {
        size_t k = j;
        while (k < Text.size() && Text[k] != ' ') ++k;
        value = Text.substr(j, k - j);
        j = k;
      }
    }
    f.emplace_back(name, value);
    i = j;
  }
  return f;
}

// A game's lines: "N board ...", "N pile K ...", "N button K ...", keyed by what
// follows the game number up to the fields ("board", "pile 3", "button 1").
using TGameLines = std::vector<std::pair<std::string, TFields>>;

TGameLines SetupOf(const TestGameSet& Game) {
  TGameLines lines;
  const TBoard& b = Game.Board();
  lines.emplace_back("board", BoardFields(b));
  for (const TDeck* d : b.Decks()) lines.emplace_back("pile " + std::to_string(d->DeckID()), PileFields(Game, *d));
  int button = 0;
  for (TBoardItem* i : b.Components())
    if (i->ItemKind() == TBoardItem::Kind::Button)
      lines.emplace_back("button " + std::to_string(++button), ButtonFields(*static_cast<TBoardButton*>(i)));
  return lines;
}

std::string GameTitle(int Number) {
  return std::to_string(Number) + " " + std::string(GameNames[static_cast<size_t>(Number)]);
}

// The table as the file holds it: game number to its lines, in their order.
std::map<int, TGameLines> ReadTable(const QString& Path, std::string& Error) {
  std::map<int, TGameLines> table;
  QFile file(Path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    Error = "cannot read " + Path.toStdString();
    return table;
  }
  int lineNo = 0;
  while (!file.atEnd()) {
    const std::string line = file.readLine().trimmed().toStdString();
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    int game = -1;
    std::string what;
    in >> game >> what;
    if (!in || game < 0 || game >= GameCount || (what != "board" && what != "pile" && what != "button")) {
      Error = Path.toStdString() + ":" + std::to_string(lineNo) + ": not a line of the table: " + line;
      return {};
    }
    if (what != "board") {
      int k = 0;
      in >> k;
      what += " " + std::to_string(k);
    }
    std::string rest;
    std::getline(in, rest);
    // The game's name follows the number on each line, for the reader; ":" ends it.
    const size_t colon = rest.find(" :");
    table[game].emplace_back(what, Split(colon == std::string::npos ? rest : rest.substr(colon + 2)));
  }
  return table;
}

void WriteTable(const QString& Path, const std::map<int, TGameLines>& Table) {
  std::string out =
      "# Every variation's setup, pile by pile, as its deal from a fixed seed leaves it; read by\n"
      "# tests/games/GameSetupsTest.cpp, which says how to write it again after an intended change.\n"
      "#\n"
      "# N board: redeals=counter/number (the redeal budget), spreadh spreadv centreh centrev (the\n"
      "#   board's flags, those set).\n"
      "# N pile K (K the pile's number in creation order): slots (T tableau, R reserve, F foundation,\n"
      "#   slotN other numbered slots, singleN other single slots), at=VLeft,VTop, shift=VShift,GShift,\n"
      "#   bshift=VBShift,GBShift (face-down steps), look=ShowEmpty, depth (not a flat pile), showcard,\n"
      "#   tag, decktag, align (the pile it aligns to), base=CardVal, fill=FillEmpty, max=MaxCardCount,\n"
      "#   lock=DisabledTag, nowait (foundation plays any card), single (takes no group), freecell,\n"
      "#   consecutive, avoid (passed over by click moves), clickable, nodrag, noscore, tableaurole,\n"
      "#   hidden, disabled, rule and grouprule (the predicates), tip and emptytip. A field that is\n"
      "#   not written holds the pile's default.\n"
      "# N button K: caption, at=VLeft,VTop, hidden, disabled.\n";
  for (const auto& [game, lines] : Table) {
    out += "\n";
    for (const auto& [what, fields] : lines) {
      std::string head = std::to_string(game) + " " + what;
      out += head + " " + std::string(GameNames[static_cast<size_t>(game)]) + " :" + Joined(fields) + "\n";
    }
  }
  QSaveFile file(Path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text)) << Path.toStdString();
  file.write(QByteArray::fromStdString(out));
  ASSERT_TRUE(file.commit()) << Path.toStdString();
}

// The differences between the board's fields and the table's, one a line.
std::string Differences(const std::string& Where, const TFields& Board, const TFields& Table) {
  std::map<std::string, std::string> b(Board.begin(), Board.end()), t(Table.begin(), Table.end());
  auto shown = [](const std::map<std::string, std::string>& m, const std::string& Name) {
    auto it = m.find(Name);
    if (it == m.end()) return std::string("(not set)");
    return it->second.empty() ? std::string("(set)") : it->second;
  };
  std::string out;
  std::vector<std::string> names;
  for (const auto& [name, value] : Board) names.push_back(name);
  for (const auto& [name, value] : Table)
    if (!b.count(name)) names.push_back(name);
  for (const std::string& name : names)
    if (shown(b, name) != shown(t, name))
      out += Where + ", " + name + ": the deal gives " + shown(b, name) + ", the table has " + shown(t, name) + "\n";
  return out;
}

class GameSetups : public GameTest {};

TEST_F(GameSetups, EveryVariationLaysOutItsPilesAsItsTableSays) {
  std::map<int, TGameLines> dealt;
  for (int n = 0; n < GameCount; ++n) {
    ASSERT_TRUE(deal(n, Seed)) << GameTitle(n);
    dealt[n] = SetupOf(*game);
  }
  const QString path = QString::fromUtf8(TableFile);
  if (qEnvironmentVariableIsSet("ORV_WRITE_GAME_SETUPS")) {
    WriteTable(path, dealt);
    std::cout << "Wrote " << path.toStdString() << ": review it with git diff.\n";
    return;
  }
  std::string error;
  const std::map<int, TGameLines> table = ReadTable(path, error);
  ASSERT_TRUE(error.empty()) << error;
  std::string report;
  int games = 0;
  for (const auto& [n, lines] : dealt) {
    std::string here;
    auto it = table.find(n);
    if (it == table.end()) {
      report += GameTitle(n) + ": not in the table\n";
      ++games;
      continue;
    }
    const TGameLines& expected = it->second;
    for (size_t i = 0; i < std::max(lines.size(), expected.size()); ++i) {
      if (i >= lines.size()) {
        here += GameTitle(n) + ", " + expected[i].first + ": in the table, not on the board\n";
      } else if (i >= expected.size() || expected[i].first != lines[i].first) {
        here += GameTitle(n) + ", " + lines[i].first + ": on the board, the table has " +
                (i < expected.size() ? expected[i].first : std::string("no more lines")) + " here\n";
        break;  // every line after it is out of step
      } else {
        const std::string inSlots = lines[i].second.empty() ? "" : " (" + lines[i].second.front().second + ")";
        here += Differences(GameTitle(n) + ", " + lines[i].first + (lines[i].first.rfind("pile", 0) == 0 ? inSlots : ""),
                            lines[i].second, expected[i].second);
      }
    }
    if (!here.empty()) ++games;
    report += here;
  }
  EXPECT_TRUE(report.empty()) << games << " of " << GameCount << " games differ from " << path.toStdString()
                              << " (after an intended change, write it again as that test's source says and "
                                 "review the diff):\n"
                              << report;
}

}  // namespace
}  // namespace orv::test
