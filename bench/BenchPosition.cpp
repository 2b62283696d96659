/*
 * Writes a board as text and lays such text back on a board, so that a benchmark can start from a
 * fixed position. The writer compares each pile with properties taken from a fresh deal and says
 * only the differences; the reader deals the same game, strips it and applies the text over it.
 * Both walk the board's piles in the same order and share the pile names and card letters, so a
 * change to the format must be made on both sides. The stuck-check functions run on a board laid
 * this way and count how often the piles' add rules are asked.
 */
#include "BenchPosition.h"

#include "cardtable/TBoard.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <cstring>
#include <sstream>

namespace orv::bench {

namespace {

// A letter's place is the rank less 1, and likewise for Suits below; CardToken and CardIndex both
// rely on this order.
constexpr char Ranks[] = "A23456789TJQK";
constexpr char Suits[] = "CDHS";

// Single piles are searched before the slots, so a pile found in both takes its single name.
// Place, counted from 1, is used only when neither holds the pile.
std::string PileName(const GameSession& Game, const TDeck* Pile, int Place) {
  for (size_t i = 0; i < Game.SinglePiles.size(); ++i)
    if (Game.SinglePiles[i] == Pile) {
      if (i == 0) return "waste";
      if (i == 1) return "stock";
      if (i == 2) return "wastefan";
      return "single" + std::to_string(i);
    }
  for (int i = 1; i <= GameSession::PileSlotCount; ++i)
    if (Game.PileSlots[static_cast<size_t>(i)] == Pile) {
      // The ranges are tested from the highest start down, so the first that fits is the right
      // one. The + 1 makes the slot at FoundationSlots itself "f1".
      if (i >= GameSession::FoundationSlots) return "f" + std::to_string(i - GameSession::FoundationSlots + 1);
      if (i >= GameSession::ReserveSlots) return "r" + std::to_string(i - GameSession::ReserveSlots + 1);
      if (i >= GameSession::TableauSlots) return "t" + std::to_string(i - GameSession::TableauSlots + 1);
      return "slot" + std::to_string(i);
    }
  return "pile" + std::to_string(Place);
}

TPileProperties PropertiesOf(const TDeck& d) {
  // Filled by position: the order must be that of TPileProperties' fields, as two swapped numbers
  // would still compile and be written under each other's key.
  return {d.CardVal(), d.FillEmpty, d.ShowEmpty(), d.Tag(), d.DeckTag, d.DisabledTag, d.MaxCardCount,
          d.Wait,      d.AvoidInClickMove, d.Visible(), d.Enabled()};
}

// The properties as "key value" words, those that differ from Dealt's.
std::string PropertyWords(const TPileProperties& p, const TPileProperties& Dealt) {
  std::string out;
  auto number = [&out](const char* key, int v, int dealt) {
    if (v != dealt) out += std::string(" ") + key + " " + std::to_string(v);
  };
  number("base", p.Base, Dealt.Base);
  number("fill", p.Fill, Dealt.Fill);
  number("look", p.Look, Dealt.Look);
  number("tag", p.Tag, Dealt.Tag);
  number("decktag", p.DeckTag, Dealt.DeckTag);
  number("lock", p.Lock, Dealt.Lock);
  number("max", p.Max, Dealt.Max);
  number("wait", p.Wait, Dealt.Wait);
  number("avoid", p.Avoid, Dealt.Avoid);
  number("shown", p.Shown, Dealt.Shown);
  number("enabled", p.Enabled, Dealt.Enabled);
  return out;
}

// Rank 12, suit 3 and CardID 90, face down, give "~QH'"; CardIndex takes the same token back to
// 90.
std::string CardToken(const TCard& c) {
  std::string t = c.Face() ? "" : "~";
  t += Ranks[c.Rank() - 1];
  t += Suits[c.Suit() - 1];
  if (c.CardID() > 52) t += '\'';
  return t;
}

// CardPool's index of a card token; 0 for a word that names no card.
int CardIndex(const std::string& Token, bool& FaceUp) {
  std::string t = Token;
  FaceUp = t.empty() || t[0] != '~';
  if (!FaceUp) t.erase(0, 1);
  const bool second = !t.empty() && t.back() == '\'';
  if (second) t.pop_back();
  if (t.size() != 2) return 0;
  const char* rank = std::strchr(Ranks, t[0]);
  const char* suit = std::strchr(Suits, t[1]);
  // strchr also finds the terminating zero when asked for a zero character, so a match on the
  // terminator is turned away too.
  if (!rank || !suit || !*rank || !*suit) return 0;
  // For "QH'": 52 for the second pack, 13 * 2 for hearts, 11 for the queen and 1 make 90. The 1
  // keeps 0 free to mean no card.
  return 52 * (second ? 1 : 0) + 13 * static_cast<int>(suit - Suits) + static_cast<int>(rank - Ranks) + 1;
}

}  // namespace

std::vector<std::pair<std::string, TPileProperties>> PileProperties(const GameSet& Game) {
  std::vector<std::pair<std::string, TPileProperties>> out;
  int place = 0;
  for (const TDeck* d : Game.Board().Decks()) out.emplace_back(PileName(Game, d, ++place), PropertiesOf(*d));
  return out;
}

std::string DescribePosition(const GameSet& Game,
                             const std::vector<std::pair<std::string, TPileProperties>>& Dealt) {
  const TBoard& b = Game.Board();
  std::string out = "board score " + std::to_string(b.Score()) + " pass " + std::to_string(b.Rotation_Counter()) +
                    "/" + std::to_string(b.Rotation_Number) + " base " + std::to_string(Game.FoundationBase) +
                    " deals " + std::to_string(Game.StockDealCount);
  if (Game.OctaveStockTurned) out += " turned";
  if (Game.RedealButton)
    out += std::string(" button ") + (Game.RedealButton->Visible() ? "shown" : "hidden") +
           (Game.RedealButton->Enabled() ? " enabled" : " disabled");
  out += "\n";
  int place = 0;
  for (const TDeck* d : b.Decks()) {
    const std::string name = PileName(Game, d, ++place);
    out += name + ":";
    std::vector<const TCard*> cards;
    // The chain runs from the top card down, so it is collected first and written in reverse,
    // bottom up, the order in which LayPosition adds the cards.
    for (const TCard* c = d->TopCard; c; c = c->CardBelow) cards.push_back(c);
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) out += " " + CardToken(**it);
    const size_t i = static_cast<size_t>(place - 1);
    // Dealt is matched by place and by name. A pile that does not match gets "?", which
    // LayPosition refuses because no value follows it.
    const std::string words =
        i < Dealt.size() && Dealt[i].first == name ? PropertyWords(PropertiesOf(*d), Dealt[i].second) : " ?";
    if (!words.empty()) out += " |" + words;
    out += "\n";
  }
  return out;
}

// Returns an empty string on success. After an error the board can be partly laid with Recording
// still off, so a caller should stop there, as LaidPosition does.
std::string LayPosition(BenchGameSet& Game, int Number, const std::string& Text) {
  TBoard& b = Game.Board();
  b.SuppressAnimation = true;
  DealFixed(Game, Number, 1);
  if (!Game.GameDealt) return "the game deals nothing";
  // Off while cards are taken away and laid, so that the setup does not become moves to undo.
  b.Recording = false;
  for (TDeck* d : b.Decks())
    while (TCard* c = d->TopCard) d->RemoveCard(c);
  // Only cards that are laid get shown again, so one the text leaves out stays hidden and is not
  // reported. Counting starts at 1 because CardIndex gives 0 for no card.
  for (size_t i = 1; i < Game.CardPool.size(); ++i) Game.CardPool[i]->Hide();

  std::istringstream lines(Text);
  std::string line;
  std::getline(lines, line);
  int score = 0, counter = 0, number = 0, base = 0, deals = 0;
  char slash = 0;
  std::istringstream head(line);
  std::string word;
  if (!(head >> word) || word != "board" || !(head >> word) || word != "score" || !(head >> score) ||
      !(head >> word) || word != "pass" || !(head >> counter >> slash >> number) || slash != '/' ||
      !(head >> word) || word != "base" || !(head >> base) || !(head >> word) || word != "deals" || !(head >> deals))
    return "the first line is not \"board score S pass C/N base B deals D\": " + line;
  Game.FoundationBase = base;
  Game.StockDealCount = deals;
  // The optional words may come in any order. "button" only introduces the look that follows, but
  // it too is refused on a board without a button.
  while (head >> word) {
    if (word == "turned")
      Game.OctaveStockTurned = true;
    else if (!Game.RedealButton)
      return "the board has no button to be " + word;
    else if (word == "shown" || word == "hidden")
      Game.RedealButton->SetVisible(word == "shown");
    else if (word == "enabled" || word == "disabled")
      Game.RedealButton->SetEnabled(word == "enabled");
    else if (word != "button")
      return "the button is not " + word;
  }

  std::vector<bool> laid(Game.CardPool.size(), false);
  int place = 0;
  for (TDeck* d : b.Decks()) {
    const std::string name = PileName(Game, d, ++place);
    if (!std::getline(lines, line)) return "no line for pile " + name + " and those after it";
    std::istringstream pile(line);
    // Names are compared as well as counted, so a pile added, dropped or moved in the game's setup
    // stops the laying at the first line that differs.
    if (!(pile >> word) || word != name + ":") return "pile " + name + " where the text has " + line;
    while (pile >> word && word != "|") {
      bool faceUp = true;
      const int i = CardIndex(word, faceUp);
      if (i == 0) return "no card " + word + " (pile " + name + ")";
      if (laid[static_cast<size_t>(i)]) return "card " + word + " laid twice (pile " + name + ")";
      laid[static_cast<size_t>(i)] = true;
      TCard* c = Game.CardPool[static_cast<size_t>(i)];
      c->SetFace(faceUp);
      c->Show();
      d->AddCard(c);
      // Follows the laying order, so each card is drawn over those laid before it.
      b.BringToFront(c);
    }
    int v = 0;
    while (pile >> word) {
      if (!(pile >> v)) return "no value for " + word + " (pile " + name + ")";
      // Sets just the properties the text names; the others keep what deal 1 gave them. A new
      // property needs a branch here as well as in PropertiesOf and PropertyWords.
      if (word == "base") d->SetCardVal(v);
      else if (word == "fill") d->FillEmpty = v;
      else if (word == "look") d->SetShowEmpty(v);
      else if (word == "tag") d->SetTag(v);
      else if (word == "decktag") d->DeckTag = v;
      else if (word == "lock") d->DisabledTag = v;
      else if (word == "max") d->MaxCardCount = v;
      else if (word == "wait") d->Wait = v != 0;
      else if (word == "avoid") d->AvoidInClickMove = v != 0;
      else if (word == "shown") d->SetVisible(v != 0);
      else if (word == "enabled") d->SetEnabled(v != 0);
      else return "no property " + word + " (pile " + name + ")";
    }
  }
  if (std::getline(lines, line) && !line.empty()) return "more piles than the game has: " + line;
  b.SetScore(score);
  b.Rotation_Number = number;
  b.SetRotation_Counter(counter);
  // Cleared before recording resumes, so undo cannot go back past the laid position.
  b.ClearUndo();
  b.Recording = true;
  b.CandidateCount = 0;
  return {};
}

int StuckCheckAsks(BenchGameSet& Game) {
  // Every add rule wrapped for one check, under its own identity (a rule may be told by
  // it), then put back.
  int asked = 0;
  std::vector<std::pair<TDeck*, TDeckEvent>> saved;
  for (TDeck* d : Game.Board().Decks()) {
    if (!d->OnAddWithRule) continue;
    saved.emplace_back(d, d->OnAddWithRule);
    d->OnAddWithRule = TDeckEvent(
        [rule = d->OnAddWithRule, &asked](TDeck* Sender, TCard*& Card, bool& Action, bool Clicked) {
          // Only unclicked calls are dry runs and count; a clicked one is still passed on to the
          // rule.
          if (!Clicked) ++asked;
          rule(Sender, Card, Action, Clicked);
        },
        d->OnAddWithRule.Identity());
  }
  Game.CheckStuck();
  // Must happen before the return, because the wrappers hold a reference to the local asked.
  for (auto& [d, rule] : saved) d->OnAddWithRule = rule;
  return asked;
}

bool StuckCheckWalks(benchmark::State& state, BenchGameSet& Game) {
  // Runs one check ahead of the caller's timing loop; the wrappers are gone by then and cost the
  // timed checks nothing.
  const int asked = StuckCheckAsks(Game);
  state.counters["asked"] = asked;
  if (asked > 0) return true;
  TDeck* dealing = Game.DealingPile();
  const std::string why = dealing ? "a pile still deals (" + std::to_string(dealing->DuzizCount()) + " cards in it)"
                                  : "the check answers before it asks any pile";
  state.SkipWithError(("the stuck check does not walk the piles: " + why).c_str());
  return false;
}

}  // namespace orv::bench
