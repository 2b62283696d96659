#pragma once

// A window-free game set on an isolated engine context, with a scripted UI port and
// helpers to deal a variation from a seed and to read or rebuild positions.

#include "cardtable/DragController.h"
#include "cardtable/EngineContext.h"
#include "cardtable/MoveFinder.h"
#include "cardtable/Random.h"
#include "cardtable/TBoard.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "games/GameSet.h"
#include "platform/Timer.h"

#include "support/BoardPosition.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace orv::test {

enum Suit { Clubs = 1, Diamonds = 2, Hearts = 3, Spades = 4 };

// The seed after n draws from seed s, computed apart from the generator.
inline std::uint32_t SeedAfter(std::uint32_t s, int n) {
  for (int i = 0; i < n; ++i) s = static_cast<std::uint32_t>(s * 134775813ULL + 1ULL);
  return s;
}

// A game set that also plays custom games from a map (index = number - 1000); one not
// in the map comes from the records attached, as the program finds it (none without).
class TestGameSet : public GameSet {
 public:
  // The most derived class constructs the shared session itself.
  explicit TestGameSet(GameUiPort& Ui) : GameSession(Ui), GameSet(Ui) {}
  std::map<int, TCustomGameRules> Custom;
  bool CustomGame(int Index, TCustomGameRules& Rules) const override {
    auto it = Custom.find(Index);
    if (it == Custom.end()) return GameSet::CustomGame(Index, Rules);
    Rules = it->second;
    return true;
  }
};

class GameTest : public ::testing::Test {
 protected:
  GameTest() {
    ctx->MoveSpeed = 7;
    game = std::make_unique<TestGameSet>(ui);
  }

  // Deals the game from the seed, as Restart Game or a replayed log entry does.
  bool deal(int number, std::uint32_t seed = 12345) {
    game->GameNumber = number;
    game->ReplayDeal = 1;
    game->DealNumber = seed;
    return game->NewGame();
  }

  TBoard& board() { return game->Board(); }

  // Card of a rank and suit from the pool.
  TCard* card(int rank, int suit, int pack = 1) const {
    return game->CardPool[static_cast<size_t>(52 * (pack - 1) + 13 * (suit - 1) + rank)];
  }

  // Every pile in creation order: its number, and its cards bottom up with faces.
  std::string position() const { return BoardPosition(game->Board()); }
  // The same with the score, the redeal counters and every pile property a rule reads.
  std::string wholePosition() const { return BoardPosition(game->Board(), true); }

  // The game saved to a file and reopened in a game set of its own, handed to Check.
  template <class F>
  void withReopened(F&& Check) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = QDir(dir.path()).filePath(QStringLiteral("reopened.orv"));
    ASSERT_TRUE(game->WriteSavedGame(file, false));
    ScriptedUiPort otherUi;
    TestGameSet other(otherUi);
    ASSERT_TRUE(other.LoadSavedGame(file)) << otherUi.Messages.join(QLatin1Char(' ')).toStdString();
    Check(other);
  }

  // A saved and reopened copy of the game, and a snapshot taken and restored, come back
  // to Here whole.
  void expectReopenedAndRestoredWhole(const std::string& Here) {
    withReopened([&](TestGameSet& other) { EXPECT_EQ(BoardPosition(other.Board(), true), Here) << "reopened"; });
    game->MakeSnapshot();
    ASSERT_TRUE(game->RestoreSnapshot());
    EXPECT_EQ(wholePosition(), Here) << "snapshot restored";
  }

  static std::vector<int> ids(const TDeck* d) {
    std::vector<int> out;
    for (TCard* c = d->TopCard; c; c = c->CardBelow) out.insert(out.begin(), c->CardID());
    return out;
  }

  // Takes every card out of every pile, and off the table, so a pointer over an
  // emptied pile finds the pile.
  void emptyAllPiles() {
    for (TDeck* d : board().Decks())
      while (TCard* c = d->TopCard) {
        d->RemoveCard(c);
        c->Hide();
      }
  }

  TCard* put(TDeck* d, TCard* c, bool faceUp = true) {
    d->AddCard(c);
    c->SetFace(faceUp);
    c->Show();
    return c;
  }

  // An empty table with no history: the start of a hand-made position.
  void clear() {
    emptyAllPiles();
    board().ClearUndo();
  }

  // Takes the card from wherever it lies onto d, face up.
  TCard* place(TDeck* d, TCard* c) {
    if (c->HostDeck) c->HostDeck->RemoveCard(c);
    return put(d, c);
  }

  // How random play leans towards the late game, for the sweeps that want to reach it;
  // all off by default, so the play is a pure draw from the moves offered. Shares are
  // in percent of the steps that have a move to choose.
  struct TPlayBias {
    // The move the engine's hint would show first (a move home before all).
    int Hint = 0;
    // A move onto a pile drawn as a foundation, when one is offered.
    int Home = 0;
    // The board's redeal button pressed where a click on the stock does nothing.
    bool RedealButton = false;
  } bias;

  // Plays random clicks: now and then the stock, otherwise one of the moves the piles'
  // own handlers allow, with a check tick now and then. AfterStep runs after each click
  // and after each tick.
  void playRandomly(std::mt19937& rng, int steps, const std::function<void()>& AfterStep = {}) {
    board().WarnEnabled = false;
    for (int i = 0; i < steps && !game->Won && game->GameDealt; ++i) {
      std::vector<std::pair<TDeck*, TDeck*>> moves;
      const std::vector<TDeck*> decks = game->Board().Decks();
      for (TDeck* p : decks) {
        if (!p->TopCard || p == game->Stock || !takesMouse(p)) continue;
        if (p->OnSelect) {
          bool action = false, clickable = false, onClick = false;
          TCard* top = p->TopCard;
          p->OnSelect(p, top, action, false, clickable, onClick);
          if (!action) continue;
        }
        for (TDeck* q : decks) {
          if (q == p || !q->OnAddWithRule || !takesMouse(q)) continue;
          TCard* c = p->TopCard;
          bool action = false;
          q->OnAddWithRule(q, c, action, false);
          if (action && c) moves.emplace_back(p, q);
        }
      }
      if (moves.empty() || rng() % 5 == 0) {
        clickStockOrRedealButton();
      } else {
        auto [from, to] = moves[rng() % moves.size()];
        leanTowardsTheEnd(rng, moves, from, to);
        if (from == to) {
          from->Click();  // a pile whose own click acts
        } else {
          from->Click();
          to->Click();
        }
        if (TDeck* s = game->Board().SelectedDeck) s->Click();  // drop a refused selection
      }
      // Before the tick, so a redeal that cleared the history is seen before the
      // check handler's automatic play records anything after it.
      checkedAfterStep = false;
      if (AfterStep) AfterStep();
      // A check handler that ended the game (won) has switched its timer off for good.
      if (rng() % 4 == 0 && game->CheckTimer().Enabled() && !game->Won && game->GameDealt) {
        tick();
        checkedAfterStep = true;
        if (AfterStep && game->GameDealt) AfterStep();
      }
    }
  }

  // Whether the step AfterStep sees ends with a check tick: the position then is as the
  // player sees it, once the check handler has had its say.
  bool checkedAfterStep = false;

  // A hidden pile is not there for the player, and a disabled one takes no mouse
  // input: play reaches neither, as the hint does not.
  static bool takesMouse(const TDeck* d) { return d->Visible() && d->Enabled(); }

  // The stock's click; with the bias, the board's redeal button where that click changed
  // nothing (the games that redeal by a button).
  void clickStockOrRedealButton() {
    if (!game->Stock) return;
    if (!bias.RedealButton || game->Stock->TopCard) {
      game->Stock->Click();
      return;
    }
    const std::string before = position();
    game->Stock->Click();
    TBoardButton* button = game->RedealButton;
    if (position() == before && button && button->Visible() && button->Enabled() && button->OnClick) button->Click();
  }

  // Trades the drawn move for the hint's or a move home, as the bias asks.
  void leanTowardsTheEnd(std::mt19937& rng, const std::vector<std::pair<TDeck*, TDeck*>>& Moves, TDeck*& From,
                         TDeck*& To) {
    if (bias.Hint > 0 && static_cast<int>(rng() % 100) < bias.Hint) {
      std::vector<TCandidate> list = BuildCandidates(board(), nullptr, TBoard::CandidateSearchKind::Next);
      OrderCandidates(list, board(), TBoard::CandidateSearchKind::Next);
      board().CandidateCount = 0;
      if (!list.empty() && list.front().Card && list.front().Card->HostDeck) {
        From = list.front().Card->HostDeck;
        To = list.front().Pile;
        return;
      }
    }
    if (bias.Home > 0 && static_cast<int>(rng() % 100) < bias.Home) {
      std::vector<std::pair<TDeck*, TDeck*>> home;
      for (const auto& m : Moves)
        if (IsFoundation(*m.second)) home.push_back(m);
      if (!home.empty()) std::tie(From, To) = home[rng() % home.size()];
    }
  }

  TDeck* T(int i) { return game->Tableau(i); }
  TDeck* F(int i) { return game->Foundation(i); }
  TDeck* R(int i) { return game->Reserve(i); }

  // Puts one card from the pool, not yet on any pile, on each of Piles.
  void fillWithSpareCards(const std::vector<TDeck*>& Piles) {
    int next = 1;
    for (TDeck* d : Piles) {
      while (game->CardPool[static_cast<size_t>(next)]->HostDeck) ++next;
      put(d, game->CardPool[static_cast<size_t>(next)]);
    }
  }

  // Every foundation one card short of complete; the missing cards lie face up on the
  // tableau (on the waste where there is none). The sequences are chosen by each
  // foundation's own rule, from its base rank (from any card where it has none).
  void nearWon() {
    const int nf = game->GroupCount(GameSession::FoundationSlots);
    const int nt = game->GroupCount(GameSession::TableauSlots);
    const int packs = cardsOnBoard() / 52;
    emptyAllPiles();
    for (int i = 1; i <= 52 * packs; ++i) game->CardPool[static_cast<size_t>(i)]->SetFace(true);
    std::set<TCard*> used;
    for (int f = 1; f <= nf; ++f) {
      TDeck* F = game->Foundation(f);
      TCard* prev = nullptr;
      for (int pos = 1; pos <= 13; ++pos) {
        TCard* pick = nullptr;
        for (int i = 1; i <= 52 * packs && !pick; ++i) {
          TCard* c = game->CardPool[static_cast<size_t>(i)];
          if (used.count(c)) continue;
          if (prev ? F->Rule(prev, c) : (F->CardVal() < 1 || c->Rank() == F->CardVal())) pick = c;
        }
        ASSERT_NE(pick, nullptr) << "foundation " << f << " position " << pos;
        used.insert(pick);
        pick->SetFace(true);
        if (pos < 13)
          put(F, pick);
        else
          put(nt > 0 ? game->Tableau((f - 1) % nt + 1) : game->Waste, pick);
        prev = pick;
      }
    }
    ASSERT_EQ(static_cast<int>(used.size()), 52 * packs);
  }

  // A real drag through the board's pointer handling: press on the card (a covered card
  // of a sideways pile by the strip of it that shows), pull it past the threshold, let
  // go over the destination's top card (or the empty pile).
  bool drag(TCard* c, TDeck* dest) {
    ctx->DragToMove = true;
    DragController dc(board());
    const TDeck* pile = c->HostDeck;
    QPoint grip(20, 4);
    if (pile && c != pile->TopCard && pile->PixelGShift() > 2) grip.setX(std::min(20, pile->PixelGShift() / 2));
    const QPoint from = c->Pos() + grip;
    dc.press(Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, from);
    dc.move(Qt::LeftButton, Qt::NoModifier, from + QPoint(8, 8));
    if (!dc.dragging()) {
      dc.release(Qt::LeftButton, Qt::NoButton, Qt::NoModifier, from + QPoint(8, 8));
      return false;
    }
    // The lifted card lands squarely on the destination's top card (or the empty pile),
    // so the drop probes cannot find a neighbour on a tight row.
    const QPoint to = (dest->TopCard ? dest->TopCard->Pos() : dest->Pos()) + (from - c->Pos());
    dc.move(Qt::LeftButton, Qt::NoModifier, to);
    dc.release(Qt::LeftButton, Qt::NoButton, Qt::NoModifier, to);
    return c->HostDeck == dest;
  }

  bool canLift(TCard* c) {
    bool action = false;
    c->HostDeck->OnDragSelect(c, action);
    return action;
  }
  bool canDrop(TCard* c, TDeck* d) {
    bool action = false;
    d->OnDragRule(c, d, action);
    return action;
  }
  bool accepts(TDeck* d, TCard* c) {
    bool action = false;
    d->OnAddWithRule(d, c, action, false);
    return action;
  }

  // Runs the check handler once, as a timer tick would.
  void tick() { game->CheckTimer().Fire(); }

  int cardsOnBoard() const {
    int n = 0;
    for (TDeck* d : game->Board().Decks()) n += d->DuzizCount();
    return n;
  }

  ScopedEngineContext ctx;
  ScopedRandomSeed seedGuard{1};
  ScriptedUiPort ui;
  std::unique_ptr<TestGameSet> game;
};

// A range of game numbers, both ends included: the sweeps over every variation run in
// ranges, each a test of its own, so no one test runs long.
struct TGameRange {
  int First, Last;
};
inline std::string GameRangeName(const ::testing::TestParamInfo<TGameRange>& Info) {
  return "From" + std::to_string(Info.param.First) + "To" + std::to_string(Info.param.Last);
}
// All the variations in eight ranges.
inline auto AllGameRanges() {
  return ::testing::Values(TGameRange{0, 48}, TGameRange{49, 97}, TGameRange{98, 146}, TGameRange{147, 195},
                           TGameRange{196, 244}, TGameRange{245, 293}, TGameRange{294, 342}, TGameRange{343, 389});
}

// Every built-in variation.
inline std::vector<int> BuiltVariations() {
  std::vector<int> out;
  for (int n = 0; n < GameCount; ++n) out.push_back(n);
  return out;
}

}  // namespace orv::test
