#include "RuleTrials.h"

#include "cardtable/AutoPlay.h"
#include "cardtable/MoveFinder.h"
#include "cardtable/Steer.h"
#include "cardtable/TBoard.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Clock.h"
#include "platform/Timer.h"
#include "session/GameTables.h"
#include "session/SessionSteer.h"

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <tuple>

namespace orv::helpgen {

namespace {

bool IsRedSuit(int Suit) { return Suit == 2 || Suit == 3; }

// The shape bits of Upper lying on Lower.
std::uint16_t PairShape(const TCard* Lower, const TCard* Upper) {
  // A King on an Ace, or an Ace on a King, turns the corner.
  const int d = (Upper->Rank() - Lower->Rank() + 13) % 13 == 1 ? 1 : (Lower->Rank() - Upper->Rank() + 13) % 13 == 1 ? -1 : 0;
  const bool sameSuit = Upper->Suit() == Lower->Suit();
  const bool sameColour = IsRedSuit(Upper->Suit()) == IsRedSuit(Lower->Suit());
  std::uint16_t s = 0;
  auto dir = [&](bool On, std::uint16_t InSuit, std::uint16_t Alternate, std::uint16_t Any, std::uint16_t Same,
                 std::uint16_t Other) {
    if (!On) return;
    s |= Any;
    if (sameSuit) s |= InSuit;
    if (!sameColour) s |= Alternate;
    if (sameColour) s |= Same;
    if (!sameSuit) s |= Other;
  };
  using namespace RunShape;
  dir(d == -1, DownInSuit, DownAlternate, DownAny, DownSameColour, DownOtherSuit);
  dir(d == 1, UpInSuit, UpAlternate, UpAny, UpSameColour, UpOtherSuit);
  return s;
}

// A card that some pile of the position may be offered: from a pile a player can pick
// up from, face up, the top card or one below it in the face-up part (which plays as
// the top card once the cards above it have gone). Card and From stand for the
// position asked about only.
struct Offer {
  TCard* Card;
  TDeck* From;
  int Source;
  int Pile;  // From by its place: an index of the shown piles, or past them of the aliases
};

// A top card that some pile takes, by the places of the piles (as Offer::Pile): the
// moves of one position, played in the next step, when the piles are looked up again.
struct Move {
  int From, To;
  bool operator==(const Move&) const = default;
};

// A pile the page does not list that a player takes cards from as from a listed one:
// the fan of a three-card waste, whose top card is the waste's card to play.
struct Alias {
  TDeck* Deck;
  int As;  // the index of the listed pile
};

// Whether a player may pick up the top card of P: the pile's select routine lets it
// go, in a dry run, as the stuck test asks it.
bool TopMayBeTaken(TDeck* P) {
  if (TBoard::IsRefuseSelect(P->OnSelect)) return false;
  if (!P->OnSelect) return true;
  bool action = false, clickable = false, onClick = false;
  TCard* top = P->TopCard;
  P->OnSelect(P, top, action, false, clickable, onClick);
  return action;
}

// The bottom card of D; nullptr where it is empty.
TCard* BottomOf(const TDeck* D) {
  TCard* c = D->TopCard;
  while (c && c->CardBelow) c = c->CardBelow;
  return c;
}

// The piles the stuck test would take a card from, and their face-up cards.
std::vector<Offer> Offers(const std::vector<ShownPile>& Shown, const std::vector<Alias>& Aliases, const TDeck* Except,
                          bool Deep) {
  std::vector<Offer> out;
  for (size_t n = 0; n < Shown.size() + Aliases.size(); ++n) {
    const bool alias = n >= Shown.size();
    TDeck* p = alias ? Aliases[n - Shown.size()].Deck : Shown[n].Deck;
    const size_t i = alias ? static_cast<size_t>(Aliases[n - Shown.size()].As) : n;
    // A waste whose fan holds cards is covered by them.
    if (!alias && std::any_of(Aliases.begin(), Aliases.end(), [&](const Alias& A) { return A.As == static_cast<int>(n) && A.Deck->TopCard; }))
      continue;
    if (p == Except || !p->TopCard || !p->Visible() || !p->Enabled() || !TopMayBeTaken(p)) continue;
    int depth = 0;
    // Of a fan, only the card on top plays: each card below it comes up as the game's
    // check runs, which may move it on before a player can.
    for (TCard* c = p->TopCard; c && c->Face() && depth < (Deep && !alias ? 13 : 1); c = c->CardBelow, ++depth)
      out.push_back({c, p, static_cast<int>(i), static_cast<int>(n)});
  }
  return out;
}

std::vector<Alias> FanAliases(const GameSession& S, const std::vector<ShownPile>& Shown);

class Trier {
  // What a pile shows while it is asked: its text, and the rank an empty one names.
  struct TargetState {
    std::int16_t Tip = -1;
    bool TipAsDealt = true;
    std::uint8_t TipRank = 0;
  };

 public:
  // T may hold the answers of earlier trials of the game: they are kept, each once.
  explicit Trier(GameTrials& T) : t_(T) {
    for (size_t i = 0; i < T.Tips.size(); ++i) tipIndex_.emplace(T.Tips[i], static_cast<std::int16_t>(i));
    for (const Answer& a : T.Answers)
      if (keys_.Insert(KeyOf(a))) seen_.push_back(a);
    for (const Answer& a : T.RefusedFits) fitKeys_.Insert(KeyOf(a));
  }

  // The texts each pile had at the deal, to tell later texts from them; the piles not
  // listed that play as listed ones.
  void StartDeal(const std::vector<ShownPile>& Shown, std::vector<Alias> Aliases = {}) {
    aliases_ = std::move(Aliases);
    passed_ = false;
    emptiedStages_ = 0;
    emptiedFrom_ = 0;
    emptying_ = false;
    dealtTips_.clear();
    for (const ShownPile& p : Shown) dealtTips_.push_back({p.Deck->CardsTipText(), p.Deck->EmptyTipText()});
  }

  // Offers the top card of every pile a player can take from to every pile of the
  // position, and to an empty pile also the face-up cards below them (each plays as a
  // top card once the cards above it have gone), so that an empty pile meets many
  // ranks. Runs: the face-up cards below the top are offered to built piles too, as a
  // drag picks up a run. Returns the moves of top cards that some pile takes.
  std::vector<Move> Position(const std::vector<ShownPile>& Shown, bool Deep, bool Runs = false) {
    std::vector<Move> moves;
    t_.Held.resize(Shown.size());
    t_.EmptyInPlay.resize(Shown.size());
    t_.EmptyStages.resize(Shown.size());
    stage_ = StageOf(Shown);
    for (size_t j = 0; j < Shown.size(); ++j) {
      if (Shown[j].Deck->TopCard) t_.Held[j] = 1;
      else if (Live(Shown[j].Deck)) {
        t_.EmptyInPlay[j] = 1;
        t_.EmptyStages[j] |= static_cast<std::uint16_t>(1u << stage_);
      }
    }
    t_.LiveStages.resize(Shown.size());
    for (size_t j = 0; j < Shown.size(); ++j)
      if (Live(Shown[j].Deck)) t_.LiveStages[j] |= static_cast<std::uint16_t>(1u << stage_);
    const std::vector<Offer> tops = Offers(Shown, aliases_, nullptr, false);
    NotePicking(Shown, tops);
    ReadSourceTips(Shown);
    bool someEmpty = false;
    for (const ShownPile& p : Shown) someEmpty = someEmpty || (Deep && p.Deck->IsEmpty() && Live(p.Deck));
    const std::vector<Offer> deep = someEmpty || Runs ? Offers(Shown, aliases_, nullptr, true) : std::vector<Offer>{};
    std::vector<Answer> answers;
    // A top card is known by the pile it lies on: by source index, whether some pile
    // took it.
    std::vector<char> movable(Shown.size());
    for (size_t j = 0; j < Shown.size(); ++j) {
      TDeck* q = Shown[j].Deck;
      if (!Live(q)) continue;
      const TargetState st = StateOf(static_cast<int>(j), q);
      // Built tableau piles meet the runs a drag picks up; built foundations the cards
      // that lie face up under others, each of which plays as a top card once the
      // cards above it have gone: a foundation meets the next card of its order long
      // before random moves would free it.
      const bool runs = Runs && !q->IsEmpty() && (Shown[j].Kind == PileKind::Tableau || Shown[j].Kind == PileKind::Foundation);
      for (const Offer& o : (q->IsEmpty() && someEmpty) || runs ? deep : tops) {
        if (o.From == q) continue;
        answers.push_back(Ask(Shown, static_cast<int>(j), st, o));
        if (runs && Shown[j].Kind == PileKind::Tableau) NoteRefusedRun(answers.back(), o);
        if (answers.back().Accepted && answers.back().Top) {
          movable[static_cast<size_t>(o.Source)] = 1;
          t_.RanksOffered |= static_cast<std::uint16_t>(1u << o.Card->Rank());
          moves.push_back({o.Pile, static_cast<int>(j)});
        }
      }
    }
    for (Answer& a : answers) a.Movable = a.Top && movable[static_cast<size_t>(a.Source)];
    movable_ = std::move(movable);
    Keep(answers);
    // A stage of the game not yet reached in the deal may change what the piles take
    // (the base chosen, the stock run out, the reserve empty), a kind of pile may have
    // cards to offer that no emptied pile was offered in the deal (the waste, empty when
    // the piles were emptied at the start), and a pile may have shown that the game
    // refills it at once, so that it is asked as it stands once its source is spent
    // (Octave's reserves, which the stock refills, open only in the last pass): they
    // are emptied again.
    std::uint16_t offering = 0;
    for (const Offer& o : tops) offering |= KindBit(Shown[static_cast<size_t>(o.Source)].Kind);
    if (NewStage(Shown) || (emptying_ && (offering & ~emptiedFrom_))) Emptied(Shown, deal_);
    else if (emptying_ && refillsLearnt_) Emptied(Shown, deal_);
    return moves;
  }

  // Which piles in play with a face-up top card a player could pick up from (those
  // Tops offers), in the stage of the position.
  void NotePicking(const std::vector<ShownPile>& Shown, const std::vector<Offer>& Tops) {
    std::vector<char> picked(Shown.size());
    for (const Offer& o : Tops) picked[static_cast<size_t>(o.Source)] = 1;
    t_.PickedStages.resize(Shown.size());
    t_.UnpickedStages.resize(Shown.size());
    const auto bit = static_cast<std::uint16_t>(1u << stage_);
    for (size_t j = 0; j < Shown.size(); ++j) {
      const TDeck* q = Shown[j].Deck;
      if (!Live(q) || !q->TopCard || !q->TopCard->Face()) continue;
      (picked[j] ? t_.PickedStages : t_.UnpickedStages)[j] |= bit;
    }
  }

  static std::uint16_t KindBit(PileKind K) { return static_cast<std::uint16_t>(1u << static_cast<unsigned>(K)); }

  // Whether the position is in a stage of the game (Stage bits) that the piles were
  // not emptied in yet, in this deal.
  bool NewStage(const std::vector<ShownPile>& Shown) {
    return emptying_ && !(emptiedStages_ & (1u << StageOf(Shown)));
  }

  // Each pile that empties in play (tableau, reserve, cell, the stock once dealt, the
  // game's other piles), emptied for a moment and offered every card. Foundations are
  // not: once built, the game never empties them, and what an empty one takes is read
  // where the deal leaves one empty.
  // Of piles that show the same words, one per deal is emptied, another in the next.
  void Emptied(const std::vector<ShownPile>& Shown, int Deal) {
    deal_ = Deal;
    emptying_ = true;
    refillsLearnt_ = false;
    std::map<std::tuple<PileKind, QString, QString>, std::vector<size_t>> alike;
    for (size_t j = 0; j < Shown.size(); ++j) {
      TDeck* q = Shown[j].Deck;
      const PileKind kind = Shown[j].Kind;
      if (kind != PileKind::Tableau && kind != PileKind::Reserve && kind != PileKind::Cell && kind != PileKind::Stock &&
          kind != PileKind::Other)
        continue;
      if (!q->TopCard || !Live(q)) continue;
      alike[{kind, dealtTips_[j].first, dealtTips_[j].second}].push_back(j);
    }
    stage_ = StageOf(Shown);  // before any pile is lifted
    ReadSourceTips(Shown);
    bool asked = alike.empty();
    t_.RefilledFrom.resize(Shown.size());
    t_.StuckBottoms.resize(Shown.size());
    for (const auto& [words, piles] : alike) {
      const size_t j = piles[static_cast<size_t>(Deal) % piles.size()];
      TDeck* q = Shown[j].Deck;
      TCard* bottom = q->TopCard;
      while (bottom->CardBelow) bottom = bottom->CardBelow;
      // The kinds of pile that hold cards beside it: a pile the game refills at once
      // from one of them is never empty here.
      const std::uint16_t around = Around(Shown, j);
      // Where the game would refill it at once, it is not asked: the kinds of pile it
      // would have been offered cards of are noted as the answers dropped are (Finish).
      // It is asked as it stands once what refills it is spent.
      if (around & SpentSources(t_, static_cast<int>(j))) {
        t_.UnmetFrom.resize(Shown.size());
        for (const Offer& o : Offers(Shown, aliases_, q, true)) t_.UnmetFrom[j] |= KindBit(Shown[static_cast<size_t>(o.Source)].Kind);
        asked = PastItsSources(Shown, j) || asked;
        continue;
      }
      // A bottom card a player cannot pick up alone on the pile (a King's Way pile down
      // to its King, Prisoner's central pile, which only takes cards) keeps the pile
      // from emptying, as the latest position asked shows it (Guard of Honour's reserve
      // can be picked up from once the base is chosen).
      if (bottom->Face() && bottom != q->TopCard) {
        const TLiftedPile above(q, bottom->CardAbove());
        t_.StuckBottoms[j] = TopMayBeTaken(q) ? kBottomFree : kBottomStuck;
      }
      // The pile as a pick-up of all its cards leaves it: nothing moves, and the pile is
      // whole again when the view ends.
      const TLiftedPile lifted(q, bottom);
      std::vector<Answer> answers;
      const TargetState st = StateOf(static_cast<int>(j), q);
      for (const Offer& o : Offers(Shown, aliases_, q, true)) {
        answers.push_back(Ask(Shown, static_cast<int>(j), st, o));
        Answer& a = answers.back();
        a.Movable = a.Top && (a.Accepted || movable_[static_cast<size_t>(o.Source)]);
        a.Lifted = true;
        a.Around = around;
      }
      asked = asked || !answers.empty();
      Keep(answers);
    }
    // A stage whose position offered no card is tried again in its next position.
    if (!asked) return;
    emptiedStages_ |= static_cast<std::uint16_t>(1u << stage_);
    // The kinds of pile that had cards to offer: each lifted pile was offered them all
    // but its own.
    for (const Offer& o : Offers(Shown, aliases_, nullptr, false)) emptiedFrom_ |= KindBit(Shown[static_cast<size_t>(o.Source)].Kind);
  }

  // The kinds of pile (KindBit) other than the one at J that hold cards, the fan that
  // plays as the waste as the waste.
  std::uint16_t Around(const std::vector<ShownPile>& Shown, size_t J) const {
    std::uint16_t around = 0;
    for (size_t k = 0; k < Shown.size(); ++k)
      if (k != J && Shown[k].Deck->TopCard && Live(Shown[k].Deck)) around |= KindBit(Shown[k].Kind);
    for (const Alias& a : aliases_)
      if (a.Deck->TopCard) around |= KindBit(Shown[static_cast<size_t>(a.As)].Kind);
    return around;
  }

  // A pile the game refills at once stays refilled only while the piles that refill it
  // hold cards; once they are spent it empties, and takes what its rules let it take
  // (Confusion's tableau any card once the waste and the stock are used up). It is asked
  // so: every pile of the kinds that must be spent for it to stand empty (SpentSources)
  // emptied for a moment with it. Not where a pile of its own row refills it, which
  // cannot be spent without it. True where it was asked.
  bool PastItsSources(const std::vector<ShownPile>& Shown, size_t J) {
    const int row = J < t_.Rows.size() ? t_.Rows[J] : -1;
    const std::uint16_t spent = SpentSources(t_, static_cast<int>(J));
    std::vector<std::unique_ptr<TLiftedPile>> lifts;
    for (size_t k = 0; k < Shown.size(); ++k) {
      TDeck* p = Shown[k].Deck;
      if (k != J && !(k < t_.Rows.size() && t_.Rows[k] == row) && (spent & KindBit(Shown[k].Kind)) && p->TopCard && Live(p))
        lifts.push_back(std::make_unique<TLiftedPile>(p, BottomOf(p)));
    }
    for (const Alias& a : aliases_)
      if (a.Deck->TopCard && (spent & KindBit(Shown[static_cast<size_t>(a.As)].Kind)))
        lifts.push_back(std::make_unique<TLiftedPile>(a.Deck, BottomOf(a.Deck)));
    const std::uint16_t around = Around(Shown, J);
    if (lifts.empty() || (around & spent)) return false;
    TDeck* q = Shown[J].Deck;
    const std::uint8_t stage = stage_;
    stage_ = StageAsShown(Shown);
    std::vector<Answer> answers;
    {
      const TLiftedPile self(q, BottomOf(q));
      const TargetState st = StateOf(static_cast<int>(J), q);
      for (const Offer& o : Offers(Shown, aliases_, q, true)) {
        answers.push_back(Ask(Shown, static_cast<int>(J), st, o));
        Answer& a = answers.back();
        a.Movable = a.Top && (a.Accepted || movable_[static_cast<size_t>(o.Source)]);
        a.Lifted = true;
        a.Around = around;
      }
    }
    stage_ = stage;
    const bool asked = !answers.empty();
    Keep(answers);
    return asked;
  }

  static bool Live(const TDeck* D) { return D->Visible() && D->Enabled(); }

  // The pile at place N of the moves (Move, Offer::Pile); nullptr where there is none.
  TDeck* Pile(const std::vector<ShownPile>& Shown, int N) const {
    if (N < 0) return nullptr;
    const auto n = static_cast<size_t>(N);
    if (n < Shown.size()) return Shown[n].Deck;
    return n - Shown.size() < aliases_.size() ? aliases_[n - Shown.size()].Deck : nullptr;
  }

  // The listed pile a place of the moves stands for: the pile itself, or the one an
  // alias plays as; -1 where there is none.
  int Listed(const std::vector<ShownPile>& Shown, int N) const {
    if (N < 0) return -1;
    const auto n = static_cast<size_t>(N);
    if (n < Shown.size()) return N;
    return n - Shown.size() < aliases_.size() ? aliases_[n - Shown.size()].As : -1;
  }

  // After every step of the game (a click, a check tick): the piles, and the fan that
  // plays as the waste, looked up again. False where the deal is gone with some pile.
  bool FindAgain(const GameSession& S, std::vector<ShownPile>& Shown) {
    const bool all = helpgen::FindAgain(S, Shown);
    aliases_ = all ? FanAliases(S, Shown) : std::vector<Alias>{};
    return all;
  }

  // What the piles look like before a move the trials make for real (a click on an
  // empty pile, the game's check tick), to tell afterwards which cards arrived where.
  // The texts are read afterwards, for the piles that got cards: most moves change
  // few piles, and a pile's text rarely changes with the move that reaches it.
  struct Before {
    std::uint8_t Stage = 0;
    std::vector<int> Counts;
    std::vector<int> AliasCounts;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> Tops;  // rank, suit; 0 empty
    std::vector<char> TopsDown;  // the top card lies face down
  };
  static bool Unchanged(const Before& A, const Before& B) {
    return A.Counts == B.Counts && A.AliasCounts == B.AliasCounts && A.Tops == B.Tops && A.TopsDown == B.TopsDown;
  }
  Before Look(const std::vector<ShownPile>& Shown) {
    Before b;
    b.Stage = StageOf(Shown);
    for (const Alias& a : aliases_) b.AliasCounts.push_back(a.Deck->DuzizCount());
    for (const ShownPile& p : Shown) {
      const TDeck* q = p.Deck;
      b.Counts.push_back(q->DuzizCount());
      b.Tops.emplace_back(q->TopCard ? q->TopCard->Rank() : 0, q->TopCard ? q->TopCard->Suit() : 0);
      b.TopsDown.push_back(q->TopCard && !q->TopCard->Face());
    }
    return b;
  }

  // The cards the piles rest on and their top cards, before a player's move, to tell
  // afterwards which piles the game refilled.
  struct Footing {
    std::vector<const TCard*> Bottoms;  // by pile; nullptr empty
    // The top cards of the piles and of the fan, each with the listed pile it lies on.
    std::vector<std::pair<const TCard*, int>> Tops;
  };
  Footing FootingOf(const std::vector<ShownPile>& Shown) const {
    Footing f;
    for (const Alias& a : aliases_)
      if (a.Deck->TopCard) f.Tops.emplace_back(a.Deck->TopCard, a.As);
    for (size_t j = 0; j < Shown.size(); ++j) {
      f.Bottoms.push_back(BottomOf(Shown[j].Deck));
      if (Shown[j].Deck->TopCard) f.Tops.emplace_back(Shown[j].Deck->TopCard, static_cast<int>(j));
    }
    return f;
  }

  // The piles play emptied that the game filled again at once in the step since F (a
  // player's move and the check tick after it): a pile whose bottom card left it and
  // that holds instead the card another pile had on top; noted by that pile's kind.
  void NoteRefills(const std::vector<ShownPile>& Shown, const Footing& F) {
    t_.RefilledFrom.resize(Shown.size());
    for (size_t j = 0; j < Shown.size() && j < F.Bottoms.size(); ++j) {
      const TCard* now = BottomOf(Shown[j].Deck);
      if (!F.Bottoms[j] || !now || now == F.Bottoms[j]) continue;
      const std::uint16_t known = t_.RefilledFrom[j];
      for (const auto& [card, pile] : F.Tops)
        if (card == now && pile != static_cast<int>(j)) t_.RefilledFrom[j] |= KindBit(Shown[static_cast<size_t>(pile)].Kind);
      refillsLearnt_ = refillsLearnt_ || t_.RefilledFrom[j] != known;
    }
  }

  // The one pile (by index; a fan counts as the pile it plays as) that lost cards
  // since B; -1 where none or several did.
  int LoneLoser(const std::vector<ShownPile>& Shown, const Before& B) const {
    int source = -1, losers = 0;
    for (size_t j = 0; j < Shown.size(); ++j)
      if (Shown[j].Deck->DuzizCount() < B.Counts[j]) {
        source = static_cast<int>(j);
        ++losers;
      }
    for (size_t k = 0; k < aliases_.size() && k < B.AliasCounts.size(); ++k)
      if (aliases_[k].Deck->DuzizCount() < B.AliasCounts[k]) {
        source = aliases_[k].As;
        ++losers;
      }
    return losers == 1 ? source : -1;
  }

  // The cards that arrived on piles since B, kept as answers of Route: the pile a card
  // came from is the one pile that lost cards, where there is one.
  // From: the pile the player played from, where known: cards are kept only where it
  // is the one that lost cards (the game may have refilled it at once).
  void Arrivals(const std::vector<ShownPile>& Shown, const Before& B, std::uint8_t Via, int Only = -1, int From = -1) {
    const int source = LoneLoser(Shown, B);
    if (From >= 0 && source != From) return;
    t_.Moved.resize(Shown.size());
    // A card the game itself plays home to a foundation (an indicator's, once the
    // foundation reaches it) leaves a pile that a player still only looks at.
    bool home = Via == Route::Auto;
    for (size_t j = 0; j < Shown.size(); ++j)
      if (Shown[j].Deck->DuzizCount() > B.Counts[j] && Shown[j].Kind != PileKind::Foundation) home = false;
    for (size_t j = 0; j < Shown.size(); ++j)
      if (Shown[j].Deck->DuzizCount() > B.Counts[j] || (Shown[j].Deck->DuzizCount() < B.Counts[j] && !home))
        t_.Moved[j] = 1;
    std::vector<Answer> answers;
    for (size_t j = 0; j < Shown.size(); ++j) {
      TDeck* q = Shown[j].Deck;
      const int gain = q->DuzizCount() - B.Counts[j];
      if (gain <= 0 || static_cast<int>(j) == source || (Only >= 0 && static_cast<int>(j) != Only)) continue;
      TCard* landing = q->CardAt(gain);
      if (!landing) continue;
      Answer a;
      a.Target = static_cast<std::int16_t>(j);
      a.Source = static_cast<std::int16_t>(source);
      a.From = source >= 0 ? Shown[static_cast<size_t>(source)].Kind : PileKind::Other;
      a.Count = static_cast<std::uint8_t>(std::min(B.Counts[j], int{Answer::CountCap}));
      a.TopRank = B.Tops[j].first;
      a.TopSuit = B.Tops[j].second;
      a.TopDown = B.TopsDown[j];
      const TargetState st = StateOf(static_cast<int>(j), q, B.Counts[j] == 0);
      a.Tip = st.Tip;
      a.TipAsDealt = st.TipAsDealt;
      a.TipRank = st.TipRank;
      a.Rank = static_cast<std::uint8_t>(landing->Rank());
      a.Suit = a.TopRank ? static_cast<std::uint8_t>(landing->Suit()) : 0;
      a.Run = static_cast<std::uint8_t>(std::min(gain, 255));
      // A run a player's click moved: how its cards lie on each other.
      if (Via == Route::Click && gain > 1) {
        std::uint16_t shape = 0xFFFF;
        for (TCard* c = q->TopCard; c && c != landing && c->CardBelow; c = c->CardBelow) shape &= PairShape(c->CardBelow, c);
        a.Shape = shape;
      }
      a.Routes = Via;
      a.Stage = B.Stage;
      a.Accepted = true;
      a.Movable = true;
      if (Via == Route::Auto && source >= 0 && Shown[j].Kind == PileKind::Foundation)
        t_.AutoUpFrom |= static_cast<std::uint16_t>(1u << static_cast<unsigned>(a.From));
      answers.push_back(a);
    }
    Keep(answers);
  }

 private:
  // The stage of the position (Stage bits). The stock's first pass is over from the
  // first position of the deal that shows it empty.
  std::uint8_t StageOf(const std::vector<ShownPile>& Shown) {
    const std::uint8_t stage = StageAsShown(Shown);
    passed_ = passed_ || (stage & Stage::Passed);
    return stage;
  }
  // The same, for a position the play is not in (piles lifted for a moment): the deal's
  // stock stays as it was.
  std::uint8_t StageAsShown(const std::vector<ShownPile>& Shown) const {
    bool founded = false, passed = passed_, reserves = false, reservesEmpty = true;
    for (const ShownPile& p : Shown) {
      if (!p.Deck) continue;
      if (p.Kind == PileKind::Foundation) founded = founded || p.Deck->TopCard;
      if (p.Kind == PileKind::Stock && p.Deck->IsEmpty() && Live(p.Deck)) passed = true;
      if (p.Kind == PileKind::Reserve) {
        reserves = true;
        reservesEmpty = reservesEmpty && p.Deck->IsEmpty();
      }
    }
    return static_cast<std::uint8_t>((founded ? Stage::Founded : 0) | (passed ? Stage::Passed : 0) |
                                     (reserves && reservesEmpty ? Stage::ReserveOut : 0));
  }

  // Read once per pile and position: the texts are made up from the pile's rules.
  // Empty: as the pile reads empty (it may hold the cards that just arrived).
  TargetState StateOf(int Target, const TDeck* Q) { return StateOf(Target, Q, !Q->TopCard); }
  TargetState StateOf(int Target, const TDeck* Q, bool Empty) {
    TargetState st;
    const QString tip = Empty ? Q->EmptyTipText() : Q->CardsTipText();
    st.Tip = TipIndex(tip);
    // The rank an empty pile's text names, read once per text.
    if (Empty && !tipRanks_.count(st.Tip)) tipRanks_[st.Tip] = static_cast<std::uint8_t>(EmptyTipRank(*Q));
    if (static_cast<size_t>(Target) < dealtTips_.size()) {
      const auto& [cards, empty] = dealtTips_[static_cast<size_t>(Target)];
      st.TipAsDealt = tip == (Empty ? empty : cards);
    }
    if (Empty) st.TipRank = tipRanks_[st.Tip];
    return st;
  }

  // Whether each pile shows the text it had at the deal, as a source of cards: words on
  // where a pile's cards go count only while the pile shows them. Read once per
  // position, for the piles asked about.
  void ReadSourceTips(const std::vector<ShownPile>& Shown) { sourceAsDealt_.assign(Shown.size(), -1); }
  bool SourceAsDealt(const std::vector<ShownPile>& Shown, int Source) {
    const auto i = static_cast<size_t>(Source);
    if (i >= sourceAsDealt_.size() || i >= dealtTips_.size()) return true;
    if (sourceAsDealt_[i] < 0) sourceAsDealt_[i] = Shown[i].Deck->CardsTipText() == dealtTips_[i].first;
    return sourceAsDealt_[i] != 0;
  }

  Answer Ask(const std::vector<ShownPile>& Shown, int Target, const TargetState& St, const Offer& O) {
    TDeck* q = Shown[static_cast<size_t>(Target)].Deck;
    Answer a;
    a.SourceAsDealt = SourceAsDealt(Shown, O.Source);
    a.Target = static_cast<std::int16_t>(Target);
    a.Source = static_cast<std::int16_t>(O.Source);
    a.From = Shown[static_cast<size_t>(O.Source)].Kind;
    a.Count = static_cast<std::uint8_t>(std::min(q->DuzizCount(), int{Answer::CountCap}));
    if (q->TopCard) {
      a.TopRank = static_cast<std::uint8_t>(q->TopCard->Rank());
      a.TopSuit = static_cast<std::uint8_t>(q->TopCard->Suit());
      a.TopDown = !q->TopCard->Face();
    }
    a.Tip = St.Tip;
    a.TipAsDealt = St.TipAsDealt;
    a.TipRank = St.TipRank;
    a.Stage = stage_;
    TCard* landing = O.Card;
    bool action = false;
    if (q->OnAddWithRule) q->OnAddWithRule(q, landing, action, false);
    if (q->IsFullForClick()) action = false;
    if (!landing || landing->HostDeck != O.From) landing = O.Card;
    a.Top = O.Card == O.From->TopCard;
    const bool drag = TakesByDrag(O, q, a.Top, action);
    a.Routes = static_cast<std::uint8_t>((action ? Route::Rule : 0) | (drag ? Route::Drag : 0));
    a.Accepted = a.Routes != 0;
    a.Rank = static_cast<std::uint8_t>(landing->Rank());
    // What an empty pile takes is told by ranks; the suit counts only on a card.
    a.Suit = q->TopCard ? static_cast<std::uint8_t>(landing->Suit()) : 0;
    // The cards that move: from the landing card up to the card offered.
    std::uint16_t shape = 0xFFFF;
    int run = 1;
    for (TCard* c = O.Card; c && c != landing; c = c->CardBelow) {
      if (!c->CardBelow) {  // the landing card is not below the offered one
        run = 1;
        shape = 0xFFFF;
        break;
      }
      shape &= PairShape(c->CardBelow, c);
      ++run;
    }
    a.Run = static_cast<std::uint8_t>(std::min(run, 255));
    a.Shape = run > 1 ? shape : 0;
    return a;
  }

  // A drag picks up what the source's drag selection allows (the top card where it has
  // none), and asks the pile's drag rule where it has one, else the accept routine
  // (Accepted: its answer), for a top card or on a pile that takes groups.
  static bool TakesByDrag(const Offer& O, TDeck* Q, bool Top, bool Accepted) {
    bool drag = Top;
    if (O.From->OnDragSelect) {
      drag = true;
      O.From->OnDragSelect(O.Card, drag);
    }
    if (!drag || Q->IsFullForClick()) return false;
    if (Q->OnDragRule) Q->OnDragRule(O.Card, Q, drag);
    else drag = Accepted && (Q->AcceptCardGroup || Top);
    return drag;
  }

  std::int16_t TipIndex(const QString& Tip) {
    auto it = tipIndex_.find(Tip);
    if (it != tipIndex_.end()) return it->second;
    const auto i = static_cast<std::int16_t>(t_.Tips.size());
    t_.Tips.push_back(Tip);
    tipIndex_.emplace(Tip, i);
    return i;
  }

  // Each answer once: most positions repeat most answers of the one before.
  struct Key {
    std::uint64_t A, B, C;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& K) const {
      const std::uint64_t h = (K.A ^ (K.B * 0xC2B2AE3D27D4EB4Full) ^ (K.C * 0x165667B19E3779F9ull)) * 0x9E3779B97F4A7C15ull;
      return static_cast<size_t>(h ^ (h >> 29));
    }
  };
  static Key KeyOf(const Answer& A) {
    const std::uint64_t a = std::uint64_t{A.TopRank} | std::uint64_t{A.TopSuit} << 4 | std::uint64_t{A.Count} << 8 |
                            std::uint64_t{A.Rank} << 16 | std::uint64_t{A.Suit} << 20 | std::uint64_t{A.Run} << 24 |
                            std::uint64_t{A.Shape} << 32 | std::uint64_t{A.TipRank} << 48 |
                            std::uint64_t{A.TipAsDealt} << 52 | std::uint64_t{A.Accepted} << 53 |
                            std::uint64_t{A.Top} << 54 | std::uint64_t{A.Movable} << 55 |
                            std::uint64_t{A.SourceAsDealt} << 56 | std::uint64_t{A.TopDown} << 57 |
                            std::uint64_t{A.Stage & 7u} << 58;
    const std::uint64_t b = std::uint64_t(std::uint16_t(A.Target)) | std::uint64_t(std::uint16_t(A.Source)) << 16 |
                            std::uint64_t(std::uint16_t(A.Tip)) << 32 | std::uint64_t(A.From) << 48 |
                            std::uint64_t(A.Routes & 0x3F) << 56;
    return {a, b, std::uint64_t{A.Around} | std::uint64_t{A.Lifted} << 16};
  }

  // An open-addressed set of keys: the trials of one game ask hundreds of thousands
  // of questions, most of them asked before.
  class KeySet {
   public:
    bool Insert(const Key& K) {
      if ((used_ + 1) * 2 > slots_.size()) Grow();
      const size_t mask = slots_.size() - 1;
      for (size_t i = KeyHash{}(K) & mask;; i = (i + 1) & mask) {
        if (slots_[i] == K) return false;
        if (slots_[i] == kFree) {
          slots_[i] = K;
          ++used_;
          return true;
        }
      }
    }

   private:
    // Bits 61..63 of A, 62..63 of B and 17..63 of C are never set by KeyOf.
    static constexpr Key kFree{~std::uint64_t{0}, ~std::uint64_t{0}, ~std::uint64_t{0}};
    void Grow() {
      std::vector<Key> old(std::max<size_t>(slots_.size() * 2, 1u << 14), kFree);
      old.swap(slots_);
      used_ = 0;
      for (const Key& k : old)
        if (!(k == kFree)) Insert(k);
    }
    std::vector<Key> slots_;
    size_t used_ = 0;
  };

  // A pile with cards that refuses a card tells no rule: what goes on it is what it
  // takes. An empty pile's refusals are kept, since what it takes is read from them too.
  void Keep(std::vector<Answer>& Answers) {
    for (const Answer& a : Answers) {
      if ((a.Accepted || a.TopRank == 0) && keys_.Insert(KeyOf(a))) seen_.push_back(a);
      else if (!a.Accepted && a.TopRank != 0 && a.Target >= 0 && a.Tip >= 0) {
        NoteRefusal(a);
        NoteRefusedFit(a);
      }
    }
  }

  // A top card some pile took that a pile with a face-up top card refused, of the same
  // rank as that card or one rank from it (not turning the corner, which few orders
  // do): one a building rule may let go there. Not on a pile of thirteen cards or more,
  // which may be full. Kept without the pile's count, each once.
  void NoteRefusedFit(const Answer& A) {
    if (!A.Top || !A.Movable || A.TopDown || A.Count >= 13) return;
    if (std::abs(A.Rank - A.TopRank) > 1) return;
    Answer r = A;
    r.Count = 0;
    if (fitKeys_.Insert(KeyOf(r))) t_.RefusedFits.push_back(r);
  }

  // A run out of order that a built tableau pile refused, offered by its bottom card
  // (the cards above it go with it): kept once per pile and the ranks and suits that
  // meet, as what words that any group moves are held against.
  void NoteRefusedRun(const Answer& A, const Offer& O) {
    if (A.Accepted || A.Top || A.TopRank == 0 || A.TopDown || A.Target < 0) return;
    std::uint16_t shape = 0xFFFF;
    for (TCard* c = O.Card; c && c != O.From->TopCard; c = c->CardAbove()) {
      TCard* up = c->CardAbove();
      if (!up) return;
      shape &= PairShape(c, up);
    }
    if (shape & (RunShape::DownAny | RunShape::UpAny)) return;  // a run in sequence
    const auto key = std::make_tuple(A.Target, A.TopRank, A.TopSuit, A.Rank, A.Suit);
    if (!refusedRuns_.insert(key).second) return;
    t_.RefusedRuns.push_back(A);
  }

  // A refusal of a pile with cards, by the text it showed and the kind of pile the card came from.
  void NoteRefusal(const Answer& A) {
    if (t_.Refusals.size() <= static_cast<size_t>(A.Target)) t_.Refusals.resize(static_cast<size_t>(A.Target) + 1);
    std::vector<std::uint16_t>& byTip = t_.Refusals[static_cast<size_t>(A.Target)];
    if (byTip.size() <= static_cast<size_t>(A.Tip)) byTip.resize(static_cast<size_t>(A.Tip) + 1);
    byTip[static_cast<size_t>(A.Tip)] |= static_cast<std::uint16_t>(1u << static_cast<unsigned>(A.From));
  }

 public:
  // The answers of piles emptied for a moment in positions no player meets them empty
  // in are dropped: what the game refills at once, or never empties, was learnt only as
  // the play went on.
  void Finish() {
    t_.UnmetFrom.resize(t_.Kinds.size());
    std::erase_if(seen_, [&](const Answer& A) {
      if (!A.Lifted || !UnmetEmpty(t_, A)) return false;
      if (static_cast<size_t>(A.Target) < t_.UnmetFrom.size()) t_.UnmetFrom[static_cast<size_t>(A.Target)] |= KindBit(A.From);
      return true;
    });
    t_.Answers = std::move(seen_);
  }

 private:
  GameTrials& t_;
  std::map<QString, std::int16_t> tipIndex_;
  std::map<std::int16_t, std::uint8_t> tipRanks_;
  std::vector<std::pair<QString, QString>> dealtTips_;
  std::vector<Alias> aliases_;
  std::vector<Answer> seen_;
  KeySet keys_;
  KeySet fitKeys_;  // of RefusedFits
  std::set<std::tuple<int, int, int, int, int>> refusedRuns_;
  std::vector<char> movable_;  // by source pile: its top card some pile took in the position last asked
  std::vector<signed char> sourceAsDealt_;  // by pile: it shows the text it had at the deal (-1 not read yet)
  bool passed_ = false;     // the stock has run out in this deal
  std::uint8_t stage_ = 0;  // of the position asked about
  // The deal's piles were emptied for a moment (Emptied), in the stages of these bits,
  // in the deal of this number.
  bool emptying_ = false;
  std::uint16_t emptiedStages_ = 0;
  std::uint16_t emptiedFrom_ = 0;  // the kinds of pile (KindBit) that had cards to offer them
  bool refillsLearnt_ = false;     // a refill from a kind of pile not known before was seen since
  int deal_ = 0;
};

// The index of D among the shown piles; -1 where it is not listed.
int IndexOf(const std::vector<ShownPile>& Shown, const TDeck* D) {
  for (size_t i = 0; i < Shown.size(); ++i)
    if (Shown[i].Deck == D) return static_cast<int>(i);
  return -1;
}

// The kind of the pile at place N of the moves: an alias is no pile of the page.
PileKind KindAt(const std::vector<ShownPile>& Shown, int N) {
  return N >= 0 && static_cast<size_t>(N) < Shown.size() ? Shown[static_cast<size_t>(N)].Kind : PileKind::Other;
}

PileKind KindOf(const std::vector<ShownPile>& Shown, const TDeck* D) { return KindAt(Shown, IndexOf(Shown, D)); }

bool SameKinds(const std::vector<ShownPile>& Shown, const std::vector<PileKind>& Kinds) {
  if (Shown.size() != Kinds.size()) return false;
  for (size_t i = 0; i < Shown.size(); ++i)
    if (Shown[i].Kind != Kinds[i]) return false;
  return true;
}

// The game's check tick, with the cards its own moves bring noted as such. False where
// it ended the deal (a game lost at its check tick empties the board).
bool Tick(GameSession& S, std::vector<ShownPile>& Shown, Trier& T) {
  const auto before = T.Look(Shown);
  S.CheckTimer().Fire();
  if (!T.FindAgain(S, Shown)) return false;
  T.Arrivals(Shown, before, Route::Auto);
  return true;
}

// A free card that a foundation takes, still there after the game's check tick: the
// ticks are fired on, as the timer goes on firing while the player thinks, and a card
// that RestTicks ticks in a row leave where it is, is noted as one the game leaves to
// the player (Stayed). Once per kind of card (its pile's kind, whether the foundation
// was empty and the card's rank then, the Autoplay setting): the ticks cost time.
// Returns the moves of the position reached; Dealt false where the deal is gone.
using StayKey = std::tuple<int, bool, int, bool>;
std::vector<Move> Settle(GameSession& S, std::vector<ShownPile>& Shown, Trier& Tr, GameTrials& T,
                         std::vector<Move> Moves, int RestTicks, std::set<StayKey>& Known, bool& Dealt) {
  if (RestTicks <= 0) return Moves;
  const bool autoplay = S.AutoPlayOff == 0;
  struct Up {
    int From, To;
    StayKey Key;
  };
  auto ups = [&] {
    std::vector<Up> out;
    for (const Move& m : Moves) {
      const int from = Tr.Listed(Shown, m.From);
      const TDeck* source = Tr.Pile(Shown, m.From);
      const TDeck* to = Tr.Pile(Shown, m.To);
      if (from < 0 || !source || !to || !IsFoundation(*to) || IsFoundation(*source)) continue;
      const bool empty = to->IsEmpty();
      out.push_back({m.From, m.To, {static_cast<int>(KindAt(Shown, from)), empty, empty ? source->TopCard->Rank() : 0, autoplay}});
    }
    return out;
  };
  std::vector<Up> now = ups();
  if (std::none_of(now.begin(), now.end(), [&](const Up& U) { return !Known.count(U.Key); })) return Moves;
  int idle = 0;
  for (int tick = 0; tick < 3 * RestTicks && idle < RestTicks; ++tick) {
    const auto before = Tr.Look(Shown);
    if (!Tick(S, Shown, Tr)) {
      Dealt = false;
      return {};
    }
    if (Trier::Unchanged(before, Tr.Look(Shown))) {
      ++idle;
      continue;
    }
    idle = 0;
    Moves = Tr.Position(Shown, false);
    now = ups();
    if (now.empty()) return Moves;
  }
  if (idle < RestTicks) return Moves;
  for (const Up& u : now) {
    if (!Known.insert(u.Key).second) continue;
    const TDeck* source = Tr.Pile(Shown, u.From);
    const int from = Tr.Listed(Shown, u.From);
    StayedCard c;
    c.Source = static_cast<std::int16_t>(from);
    c.Target = static_cast<std::int16_t>(u.To);
    c.From = KindAt(Shown, from);
    c.Rank = static_cast<std::uint8_t>(source->TopCard->Rank());
    c.Suit = static_cast<std::uint8_t>(source->TopCard->Suit());
    c.TargetEmpty = std::get<1>(u.Key);
    c.Autoplay = autoplay;
    c.Base = static_cast<std::uint8_t>(DealtBaseRank(Shown));
    c.Ticks = idle;
    T.Stayed.push_back(c);
  }
  return Moves;
}

// Clicks the stock, and where it held cards, notes how many each pile got. False where
// the click ended the deal.
bool StockClick(GameSession& S, std::vector<ShownPile>& Shown, GameTrials& T, Trier& Tr) {
  const bool held = !S.Stock->IsEmpty();
  const auto look = Tr.Look(Shown);
  const std::vector<int>& before = look.Counts;
  S.Stock->Click();
  if (!Tr.FindAgain(S, Shown)) return false;
  if (!held) return true;
  Tr.Arrivals(Shown, look, Route::Stock);  // marks the piles that changed as Moved
  ++T.StockClicks;
  T.StockGains.resize(Shown.size());
  T.StockHeld.resize(Shown.size());
  for (size_t i = 0; i < Shown.size(); ++i)
    if (const int n = Shown[i].Deck->DuzizCount() - before[i]; n > 0 && Shown[i].Deck != S.Stock) {
      T.StockGains[i] |= 1u << std::min(n, 31);
      T.StockHeld[i] |= 1u << std::min(Shown[i].Deck->DuzizCount(), 31);
    }
  return true;
}

// The fan of a three-card waste, left off the page, plays as the waste.
std::vector<Alias> FanAliases(const GameSession& S, const std::vector<ShownPile>& Shown) {
  const int waste = IndexOf(Shown, S.Waste);
  if (S.WasteFan && IndexOf(Shown, S.WasteFan) < 0 && waste >= 0) return {{S.WasteFan, waste}};
  return {};
}

// The empty piles, by index, that the game fills itself on a click.
std::vector<size_t> FillableOnClick(const GameSession& S, const std::vector<ShownPile>& Shown) {
  std::vector<size_t> fillable;
  for (size_t j = 0; j < Shown.size(); ++j)
    if (Shown[j].Deck != S.Stock && Shown[j].Deck->IsEmpty() && Shown[j].Deck->OnEmptySelect && Trier::Live(Shown[j].Deck))
      fillable.push_back(j);
  return fillable;
}

// The piles, by index, whose face-down top card a click turns up (a player turns it
// before building on it).
std::vector<size_t> TurnableOnClick(const GameSession& S, const std::vector<ShownPile>& Shown) {
  std::vector<size_t> out;
  for (size_t j = 0; j < Shown.size(); ++j) {
    TDeck* q = Shown[j].Deck;
    if (q == S.Stock || !q->TopCard || q->TopCard->Face() || !Trier::Live(q) || !q->OnSelect ||
        TBoard::IsRefuseSelect(q->OnSelect))
      continue;
    bool action = false, clickable = false, onClick = false;
    TCard* top = q->TopCard;
    q->OnSelect(q, top, action, false, clickable, onClick);
    if (onClick) out.push_back(j);
  }
  return out;
}

// The top cards and empty piles (by index: from, to) that Moves do not pair: a card
// clicked over, played for real, may fill what the accept routine refused.
std::vector<std::pair<size_t, size_t>> RefusedToEmpty(const GameSession& S, const std::vector<ShownPile>& Shown,
                                                      const std::vector<Move>& Moves) {
  std::vector<std::pair<size_t, size_t>> tries;
  for (size_t j = 0; j < Shown.size(); ++j) {
    TDeck* q = Shown[j].Deck;
    if (!q->IsEmpty() || q == S.Stock || !Trier::Live(q)) continue;
    for (size_t k = 0; k < Shown.size(); ++k) {
      TDeck* p = Shown[k].Deck;
      if (k != j && p->TopCard && p->TopCard->Face() && p != S.Stock && Trier::Live(p) &&
          std::find(Moves.begin(), Moves.end(), Move{static_cast<int>(k), static_cast<int>(j)}) == Moves.end())
        tries.emplace_back(k, j);
    }
  }
  return tries;
}

// Of Moves, those that take a card up onto a foundation from another kind of pile.
std::vector<Move> MovesUp(const std::vector<ShownPile>& Shown, const std::vector<Move>& Moves) {
  std::vector<Move> up;
  for (const Move& mv : Moves)
    if (KindAt(Shown, mv.To) == PileKind::Foundation && KindAt(Shown, mv.From) != PileKind::Foundation) up.push_back(mv);
  return up;
}

// Of Moves, those that leave their pile empty (a tableau, reserve or cell pile of one
// card), so that what an empty pile takes is tried where play can empty one.
std::vector<Move> MovesThatEmpty(const GameSession& S, const std::vector<ShownPile>& Shown, const Trier& Tr,
                                 const std::vector<Move>& Moves) {
  std::vector<Move> out;
  for (const Move& mv : Moves) {
    const TDeck* from = Tr.Pile(Shown, mv.From);
    if (from && from != S.Stock && from != S.Waste && from->DuzizCount() == 1) out.push_back(mv);
  }
  return out;
}

// A click on the top card of the pile at place From (as in Move), then on the pile at
// place To, as a player plays a card over; each click may change the piles. False where
// the clicks ended the deal.
bool PlayByClicks(GameSession& S, std::vector<ShownPile>& Shown, Trier& Tr, int From, int To) {
  if (TDeck* from = Tr.Pile(Shown, From)) from->Click();
  if (!Tr.FindAgain(S, Shown)) return false;
  if (TDeck* to = Tr.Pile(Shown, To)) to->Click();
  if (!Tr.FindAgain(S, Shown)) return false;
  if (TDeck* sel = S.Board().SelectedDeck) sel->Click();  // a refused selection is dropped
  return Tr.FindAgain(S, Shown);
}

// What a steered move changed, for the trials to ask the piles again only where play
// reached something new.
struct Steered {
  bool Moved = false;   // the board changed
  bool Played = false;  // a card or run was played from one pile to another
  int From = -1, To = -1;  // those piles, by index in the shown piles; -1 one not listed
};

// The moves of a player who means to win, taken from the engine's own list of the
// position's moves (the list the hint and the demonstration play from): a card that
// goes up to a foundation first, then one that turns up a face-down card, one that
// empties its pile, a run, a card onto one of its suit; never a move back to a
// position the play has stood on. Where no card moves, the dealing pile is clicked,
// and where it is empty, the redeal is taken while Redeals lasts. Random moves seldom
// reach a built foundation, an emptied pile or a long run; a steered game reaches them
// as a player does, in positions the game really reaches. The caller looks the piles
// up again after each move (FindAgain).
class TrialSteer final : public TSessionSteer {
 public:
  TrialSteer(GameSession& S, std::vector<ShownPile>& Shown, std::mt19937& Rng, GameTrials& T, Trier& Tr)
      : TSessionSteer(S), shown_(Shown), rng_(Rng), t_(T), tr_(Tr) {}

  Steered Move() {
    const TStep step = Step();
    if (step.Kind == TKind::None) return {};
    if (step.Kind != TKind::Move || step.Ended || step.To == step.From) return {true};
    return {true, true, from_, to_};
  }

 protected:
  std::vector<TCandidate> offered() override {
    TBoard& b = board();
    std::vector<TCandidate> list = BuildCandidates(b, nullptr, TBoard::CandidateSearchKind::Next);
    std::vector<std::pair<int, size_t>> ranked;
    for (size_t i = 0; i < list.size(); ++i) {
      TCard* card = list[i].Card;
      TDeck* to = list[i].Pile;
      if (!Playable(card, to)) continue;
      TDeck* from = card->HostDeck;
      const PileKind fromKind = KindOf(shown_, from);
      int score = static_cast<int>(rng_() % 100);
      TCard* below = card->CardBelow;
      if (to == from) score += 150;  // the pile's own action on a click (a pair taken off, a card turned)
      else if (IsFoundation(*to)) score += 1000;
      else {
        if (below && !below->Face()) score += 400;
        if (!below && to->TopCard && (fromKind == PileKind::Tableau || fromKind == PileKind::Reserve || fromKind == PileKind::Cell))
          score += 300;
        if (card != from->TopCard) score += 200;
        if (to->TopCard && to->TopCard->Suit() == card->Suit()) score += 60;
        if (!below && !to->TopCard) score -= 300;  // a whole pile onto an empty one gains nothing
      }
      ranked.emplace_back(score, i);
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& A, const auto& B) { return A.first > B.first; });
    std::vector<TCandidate> out;
    for (const auto& [score, i] : ranked) out.push_back(list[i]);
    return out;
  }

  // The list is the click search's: the move is played by the player's clicks.
  bool play(TCard* Card, TDeck* To) override {
    // Where the move goes, read before the clicks that may lay the piles anew.
    from_ = IndexOf(shown_, Card->HostDeck);
    to_ = IndexOf(shown_, To);
    TSessionSteer::play(Card, To);
    return tr_.FindAgain(session_, shown_);
  }

  bool clickDealing(TDeck& Pile) override {
    if (&Pile == session_.Stock) return StockClick(session_, shown_, t_, tr_);
    Pile.Click();
    return tr_.FindAgain(session_, shown_);
  }

  bool mayRedeal() override { return redeals_-- > 0; }

 private:
  std::vector<ShownPile>& shown_;
  std::mt19937& rng_;
  GameTrials& t_;
  Trier& tr_;
  int redeals_ = 2;
  int from_ = -1, to_ = -1;  // the last move's piles, by index in the shown piles
};

// What the steered play looks for: foundations started, piles emptied; and how far it
// got: cards gone up, cards still face down, the stock's cards.
struct Ground {
  int Started = 0, Empty = 0;
  int Up = 0, Down = 0, Stock = 0;
  bool operator==(const Ground&) const = default;
};
Ground GroundOf(const GameSession& S, const std::vector<ShownPile>& Shown) {
  Ground g;
  for (const ShownPile& p : Shown) {
    if (IsFoundation(*p.Deck)) {
      g.Started += !p.Deck->IsEmpty();
      g.Up += p.Deck->DuzizCount();
    } else if (p.Deck->IsEmpty() && Trier::Live(p.Deck)) {
      ++g.Empty;
    }
    for (const TCard* c = p.Deck->TopCard; c; c = c->CardBelow) g.Down += !c->Face();
  }
  if (S.Stock) g.Stock = S.Stock->DuzizCount();
  return g;
}

}  // namespace

std::vector<char> StillPiles(const GameTrials& T) {
  std::vector<char> still(T.Kinds.size());
  if (!T.SameLayout || T.Deals == 0) return still;
  for (size_t i = 0; i < still.size(); ++i) still[i] = i < T.Held.size() && T.Held[i] && !(i < T.Moved.size() && T.Moved[i]);
  for (const Answer& a : T.Answers) {
    if (!a.Accepted) continue;
    if (a.Target >= 0) still[static_cast<size_t>(a.Target)] = 0;
    // A card the game itself played home to a foundation (an indicator's) leaves a
    // pile that a player only looks at.
    const bool home = a.Routes == Route::Auto && a.Target >= 0 && static_cast<size_t>(a.Target) < T.Kinds.size() &&
                      T.Kinds[static_cast<size_t>(a.Target)] == PileKind::Foundation;
    if (a.Source >= 0 && !home) still[static_cast<size_t>(a.Source)] = 0;
  }
  return still;
}

std::vector<char> CoveredPiles(const GameTrials& T) {
  std::vector<char> covered(T.Places.size());
  if (!T.SameLayout || T.Deals == 0) return covered;
  for (size_t i = 0; i < T.Places.size(); ++i) {
    if (i < T.Held.size() && T.Held[i]) continue;
    for (size_t j = i + 1; j < T.Places.size() && !covered[i]; ++j) covered[i] = T.Places[j] == T.Places[i];
  }
  for (const Answer& a : T.Answers)
    if (a.Accepted && a.Target >= 0 && static_cast<size_t>(a.Target) < covered.size()) covered[static_cast<size_t>(a.Target)] = 0;
  return covered;
}

bool EmptiedInPlay(const GameTrials& T, const std::vector<int>& Piles) {
  for (int i : Piles)
    if (i >= 0 && static_cast<size_t>(i) < T.EmptyInPlay.size() && T.EmptyInPlay[static_cast<size_t>(i)]) return true;
  return false;
}

bool NeverEmpties(const GameTrials& T, int Pile) {
  const auto i = static_cast<size_t>(Pile);
  return Pile >= 0 && i < T.StuckBottoms.size() && T.StuckBottoms[i] == kBottomStuck && !EmptiedInPlay(T, {Pile});
}

std::uint16_t RefillSources(const GameTrials& T, int Pile) {
  const auto i = static_cast<size_t>(Pile);
  if (Pile < 0 || i >= T.Rows.size() || i >= T.Kinds.size()) return 0;
  std::map<int, std::uint16_t> rows;  // the rows of its kind, each with the kinds it was refilled from
  for (size_t k = 0; k < T.RefilledFrom.size() && k < T.Rows.size() && k < T.Kinds.size(); ++k)
    if (T.Kinds[k] == T.Kinds[i]) rows[T.Rows[k]] |= T.RefilledFrom[k];
  const std::uint16_t row = rows[T.Rows[i]];
  // A pile of the kind seldom emptied in the trials is refilled as its kind's others are,
  // but from piles of another kind only: a row refilled from a pile of its own kind (the
  // centre of Criss-Cross) is the one that feeds them. A row seen refilled takes only
  // the sources of the rows refilled as it is, from some kind of pile it is too: the
  // piles of one kind may be refilled from different piles (Braid's side piles beside
  // the braid from the braid, the outer ones from the waste or the stock).
  std::uint16_t kind = 0;
  for (const auto& [r, from] : rows)
    if (r != T.Rows[i] && (!row || (from & row))) kind |= from;
  return static_cast<std::uint16_t>(row | (kind & ~(1u << static_cast<unsigned>(T.Kinds[i]))));
}

std::uint16_t SpentSources(const GameTrials& T, int Pile) {
  std::uint16_t spent = RefillSources(T, Pile), done = 0;
  if (!spent) return 0;
  const int row = T.Rows[static_cast<size_t>(Pile)];
  const auto bit = [](PileKind K) { return static_cast<std::uint16_t>(1u << static_cast<unsigned>(K)); };
  for (;;) {
    // A click on the stock puts a card on the waste: the waste is spent once the stock is.
    if (spent & bit(PileKind::Waste)) spent |= bit(PileKind::Stock);
    const std::uint16_t fresh = spent & ~done;
    if (!fresh) return spent;
    done = spent;
    for (size_t k = 0; k < T.Kinds.size() && k < T.Rows.size(); ++k)
      if (T.Rows[k] != row && (fresh & bit(T.Kinds[k]))) spent |= RefillSources(T, static_cast<int>(k));
  }
}

bool UnmetEmpty(const GameTrials& T, const Answer& A) {
  return A.Lifted && ((A.Around & SpentSources(T, A.Target)) || NeverEmpties(T, A.Target));
}

bool AskedOnceSpent(const GameTrials& T, const std::vector<int>& Piles) {
  for (int p : Piles) {
    const std::uint16_t spent = SpentSources(T, p);
    if (!spent) continue;
    for (const Answer& a : T.Answers)
      if (a.Lifted && a.TopRank == 0 && a.Target == p && !(a.Around & spent)) return true;
  }
  return false;
}

namespace {

// The trials play at once: a game won on the way celebrates without sleeping. The
// clock in force before is restored, a test's own fake one included.
class TrialClock {
 public:
  TrialClock() : before_(Clock::current()) { Clock::install(&fake_); }
  ~TrialClock() { Clock::install(&before_); }
  TrialClock(const TrialClock&) = delete;
  TrialClock& operator=(const TrialClock&) = delete;

 private:
  Clock& before_;
  FakeClock fake_;
};

}  // namespace

GameTrials TryGame(GameSession& S, int Game, const TrialPlan& Plan) {
  GameTrials t;
  TryMore(S, Game, Plan, t);
  return t;
}

void TryMore(GameSession& S, int Game, const TrialPlan& Plan, GameTrials& t) {
  const TrialClock clock;
  Trier trier(t);
  std::set<StayKey> stayed;  // the kinds of card already seen to stay
  TBoard& b = S.Board();
  const int earlier = t.Deals;  // deals of earlier trials
  for (std::uint32_t seed : Plan.Seeds) {
    S.GameNumber = Game;
    S.ReplayDeal = 1;
    S.DealNumber = seed;
    if (!S.NewGame()) break;
    b.WarnEnabled = false;
    // Every other deal is played as a player who switched Autoplay off plays it, where
    // the game offers the switch: the cards Autoplay would take up are then the
    // player's to move. Its scores are not the ones the page gives.
    const bool manual = Plan.Offer && t.Deals % 2 == 1 && GameHasAutoPlay(Game);
    S.AutoPlayOff = manual ? 1 : 0;
    if (!Plan.Offer) {  // the scores alone
      ++t.Deals;
      t.DealtScores.push_back(b.Score());
      S.CheckTimer().Fire();
      t.StartScores.push_back(b.Score());
      continue;
    }
    // The piles as dealt: later piles keep their places in the list. Each step of the
    // game below looks them up again (Trier::FindAgain), and a step that ends the deal
    // ends its trials.
    std::vector<ShownPile> shown = ShownPiles(S);
    if (Plan.AtDeal) Plan.AtDeal(shown);
    ++t.Deals;
    if (!manual) t.DealtScores.push_back(b.Score());
    bool same = true;
    if (t.Deals == 1) {
      std::map<std::tuple<PileKind, QString, QString>, int> rows;
      for (const ShownPile& p : shown) {
        t.Rows.push_back(rows.try_emplace({p.Kind, p.Deck->CardsTipText(), p.Deck->EmptyTipText()}, static_cast<int>(rows.size()))
                             .first->second);
        t.Kinds.push_back(p.Kind);
        t.Names.push_back(p.Name.One ? QString::fromUtf8(p.Name.One).toLower() : QString());
        t.Places.emplace_back(p.Deck->VLeft(), p.Deck->VTop());
      }
      for (const TDeck* d : b.Decks())
        for (const TCard* c = d->TopCard; c; c = c->CardBelow) t.RanksInPlay |= static_cast<std::uint16_t>(1u << c->Rank());
    } else if (!SameKinds(shown, t.Kinds)) {
      // The piles of another shape of deal cannot be told apart by their place.
      t.SameLayout = same = false;
    }
    // The game's own check: base cards and automatic moves the deal brings, and the
    // score the game starts from.
    if (!same) {
      S.CheckTimer().Fire();
      if (!manual) t.StartScores.push_back(b.Score());
      continue;
    }
    trier.StartDeal(shown, FanAliases(S, shown));
    const bool ticked = Tick(S, shown, trier);
    if (!manual) t.StartScores.push_back(b.Score());
    if (!ticked) continue;
    if (Plan.AfterFirstTick) Plan.AfterFirstTick(shown);
    trier.StartDeal(shown, FanAliases(S, shown));
    std::mt19937 rng(seed * 7919u + static_cast<std::uint32_t>(Game));
    std::vector<Move> moves = trier.Position(shown, true);
    trier.Emptied(shown, t.Deals - 1);
    bool dealt = true;  // the deal is still on the board
    std::set<StayKey>& stayKnown = stayed;
    moves = Settle(S, shown, trier, t, std::move(moves), Plan.RestTicks, stayKnown, dealt);
    const int deal = t.Deals - 1 - earlier;  // of this plan
    const int every = std::max(Plan.LongEvery, 1);
    const bool longer = deal % every == 0;
    const int length = longer ? std::max(Plan.Moves, Plan.LongMoves) : Plan.Moves;
    for (int m = 0; dealt && m < length && !S.Won && S.GameDealt; ++m) {
      // A card played from pile to pile (not a click on the stock, which may gather and
      // deal the piles anew): the piles it emptied that the game refilled at once.
      const Trier::Footing footing = trier.FootingOf(shown);
      bool played = false;
      // Now and then a click on an empty pile that the game fills on a click, or a card
      // clicked over to an empty pile that the accept routine refused it for.
      const std::vector<size_t> fillable = FillableOnClick(S, shown);
      const std::vector<std::pair<size_t, size_t>> tries = RefusedToEmpty(S, shown, moves);
      const std::vector<size_t> turnable = TurnableOnClick(S, shown);
      if (!turnable.empty() && rng() % 2 == 0) {
        // A face-down top card turned up by a click, as a player does before building.
        shown[turnable[rng() % turnable.size()]].Deck->Click();
        dealt = trier.FindAgain(S, shown);
      } else if (!tries.empty() && rng() % 4 == 0) {
        const auto [k, j] = tries[rng() % tries.size()];
        const auto before = trier.Look(shown);
        dealt = PlayByClicks(S, shown, trier, static_cast<int>(k), static_cast<int>(j));
        played = true;
        if (dealt) trier.Arrivals(shown, before, Route::Click, static_cast<int>(j));
      } else if (!fillable.empty() && rng() % 3 == 0) {
        const auto before = trier.Look(shown);
        const size_t clicked = fillable[rng() % fillable.size()];
        shown[clicked].Deck->Click();
        dealt = trier.FindAgain(S, shown);
        if (dealt) trier.Arrivals(shown, before, Route::EmptyClick, static_cast<int>(clicked));
      } else if (moves.empty() || rng() % 5 == 0) {
        if (!S.Stock) break;
        dealt = StockClick(S, shown, t, trier);
      } else {
        // A card that goes up is played first now and then, and always in the longer
        // deals, as a player who means to win plays: foundations that random moves
        // would rarely build on grow, and show how they are built.
        // Else, now and then, a card that leaves its pile empty.
        const std::vector<Move> up = MovesUp(shown, moves);
        const std::vector<Move> emptying = MovesThatEmpty(S, shown, trier, moves);
        const auto& pick = !up.empty() && (longer || rng() % 2 == 0) ? up
                           : !emptying.empty() && rng() % 2 == 0                   ? emptying
                                                                                    : moves;
        const Move mv = pick[rng() % pick.size()];
        dealt = PlayByClicks(S, shown, trier, mv.From, mv.To);
        played = true;
      }
      if (!dealt || !(dealt = Tick(S, shown, trier))) break;
      if (played) trier.NoteRefills(shown, footing);
      // Every third position, runs are offered to built piles as well.
      moves = trier.Position(shown, false, m % 3 == 2);
      moves = Settle(S, shown, trier, t, std::move(moves), Plan.RestTicks, stayKnown, dealt);
    }
    // The first longer deals play on, steered as a player who means to win plays it
    // (one with Autoplay, one without, where the game offers the switch). Each
    // move is kept as what the pile it went to took; the piles are asked about every
    // card where the play reached something new (a pile emptied, a foundation
    // started), and now and then besides.
    if (dealt && longer && deal / every < Plan.SteeredDeals) {
      TrialSteer steer(S, shown, rng, t, trier);
      Ground ground = GroundOf(S, shown);
      for (int m = 0, idle = 0; m < Plan.SteeredMoves && idle < Plan.SteeredIdle && !S.Won && S.GameDealt; ++m) {
        const auto before = trier.Look(shown);
        const Trier::Footing footing = trier.FootingOf(shown);
        const Steered step = steer.Move();
        if (!step.Moved || !trier.FindAgain(S, shown)) break;
        // The move itself, made by the player's clicks, is a card (or run) a pile took.
        if (step.Played && step.To >= 0) trier.Arrivals(shown, before, Route::Click, step.To, step.From);
        if (!Tick(S, shown, trier) || !steer.StandOn()) break;
        if (step.Played) trier.NoteRefills(shown, footing);
        // Every card offered where a pile was emptied or a foundation started, and now
        // and then besides: what piles refuse shows only so.
        const Ground now = GroundOf(S, shown);
        if (now.Empty > ground.Empty || now.Started > ground.Started) trier.Position(shown, now.Empty > ground.Empty);
        else if (m % 25 == 24 || trier.NewStage(shown)) trier.Position(shown, false);
        idle = now == ground ? idle + 1 : 0;
        ground = now;
      }
    }
  }
  trier.Finish();
  S.AutoPlayOff = 0;
}

}  // namespace orv::helpgen
