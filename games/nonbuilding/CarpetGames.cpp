// Single-card tableau games: Carpet and Phalanx (one-card piles that take a card from
// the waste once emptied), Vague (piles refilled at once from the stock, foundations
// started by any card of a new suit) and Tam O'Shanter (four piles the stock deals to).
// No tableau pile ever builds on another.
#include "games/nonbuilding/NonBuildingGames.h"

#include "cardtable/AutoPlay.h"
#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"
#include "session/PileTips.h"

#include <array>

namespace orv {

// Carpet and Phalanx: the places of their foundations and one-card piles.
struct NonBuildingGames::TCarpetGame {
  // Number of Tableau entries in use, at most 20. Phalanx names 15 places and leaves the last five
  // at their default; DealCarpet reads no entry past this count.
  int Piles;
  std::array<QPoint, 4> Foundations;
  std::array<QPoint, 20> Tableau;
  int FanGShift;  // 0: the builder's own
};

namespace {

constexpr std::array<QPoint, 20> CarpetGrid() {
  std::array<QPoint, 20> out{};
  // Rows of five, filled from left to right. Pile 7 gets column 6 % 5 = 1 and row 6 / 5 = 1, so it
  // lies at (275, 214).
  for (int i = 1; i <= 20; ++i) out[static_cast<size_t>(i - 1)] = QPoint(200 + 75 * ((i - 1) % 5), 115 + 99 * ((i - 1) / 5));
  return out;
}

const NonBuildingGames::TCarpetGame Carpet{
    .Piles = 20, .Foundations = {QPoint(227, 5), QPoint(309, 5), QPoint(391, 5), QPoint(473, 5)},
    .Tableau = CarpetGrid(), .FanGShift = 0};
// A triangle of rows of one to five piles.
const NonBuildingGames::TCarpetGame Phalanx{
    .Piles = 15,
    .Foundations = {QPoint(180, 150), QPoint(580, 150), QPoint(130, 260), QPoint(630, 260)},
    .Tableau = {QPoint(380, 5), QPoint(330, 105), QPoint(430, 105), QPoint(280, 205), QPoint(380, 205),
                QPoint(480, 205), QPoint(230, 305), QPoint(330, 305), QPoint(430, 305), QPoint(530, 305),
                QPoint(180, 405), QPoint(280, 405), QPoint(380, 405), QPoint(480, 405), QPoint(580, 405)},
    .FanGShift = 5};

}  // namespace

// --- Carpet and Phalanx ---

void NonBuildingGames::DealCarpet(const TCarpetGame& G) {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(10, 5, 100, 5);
  CreateFoundations(0, 0, 1, 0, FoundationSlots, 4, 1);
  // The builder is given zero coordinates, and the real places come from G here. That lets the row
  // of Carpet and the two flanks of Phalanx share one routine.
  for (int i = 1; i <= 4; ++i) PlaceAt(Foundation(i), G.Foundations[static_cast<size_t>(i - 1)]);
  for (int i = 1; i <= G.Piles; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    PlaceAt(t, G.Tableau[static_cast<size_t>(i - 1)]);
    t->SetTag(10 + i);
    // The size of the group, repeated on each pile. Carpet_Timer reads it from the first pile to
    // learn how many piles to look at, so it must stay equal to G.Piles.
    t->DeckTag = G.Piles;
    t->OnAddWithRule = Handler<&GameSession::AcceptOnEmptyFromLowTag>(static_cast<GameSession*>(this));
    t->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
    t->TipString = QString::fromLatin1(tips::TableauToFoundationsNoBuilding);
    t->EmptyDeckTipString = QStringLiteral("Play %s on the empty Tableau");
  }
  // A waste card has a second choice that a tableau card lacks: if no foundation takes it, it
  // fills an empty pile.
  Waste->OnDoubleSelect = Handler<&NonBuildingGames::SendToFoundationOrEmptyPile>(this);
  if (WasteFan) {
    WasteFan->OnDoubleSelect = Handler<&NonBuildingGames::SendToFoundationOrEmptyPile>(this);
    if (G.FanGShift) WasteFan->SetGShift(G.FanGShift);
  }
  InstallFanHooks();
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 52);
  // The waste holds the whole pack during the deal. Carpet lays out 20 cards and leaves 32 for the
  // stock, Phalanx 15 and 37. The loop below runs until the waste is empty, so play begins with no
  // waste card.
  for (int i = 1; i <= G.Piles; ++i) DealRandomCard(Tableau(i), Waste, true);
  while (Waste->TopCard) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  SetCheckHandler<&NonBuildingGames::Carpet_Timer>(this);
}

void NonBuildingGames::Carpet_Setup() { DealCarpet(Carpet); }
void NonBuildingGames::Phalanx_Setup() { DealCarpet(Phalanx); }

void NonBuildingGames::SendToFoundationOrEmptyPile(TDeck* Sender) {
  // A missing sender or an empty pile gives no card, and the handler then ends without a move.
  TCard* card = Sender ? Sender->TopCard : nullptr;
  TDeck* f1 = Foundation(1);
  if (!card || !f1) return;
  // An empty foundation is asked with no top card, so an Ace never goes this way: the
  // check handler plays the Aces.
  for (int i = 1; i <= 4 && f1->Rule; ++i)
    if (TDeck* f = Foundation(i); f && f1->Rule(f->TopCard, card)) {
      // Returning at the first fit keeps a double click to one card. Where several foundations
      // would take it, the one with the lowest number wins.
      MoveDeselected(f, card);
      return;
    }
  // Reached only when no foundation took the card, so a foundation has priority over an empty
  // pile.
  MoveTopCardToFirstEmptyPile(TableauSlots, Sender);
}

void NonBuildingGames::Carpet_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  // Zero if there is no first pile; otherwise the group size that the setup stored: 20, 15, or 4
  // in Tam O'Shanter.
  const int n = Tableau(1) ? Tableau(1)->DeckTag : 0;
  // The Aces go up whatever Autoplay says; nothing else plays by itself.
  AutoPlayBaseDuziz(found, 4, SlotGroup(TableauSlots), n, Waste, 1, true);
  // Judged after the Aces have gone up, so the result reflects the board as this pass leaves it.
  WinOrStuck(AllFoundationsComplete(found, 4));
}

// --- Tam O'Shanter ---

void NonBuildingGames::Tam_OShanter_Setup() {
  TBoard& b = Board();
  Stock = b.AddDeck();
  PlaceAt(Stock, 10, 45);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->SetShowEmpty(2);
  Stock->OnSelect = Handler<&GameSession::StockDealToFourPiles>(static_cast<GameSession*>(this));
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->TipString = QStringLiteral("Click on the Stock to deal one card to each tableau pile");
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  for (int i = 1; i <= 4; ++i) {
    TDeck* f = Foundation(i) = b.AddDeck();
    PlaceAt(f, 60 + 80 * i, 5);
    f->SetTag(i <= 2 ? 1 : 2);
    f->SetShowEmpty(1);
    // Thirteen cards make a full foundation, from the Ace set by SetCardVal(1) below to the King.
    f->MaxCardCount = 13;
    f->SetFlatPile(false);
    f->DeckTag = 4;
    f->SetCardVal(1);
    f->OnSelect = b.RefuseSelectHandler();
    f->OnAddWithRule = Handler<&GameSession::AcceptUpNotOnKing>(static_cast<GameSession*>(this));
    f->AcceptCardGroup = false;
    f->Rule = RuleUp;
    f->TipString = QStringLiteral("Build the Foundation %s");
    f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
  }
  for (int i = 1; i <= 4; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    // The same left edge as foundation i, from 140 to 380, so each pile stands right below a
    // foundation.
    PlaceAt(t, 60 + 80 * i, 140);
    t->CanShowCard = true;
    t->SetVShift(18);
    t->SetTag(4);
    t->DeckTag = 4;
    // Drops are refused on every pile, so an emptied one gets its next card from the stock's deal
    // and not from the player.
    t->OnAddWithRule = b.RefuseCardHandler();
    t->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
    t->TipString = QStringLiteral("There is no building on the Tableau");
    t->EmptyDeckTipString = QStringLiteral("Empty Tableau cannot be filled");
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  ShufflePackOntoStock(4);
  // The handler of Carpet fits here because it takes the pile count from DeckTag, which is 4 on
  // these piles.
  SetCheckHandler<&NonBuildingGames::Carpet_Timer>(this);
}

// --- Vague ---

bool NonBuildingGames::VagueTakes(const TDeck* F, TCard* Card) const {
  // F must not be null. The count is tested first because a foundation may start at any rank, so
  // its top card alone does not tell whether it is full.
  if (!Card || F->DuzizCount() >= 13) return false;
  // A started foundation is decided by the suit rule alone. The search below is only for an empty
  // one.
  if (F->TopCard) return RuleUpInSuit(F->TopCard, Card);
  // Any rank starts an empty foundation, one foundation to a suit.
  for (int i = 1; i <= 4; ++i)
    if (const TDeck* f = SlotAt(FoundationSlots, i); f && f->TopCard && f->TopCard->Suit() == Card->Suit()) return false;
  // No foundation shows this suit yet. Once the Nine of Hearts has started one, the Four of Hearts
  // is refused by the other empty ones, while a first Spade gets here and is taken.
  return true;
}

void NonBuildingGames::Vague_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  // Uses the same test as the double click, so a dropped card and a double-clicked one follow the
  // same rule.
  Action = VagueTakes(Sender, ACard);
}

void NonBuildingGames::Vague_AfterMoveRefill(TDeck* Source, TDeck*, TCard*) {
  // Source is the pile the card came from. Once the stock has run out, nothing is refilled and the
  // pile stays empty.
  if (!Source || Source->Tag() == 1 || !Stock || !Stock->TopCard) return;
  TCard* c = Stock->TopCard;
  // Stock cards are dealt face down, so the card has to be turned before it joins the open
  // tableau.
  c->SetFace(true);
  // There is no test that Source is empty: this relies on tableau piles holding a single card,
  // which has just left.
  Source->MoveCard(c);
}

void NonBuildingGames::Vague_DoubleSelect(TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  const int n = Foundation(1) ? Foundation(1)->DeckTag : 0;
  if (!card) return;
  // Foundations are tried in order, so a card of a new suit starts the first empty one.
  for (int i = 1; i <= n; ++i)
    if (TDeck* f = Foundation(i); VagueTakes(f, card)) {
      MoveDeselected(f, card);
      return;
    }
}

void NonBuildingGames::Vague_Setup() {
  TBoard& b = Board();
  // The waste slot is used only to hold the pack while it is dealt; the local pointer names it for
  // the deal.
  TDeck* pack = Waste = b.AddDeck();
  PlaceAt(pack, 100, 5);
  Stock = b.AddDeck();
  PlaceAt(Stock, 10, 5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  // The player can neither pick up stock cards nor add to them. They leave through
  // Vague_AfterMoveRefill.
  Stock->OnSelect = b.RefuseSelectHandler();
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->SetShowEmpty(2);
  Stock->TipString = QStringLiteral("Empty tableau piles are automatically filled from the Stock");
  Stock->EmptyDeckTipString = QStringLiteral("No redeal");
  for (int i = 1; i <= 4; ++i) {
    TDeck* f = Foundation(i) = b.AddDeck();
    PlaceAt(f, 140 + 79 * i, 5);
    f->SetShowEmpty(1);
    f->MaxCardCount = 13;
    f->SetFlatPile(false);
    f->DeckTag = 4;
    f->Rule = RuleUpInSuit;
    f->OnSelect = b.RefuseSelectHandler();
    f->OnAddWithRule = Handler<&NonBuildingGames::Vague_AcceptFoundation>(this);
    f->OnAfterMove = Handler<&NonBuildingGames::Vague_AfterMoveRefill>(this);
    f->TipString = QStringLiteral("Build the Foundation %s");
    f->EmptyDeckTipString = QStringLiteral("Card of different suit must be played to each empty Foundation");
  }
  for (int i = 1; i <= 18; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    // Three rows of six. Pile 8 has column 7 % 6 = 1 and row 7 / 6 = 1, which gives (220, 220).
    PlaceAt(t, 141 + 79 * ((i - 1) % 6), 120 + 100 * ((i - 1) / 6));
    t->SetTag(10 + i);
    t->DeckTag = 18;
    t->OnAddWithRule = Handler<&GameSession::AcceptOnEmptyFromLowTag>(static_cast<GameSession*>(this));
    t->OnDoubleSelect = Handler<&NonBuildingGames::Vague_DoubleSelect>(this);
    t->TipString = QString::fromLatin1(tips::TableauToFoundationsNoBuilding);
    t->EmptyDeckTipString = QStringLiteral("No building");
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(pack, 52);
  // Eighteen cards go face up to the tableau, and the other 34 go face down to the stock.
  for (int i = 1; i <= 18; ++i) DealRandomCard(Tableau(i), pack, true);
  while (pack->TopCard) DealRandomCard(Stock, pack, false);
  // The pack is empty by now. Waste pointed to the same deck, so it is cleared next and does not
  // keep a pointer to a freed one.
  b.FreeDeck(pack);
  Waste = nullptr;
  SetCheckHandler<&GameSession::Pharaoh_Timer>(static_cast<GameSession*>(this));
}

}  // namespace orv
