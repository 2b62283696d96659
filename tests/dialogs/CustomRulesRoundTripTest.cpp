// Every choice of every rule of the "Customize Rules" dialog, taken the whole way: the
// entry shown with its text, chosen, OK, the custom games saved as at the program's close,
// read back as at its start, shown again by the dialog on the new game, and the game
// dealt from the records read back and played, where the rule must act as chosen.
// Klondike is the base, as it lets every rule change; Bisley, whose foundations keep their
// direction, for the foundation method chosen alone.
#include "dialogs/CustomRulesDlg.h"

#include "games/GameFixture.h"

#include "platform/SettingsStore.h"
#include "session/SessionRecords.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace orv::test {
namespace {

constexpr int Klondike = 108, Bisley = 10;

// What a rule's play is read by.
enum class Probe { Redeals, Turns, Tableau, Groups, Empty, Foundation, AceAndKingRows };

struct Pick {
  QComboBox* TCustomRulesForm::*Combo;
  const char* Entry;
};

struct RoundTrip {
  std::vector<Pick> Chosen;
  std::int32_t CustomGameRecord::*Field;
  int Stored;         // the value the record keeps
  Probe By;
  std::string Plays;  // what play shows of it
  int Base = Klondike;
};

// The dialog's combo boxes.
struct RulesCombo {
  static constexpr auto Deal = &TCustomRulesForm::cbDeal;
  static constexpr auto Turn = &TCustomRulesForm::cbMD;
  static constexpr auto TabDirection = &TCustomRulesForm::cbTabDirection;
  static constexpr auto TabMethod = &TCustomRulesForm::cbTabMethod;
  static constexpr auto Group = &TCustomRulesForm::cbTabGrp;
  static constexpr auto Empty = &TCustomRulesForm::cbTabEmpty;
  static constexpr auto FDirection = &TCustomRulesForm::cbFDirection;
  static constexpr auto FMethod = &TCustomRulesForm::cbFMethod;
  static constexpr std::pair<QComboBox* TCustomRulesForm::*, const char*> All[] = {
      {Deal, "cbDeal"},   {Turn, "cbMD"},        {TabDirection, "cbTabDirection"}, {TabMethod, "cbTabMethod"},
      {Group, "cbTabGrp"}, {Empty, "cbTabEmpty"}, {FDirection, "cbFDirection"},     {FMethod, "cbFMethod"}};
};

// The building rules' methods: each one's entry, and the suits it takes on a Heart.
const std::pair<const char*, std::string> Methods[] = {{"In same suit", "H"},
                                                       {"In same color", "HD"},
                                                       {"In alternate color", "C"},
                                                       {"Regardless of suit", "HDC"},
                                                       {"Any suit but the same", "DC"}};
// The cards of a rank (8 or 6) a method takes on the Seven of Hearts.
std::string TakenOfRank(char Rank, int Method) {
  std::string out;
  for (const char suit : Methods[Method].second) out += (out.empty() ? "" : " ") + std::string{Rank, suit};
  return out;
}

// The building rules: each direction with each method, on a tableau or a foundation
// pile topped by the Seven of Hearts, offered the Eights and Sixes of Hearts, Diamonds
// and Clubs (and the Nine of Hearts, which no rule takes).
std::vector<RoundTrip> BuildingRows(QComboBox* TCustomRulesForm::*Direction, QComboBox* TCustomRulesForm::*Method,
                                    std::int32_t CustomGameRecord::*Field, Probe By) {
  struct Way {
    const char* Entry;
    int Value;
    bool Up, Down;  // takes the Eights, the Sixes
  };
  const Way directions[] = {{"Up", 0, true, false}, {"Down", 32, false, true}, {"Up and Down", 64, true, true}};
  std::vector<RoundTrip> rows;
  for (const Way& d : directions) {
    for (int m = 0; m < 5; ++m) {
      std::string taken = d.Up ? TakenOfRank('8', m) : std::string();
      if (d.Down) taken += (taken.empty() ? "" : " ") + TakenOfRank('6', m);
      rows.push_back({{{Direction, d.Entry}, {Method, Methods[m].first}}, Field, d.Value + m, By, taken});
    }
  }
  return rows;
}

// Bisley's foundations keep their direction (the box shows none): a method chosen alone
// is stored with the fixed-direction codes 128..132, and the Ace row builds up by it, the
// King row down.
std::vector<RoundTrip> FixedDirectionRows() {
  std::vector<RoundTrip> rows;
  for (int m = 0; m < 5; ++m)
    rows.push_back({{{&TCustomRulesForm::cbFMethod, Methods[m].first}}, &CustomGameRecord::FoundationBuild, 128 + m,
                    Probe::AceAndKingRows, "Aces: " + TakenOfRank('8', m) + "; Kings: " + TakenOfRank('6', m), Bisley});
  return rows;
}

std::vector<RoundTrip> Rows() {
  using C = RulesCombo;
  using R = CustomGameRecord;
  std::vector<RoundTrip> rows = {
      // One card in the stock, turned and redealt while the stock lets it.
      {{{C::Deal, "None"}}, &R::Redeals, -1, Probe::Redeals, "redeals: 0"},
      {{{C::Deal, "1"}}, &R::Redeals, 1, Probe::Redeals, "redeals: 1"},
      {{{C::Deal, "2"}}, &R::Redeals, 2, Probe::Redeals, "redeals: 2"},
      {{{C::Deal, "3"}}, &R::Redeals, 3, Probe::Redeals, "redeals: 3"},
      {{{C::Deal, "4"}}, &R::Redeals, 4, Probe::Redeals, "redeals: 4"},
      {{{C::Deal, "5"}}, &R::Redeals, 5, Probe::Redeals, "redeals: 5"},
      {{{C::Deal, "6"}}, &R::Redeals, 6, Probe::Redeals, "redeals: 6"},
      {{{C::Deal, "7"}}, &R::Redeals, 7, Probe::Redeals, "redeals: 7"},
      {{{C::Deal, "8"}}, &R::Redeals, 8, Probe::Redeals, "redeals: 8"},
      {{{C::Deal, "Unlimited"}}, &R::Redeals, -2, Probe::Redeals, "redeals: no end"},
      // The dealt stock clicked once.
      {{{C::Turn, "Deal 1 card to the waste"}}, &R::DealCount, 1, Probe::Turns, "1 card a click"},
      {{{C::Turn, "Deal 3 cards to the waste"}}, &R::DealCount, 3, Probe::Turns, "3 cards a click"},
      // A group headed by the Eight of Spades onto the Nine of Diamonds (the tableau
      // builds down by alternate color), the Eight covered by the Seven of Spades, Clubs
      // or Hearts, or by the Five of Hearts.
      {{{C::Group, "Single card only"}}, &R::GroupMove, 8, Probe::Groups, ""},
      {{{C::Group, "Any group of cards regardless of suit or rank"}}, &R::GroupMove, 9, Probe::Groups, "7S 7C 7H 5H"},
      {{{C::Group, "In same suit"}}, &R::GroupMove, 0, Probe::Groups, "7S"},
      {{{C::Group, "In same color"}}, &R::GroupMove, 1, Probe::Groups, "7S 7C"},
      {{{C::Group, "In alternate color"}}, &R::GroupMove, 2, Probe::Groups, "7H"},
      {{{C::Group, "Regardless of suit"}}, &R::GroupMove, 3, Probe::Groups, "7S 7C 7H"},
      {{{C::Group, "Any suit but the same"}}, &R::GroupMove, 4, Probe::Groups, "7C 7H"},
      // The King of Spades and the Five of Clubs offered to an empty tableau pile.
      {{{C::Empty, "None"}}, &R::EmptyTableau, 0, Probe::Empty, ""},
      {{{C::Empty, "Any card or legal sequence of cards"}}, &R::EmptyTableau, 1, Probe::Empty, "KS 5C"},
      {{{C::Empty, "King or card 1 rank below the base card"}}, &R::EmptyTableau, 2, Probe::Empty, "KS"},
  };
  for (auto&& more : {BuildingRows(C::TabDirection, C::TabMethod, &R::TableauBuild, Probe::Tableau),
                      BuildingRows(C::FDirection, C::FMethod, &R::FoundationBuild, Probe::Foundation),
                      FixedDirectionRows()})
    rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}

class CustomRulesRoundTrip : public GameTest {
 protected:
  // A start of the program on Home: every record read from its folder.
  std::unique_ptr<TSessionRecords> start(const QTemporaryDir& Home, SettingsStore& Store) {
    auto r = std::make_unique<TSessionRecords>(TRecordPaths::InFolder(Home.path()));
    TSettingsEnvironment env;
    env.ProgramFolder = Home.path() + QStringLiteral("/program/");
    r->LoadAll(Store, env, 45000);
    return r;
  }
  static TCustomRulesContext context(TSessionRecords& R, int Game) {
    TCustomRulesContext c;
    c.GameNumber = Game;
    c.Custom = &R.CustomGames;
    c.Info = &R.Info;
    c.Groups = &R.Groups;
    c.WindowOptions = &R.GameWindowOptions;
    c.Players = R.Players.Names();
    c.Today = 45000;
    c.ShowError = [](const QString& Text) { ADD_FAILURE() << Text.toStdString(); };
    return c;
  }

  static std::string name(const TCard* C) {
    return std::string{"0A23456789TJQK"[C->Rank()], "?CDHS"[C->Suit()]};
  }
  // The cards of Offered that play moves from a pile of their own onto To, To first
  // holding Top (or nothing), each tried on a table cleared of all else.
  std::string taken(TDeck* To, const std::pair<int, int>* Top, const std::vector<std::pair<int, int>>& Offered) {
    std::string out;
    for (const auto& [rank, suit] : Offered) {
      clear();
      if (Top) put(To, card(Top->first, Top->second));
      TCard* c = put(T(2), card(rank, suit));
      if (drag(c, To)) out += (out.empty() ? "" : " ") + name(c);
    }
    return out;
  }
  std::string play(Probe By) {
    const std::pair<int, int> sevenOfHearts{7, Hearts};
    const std::vector<std::pair<int, int>> offered = {{8, Hearts}, {8, Diamonds}, {8, Clubs}, {6, Hearts},
                                                      {6, Diamonds}, {6, Clubs}, {9, Hearts}};
    switch (By) {
      case Probe::Redeals: {
        // One card in the stock: turned, then the stock clicked again for a redeal.
        clear();
        put(game->Stock, card(5, Clubs), false);
        int n = 0;
        for (; n < 12; ++n) {
          game->Stock->Click();
          if (!game->Stock->IsEmpty()) return "the card not turned";
          game->Stock->Click();
          if (game->Stock->IsEmpty()) break;
        }
        return "redeals: " + (n == 12 ? std::string("no end") : std::to_string(n));
      }
      case Probe::Turns: {
        const int before = game->Stock->DuzizCount();
        game->Stock->Click();
        const int turned = before - game->Stock->DuzizCount();
        return std::to_string(turned) + (turned == 1 ? " card a click" : " cards a click");
      }
      case Probe::Tableau:
        return taken(T(1), &sevenOfHearts, offered);
      case Probe::Foundation:
        return taken(F(1), &sevenOfHearts, offered);
      case Probe::AceAndKingRows:
        return "Aces: " + taken(F(1), &sevenOfHearts, offered) + "; Kings: " + taken(R(1), &sevenOfHearts, offered);
      case Probe::Empty:
        return taken(T(1), nullptr, {{13, Spades}, {5, Clubs}});
      case Probe::Groups: {
        std::string out;
        for (const auto& [rank, suit] : {std::pair{7, Spades}, {7, Clubs}, {7, Hearts}, {5, Hearts}}) {
          clear();
          put(T(1), card(9, Diamonds));
          TCard* head = put(T(2), card(8, Spades));
          TCard* covering = put(T(2), card(rank, suit));
          if (drag(head, T(1))) out += (out.empty() ? "" : " ") + name(covering);
        }
        return out;
      }
    }
    return {};
  }
};

TEST_F(CustomRulesRoundTrip, EveryChoiceIsShownSavedReadBackAndPlayed) {
  const std::vector<RoundTrip> rows = Rows();
  {
    // The table holds every entry of every combo box the dialog shows, and no other.
    QTemporaryDir home;
    MemorySettingsStore store;
    std::unique_ptr<TSessionRecords> records = start(home, store);
    TCustomRulesForm form(context(*records, Klondike));
    for (const auto& [c, name] : RulesCombo::All) {
      std::set<std::string> inTable, shown;
      for (const RoundTrip& r : rows)
        for (const Pick& p : r.Chosen)
          if (p.Combo == c) inTable.insert(p.Entry);
      for (int i = 0; i < (form.*c)->count(); ++i) shown.insert((form.*c)->itemText(i).toStdString());
      EXPECT_EQ(inTable, shown) << name;
    }
  }
  for (const RoundTrip& r : rows) {
    std::string what = std::string(GameNames[static_cast<size_t>(r.Base)]) + ":";
    for (const Pick& p : r.Chosen) what += std::string(" ") + p.Entry;
    SCOPED_TRACE(what);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    MemorySettingsStore store;
    CustomGameRecord made;
    {
      std::unique_ptr<TSessionRecords> first = start(home, store);
      TCustomRulesForm form(context(*first, r.Base));
      for (const Pick& p : r.Chosen) {
        QComboBox* combo = form.*p.Combo;
        ASSERT_TRUE(combo->isEnabled());
        const int entry = combo->findText(QString::fromUtf8(p.Entry));
        ASSERT_GE(entry, 0) << "no such entry";
        combo->setCurrentIndex(entry);
      }
      form.edSolName->setText(QStringLiteral("Round Trip"));
      form.BtnOK->click();
      ASSERT_EQ(form.result(), 1);
      made = form.NewGame;
      EXPECT_EQ(made.*r.Field, r.Stored);
      ASSERT_TRUE(first->SaveAll(store).Ok());
    }
    std::unique_ptr<TSessionRecords> back = start(home, store);
    ASSERT_EQ(back->CustomGames.GameCount(), 1);
    EXPECT_EQ(*back->CustomGames.GetGamePtr(0), made);
    {
      TCustomRulesForm again(context(*back, FirstCustomGameNumber));
      for (const Pick& p : r.Chosen) EXPECT_EQ((again.*p.Combo)->currentText().toStdString(), p.Entry) << "shown again";
    }
    game = std::make_unique<TestGameSet>(ui);
    game->AttachRecords(*back);
    game->Board().WarnEnabled = false;
    ASSERT_TRUE(deal(FirstCustomGameNumber));
    EXPECT_EQ(game->BaseGameNumber, r.Base);
    EXPECT_EQ(play(r.By), r.Plays);
    game = std::make_unique<TestGameSet>(ui);  // before the records it reads go
  }
}

}  // namespace
}  // namespace orv::test
