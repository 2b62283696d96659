// The Picture Gallery family: cards played from unbuilt depots to foundations. Picture
// Gallery and Picture Gallery II build a gallery of 24 piles in suit by threes from 2,
// 3 and 4, with the Aces discarded; Shifting Depots builds eight foundations up
// regardless of suit from a base the first card played chooses. "Re&Arrange" deals one
// depot again over the others.
#include "games/nonbuilding/NonBuildingGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"
#include "session/PileTips.h"

namespace orv {

// The two gallery games: where the Ace pile, depots and gallery lie.
struct NonBuildingGames::TGalleryGame {
  int AceTop;
  int DepotLeft;    // depot i at DepotLeft + 85 i
  int GalleryLeft;  // gallery column c at GalleryLeft + 85 c
  bool TurnUpAfterMoves;  // the depots and gallery turn up what a move uncovers
};

namespace {

const NonBuildingGames::TGalleryGame PictureGallery{
    .AceTop = 104, .DepotLeft = 15, .GalleryLeft = 100, .TurnUpAfterMoves = true};
const NonBuildingGames::TGalleryGame PictureGalleryII{
    .AceTop = 204, .DepotLeft = 25, .GalleryLeft = 110, .TurnUpAfterMoves = false};

constexpr int GalleryPiles = 24;
constexpr int GalleryDepots = 8;
constexpr int ShiftingDepots = 10;
const char* const DepotTip = "Play cards from the Reserve to the foundations";

}  // namespace

// --- the gallery ---

void NonBuildingGames::ThreesAcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  const int base = Sender->CardVal();
  if (base == -1 || !ACard) return;
  if (Sender->IsEmpty()) {
    Action = ACard->Rank() == base;
    return;
  }
  const TCard* top = Sender->TopCard;
  // The bottom card down the chain of cards, which is there whenever a top card is; the
  // count is not asked where it could point past the chain.
  const TCard* bottom = Sender->BottomCard();
  // A pile started by a dealt card of the wrong rank never grows.
  Action = ACard->Suit() == top->Suit() && ACard->Rank() == top->Rank() + 3 && bottom->Rank() == base;
}

void NonBuildingGames::ThreesSelectFoundation(TDeck* Sender, TCard*&, bool& Action, bool, bool& clickable,
                                              bool& ActionOnClick) {
  clickable = true;
  ActionOnClick = false;
  // Only a wrongly dealt single card may move on.
  Action = Sender->DuzizCount() == 1 && Sender->TopCard->Rank() != Sender->CardVal();
}

void NonBuildingGames::SendToThreesFoundation(TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  if (!card) return;
  for (int i = 1; i <= GalleryPiles; ++i) {
    TDeck* g = Foundation(i);
    if (!g || g == Sender || !g->OnAddWithRule) continue;
    TCard* c = card;
    bool action = false;
    g->OnAddWithRule(g, c, action, false);
    if (action) {
      MoveDeselected(g, card);
      return;
    }
  }
}

void NonBuildingGames::Picture_Gallery_Timer() {
  CheckTimerOff();
  for (int i = 1; i <= GalleryPiles; ++i)
    if (TDeck* g = Foundation(i); g && g->TopCard && g->TopCard->Rank() == 1) Waste->MoveCard(g->TopCard);
  bool empty = true;
  for (int i = 1; i <= GalleryDepots; ++i) {
    TDeck* d = Tableau(i);
    if (d->TopCard && d->TopCard->Rank() == 1) Waste->MoveCard(d->TopCard);
    empty = empty && d->IsEmpty();
  }
  // Picture Gallery II keeps cards in its stock while the depots may run empty: it is
  // won only with those dealt too.
  const bool stockEmpty = BaseGameNumber != 164 || !Stock || Stock->IsEmpty();
  WinOrStuck(empty && stockEmpty);
}

void NonBuildingGames::BuildGallery(const TGalleryGame& G) {
  TBoard& b = Board();
  Waste = b.AddDeck();
  PlaceAt(Waste, 10, G.AceTop);
  Waste->SetTag(5);
  Waste->SetShowEmpty(1);
  Waste->SetCardVal(1);
  Waste->OnAddWithRule = b.RefuseCardHandler();
  Waste->OnSelect = b.RefuseSelectHandler();
  Waste->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(static_cast<GameSession*>(this));
  Waste->TipString = Waste->EmptyDeckTipString = QStringLiteral("Pile for discarded Aces");
  Stock = b.AddDeck();
  Stock->SetTag(1);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  for (int i = 1; i <= GalleryDepots; ++i) {
    TDeck* d = Tableau(i) = b.AddDeck();
    PlaceAt(d, G.DepotLeft + 85 * i, 310);
    d->SetTag(1);
    d->SetVShift(13);
    d->SetVBShift(3);
    d->SetShowEmpty(4);
    d->DeckTag = GalleryDepots;
    d->CanShowCard = true;
    d->OnAddWithRule = b.RefuseCardHandler();
    d->OnDoubleSelect = Handler<&NonBuildingGames::SendToThreesFoundation>(this);
    if (G.TurnUpAfterMoves) d->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(static_cast<GameSession*>(this));
    d->TipString = QString::fromLatin1(DepotTip);
    d->EmptyDeckTipString = QStringLiteral("No building");
  }
  static const char* const RowTips[3] = {"Build the foundations up in suit by intervals of three: 2, 5, 8, J",
                                         "Build the foundations up in suit by intervals of three: 3, 6, 9, Q",
                                         "Build the foundations up in suit by intervals of three: 4, 7, 10, K"};
  for (int i = 1; i <= GalleryPiles; ++i) {
    TDeck* g = Foundation(i) = b.AddDeck();
    const int row = (i - 1) / 8;
    PlaceAt(g, G.GalleryLeft + 85 * ((i - 1) % 8), 99 * row + 5);
    g->SetTag(10 + i);
    g->SetGShift(3);
    g->SetShowEmpty(1);
    g->MaxCardCount = 4;
    g->SetCardVal(2 + row);
    g->DeckTag = GalleryPiles;
    g->Wait = false;
    g->Rule = RuleUp;
    g->AcceptCardGroup = false;
    g->OnSelect = Handler<&NonBuildingGames::ThreesSelectFoundation>(this);
    g->OnAddWithRule = Handler<&NonBuildingGames::ThreesAcceptFoundation>(this);
    g->OnDoubleSelect = Handler<&NonBuildingGames::SendToThreesFoundation>(this);
    if (G.TurnUpAfterMoves) g->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(static_cast<GameSession*>(this));
    g->TipString = QString::fromLatin1(RowTips[row]);
    g->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
  }
}

// The score after the gallery is dealt: -104 and 5 for each 2, 3 or 4 in it.
int NonBuildingGames::GalleryDealScore() {
  int score = -104;
  for (int i = 1; i <= GalleryPiles; ++i)
    if (const TCard* c = Foundation(i)->TopCard; c && c->Rank() >= 2 && c->Rank() <= 4) score += Board().FoundationPoints;
  return score;
}

void NonBuildingGames::GalleryAcesToAcePile() {
  for (int i = 1; i <= GalleryPiles; ++i)
    if (TDeck* g = Foundation(i); g->TopCard && g->TopCard->Rank() == 1) Waste->MoveCard(g->TopCard);
}

void NonBuildingGames::Picture_Gallery_Setup() {
  TBoard& b = Board();
  b.SetRotation_Counter(1);
  b.Rotation_Number = 9;
  BuildGallery(PictureGallery);
  PlaceAt(Stock, 10, 202);
  Stock->SetShowEmpty(4);
  CreateRedealButton(QStringLiteral("Re&Arrange"), 10, 360, Handler<&NonBuildingGames::Picture_Gallery_Click>(this))
      ->SetTag(100);
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  for (int i = 0; i < 104; ++i) DealRandomCard(Stock, Waste, true);
  for (int i = 1; i <= GalleryPiles; ++i) Foundation(i)->DealFrom(Stock, 1, true);
  const int score = GalleryDealScore();
  for (int k = 1; k <= 80; ++k) Tableau((k - 1) % GalleryDepots + 1)->DealFrom(Stock, 1, false);
  for (int i = 1; i <= GalleryDepots; ++i) Tableau(i)->TopCard->SetFace(true);
  GalleryAcesToAcePile();
  b.SetScore(score);
  b.OnAfterUndo = Handler<&GameSession::ReArrangeButtonAfterUndo>(static_cast<GameSession*>(this));
  b.OnAfterRedo = Handler<&GameSession::ReArrangeButtonAfterRedo>(static_cast<GameSession*>(this));
  SetCheckHandler<&NonBuildingGames::Picture_Gallery_Timer>(this);
}

void NonBuildingGames::Picture_Gallery_II_Setup() {
  TBoard& b = Board();
  BuildGallery(PictureGalleryII);
  PlaceAt(Stock, 10, 5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->SetShowEmpty(2);
  Stock->OnSelect = Handler<&GameSession::StockDealToEachPile>(static_cast<GameSession*>(this));
  Stock->TipString = QStringLiteral("Click on the Stock to deal one card to each reserve pile");
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  for (int i = 0; i < 104; ++i) DealRandomCard(Stock, Waste, false);
  for (int i = 1; i <= GalleryPiles; ++i) Foundation(i)->DealFrom(Stock, 1, true);
  for (int i = 1; i <= GalleryDepots; ++i) Tableau(i)->DealFrom(Stock, 1, true);
  const int score = GalleryDealScore();
  GalleryAcesToAcePile();
  b.SetScore(score);
  SetCheckHandler<&NonBuildingGames::Picture_Gallery_Timer>(this);
}

// --- Re&Arrange ---

void NonBuildingGames::LiftDepotOntoStock(TDeck* Depot, int n) {
  TBoard& b = Board();
  b.AnimateMoves = false;
  Stock->MoveCard(Depot->CardAt(n));
  b.AnimateMoves = true;
}

void NonBuildingGames::Picture_Gallery_Click(void*) {
  TBoard& b = Board();
  b.SetGameStarted(1);
  const int c = b.Rotation_Counter();
  if (c == b.Rotation_Number || c < 1 || c > GalleryDepots) {
    RedealButton->SetEnabled(false);
    return;
  }
  TDeck* depot = Tableau(c);
  const int n = depot->DuzizCount();
  RedealButton->SetEnabled(false);
  b.BeginMoveGroup();
  if (n > 0) {
    LiftDepotOntoStock(depot, n);
    // The former top card goes to the next depot, the deal reaching this one last.
    for (int k = 1; k <= n && Stock->TopCard; ++k) Tableau((c + k - 1) % GalleryDepots + 1)->MoveCard(Stock->TopCard);
  }
  b.SetRotation_Counter(c + 1);
  b.RecordRotation();
  b.EndMoveGroup();
  RedealButton->SetEnabled(b.Rotation_Counter() < b.Rotation_Number);
}

void NonBuildingGames::Shifting_Depot_Click(void*) {
  TBoard& b = Board();
  b.SetGameStarted(1);
  const int m = Tableau(1)->DeckTag;
  int c = b.Rotation_Counter();
  if (c == b.Rotation_Number) {
    RedealButton->SetEnabled(false);
    return;
  }
  // A depot of one card or none passes the turn on to the next, each as its own step;
  // one click rearranges at most one depot.
  int n = 0;
  do {
    TDeck* depot = Tableau(c);
    n = depot->DuzizCount();
    RedealButton->SetEnabled(false);
    b.BeginMoveGroup();
    if (n > 1) {
      LiftDepotOntoStock(depot, n);
      for (int k = 1; k <= n && Stock->TopCard; ++k) Tableau((c + k - 2) % m + 1)->MoveCard(Stock->TopCard);
    }
    b.SetRotation_Counter(b.Rotation_Counter() + 1);
    b.RecordRotation();
    b.EndMoveGroup();
    c = b.Rotation_Counter();
  } while (n <= 1 && c <= m);
  RedealButton->SetEnabled(c <= m);
}

// --- Shifting Depots ---

void NonBuildingGames::Shifting_Depots_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  // No base yet: any card on any foundation. Afterwards the rule, which refuses an
  // empty pile: base cards reach the empty foundations by the check handler.
  Action = ACard && (Sender->CardVal() == -1 || (Sender->Rule && Sender->Rule(Sender->TopCard, ACard)));
}

void NonBuildingGames::Shifting_Depots_AfterMoveFoundation(TDeck* Source, TDeck* Dest, TCard* Card) {
  if (Source && Source->TopCard && !Source->TopCard->Face()) Source->TopCard->SetFace(true);
  if (!Dest || Dest->CardVal() != -1 || !Card) return;
  Shifting_Depots_ChooseBase(Card->Rank());
}

void NonBuildingGames::Shifting_Depots_ChooseBase(int Rank) {
  KeepOpenBase();
  const int n = Foundation(1)->DeckTag;
  for (int i = 1; i <= n; ++i) {
    TDeck* f = Foundation(i);
    f->SetCardVal(Rank);
    f->FillEmpty = Rank;
    f->Invalidate();
  }
  SetCheckHandler<&GameSession::Uni_Timer>(static_cast<GameSession*>(this));
}

void NonBuildingGames::Shifting_Depots_AfterUndo(TDeck* Sender) {
  ChosenBaseAfterUndo(Sender);
  // The button follows the turns left, as in the other Re&Arrange games.
  ReArrangeButtonAfterUndo(Sender);
}

void NonBuildingGames::Shifting_Depots_AfterRedo(TDeck* Sender) {
  // The redo that brings back the first foundation card chooses the base as the move
  // did: the foundations only.
  if (const TCard* only = OnlyFoundationCard()) Shifting_Depots_ChooseBase(only->Rank());
  ReArrangeButtonAfterRedo(Sender);
}

// The pack pile, the carrier the rearranging lifts a depot onto, and Count depots of
// cards that only leave for the foundations, at Left + Step x i along Top.
TDeck* NonBuildingGames::AddDepotsAndCarrier(int Count, int Left, int Step, int Top) {
  TBoard& b = Board();
  TDeck* pack = Waste = b.AddDeck();
  PlaceAt(pack, 10, 104);
  Stock = b.AddDeck();
  PlaceAt(Stock, 10, -450);
  Stock->SetTag(1);
  Stock->SetShowEmpty(4);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  for (int i = 1; i <= Count; ++i) {
    TDeck* d = Tableau(i) = b.AddDeck();
    PlaceAt(d, Left + Step * i, Top);
    d->SetTag(1);
    d->SetVShift(13);
    d->SetVBShift(3);
    d->SetShowEmpty(4);
    d->DeckTag = Count;
    d->CanShowCard = true;
    d->OnAddWithRule = b.RefuseCardHandler();
    d->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
    d->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(static_cast<GameSession*>(this));
    d->TipString = QString::fromLatin1(DepotTip);
    d->EmptyDeckTipString = QStringLiteral("No building");
  }
  return pack;
}

void NonBuildingGames::Shifting_Depots_Setup() {
  TBoard& b = Board();
  b.SetRotation_Counter(1);
  b.Rotation_Number = ShiftingDepots + 1;
  TDeck* pack = AddDepotsAndCarrier(ShiftingDepots, -72, 77, 110);
  CreateFoundations(100, 5, 1, 85, FoundationSlots, 8, -1);
  for (int i = 1; i <= 8; ++i) {
    TDeck* f = Foundation(i);
    f->SetTag(10 + i);
    f->OnAfterMove = Handler<&NonBuildingGames::Shifting_Depots_AfterMoveFoundation>(this);
    f->OnAddWithRule = Handler<&NonBuildingGames::Shifting_Depots_AcceptFoundation>(this);
  }
  CreateRedealButton(QStringLiteral("Re&Arrange"), 10, 35, Handler<&NonBuildingGames::Shifting_Depot_Click>(this))
      ->SetTag(100);
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(pack, 104);
  for (int i = 0; i < 104; ++i) DealRandomCard(Stock, pack, true);
  for (int k = 1; k <= 104; ++k) Tableau((k - 1) / 11 + 1)->DealFrom(Stock, 1, false);
  for (int i = 1; i <= ShiftingDepots; ++i) Tableau(i)->TopCard->SetFace(true);
  b.FreeDeck(pack);
  Waste = nullptr;
  b.OnAfterUndo = Handler<&NonBuildingGames::Shifting_Depots_AfterUndo>(this);
  b.OnAfterRedo = Handler<&NonBuildingGames::Shifting_Depots_AfterRedo>(this);
}

// --- Ingenuous ---

void NonBuildingGames::Ingenuous_Setup() {
  TBoard& b = Board();
  b.SetRotation_Counter(1);
  b.Rotation_Number = 9;
  TDeck* pack = AddDepotsAndCarrier(8, 20, 75, 210);
  for (int i = 1; i <= 8; ++i) {
    TDeck* display = Reserve(i) = b.AddDeck();
    PlaceAt(display, 75 * i + 20, 5);
    display->SetShowEmpty(4);
    display->OnSelect = b.RefuseSelectHandler();
    display->OnAddWithRule = b.RefuseCardHandler();
    display->TipString = display->EmptyDeckTipString = QStringLiteral("No building");
  }
  for (int i = 1; i <= 8; ++i) {
    TDeck* f = Foundation(i) = b.AddDeck();
    PlaceAt(f, 75 * i + 20, 105);
    f->SetShowEmpty(1);
    f->SetFlatPile(false);
    f->MaxCardCount = 13;
    f->DeckTag = 8;
    f->Rule = RuleUp;
    f->Wait = true;
    f->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(static_cast<GameSession*>(this));
    f->OnSelect = b.RefuseSelectHandler();
    f->OnAddWithRule = Handler<&GameSession::AcceptAboveIndicatorFoundation>(static_cast<GameSession*>(this));
    f->TipString = QStringLiteral("Build the Foundation %s");
    f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
  }
  CreateRedealButton(QStringLiteral("Re&Arrange"), 10, 35, Handler<&NonBuildingGames::Shifting_Depot_Click>(this))
      ->SetTag(100);
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(pack, 104);
  // The display cards fix the bases: one rank above, the King followed by the Ace.
  for (int i = 1; i <= 8; ++i) {
    DealRandomCard(Reserve(i), pack, true);
    Foundation(i)->SetCardVal(Reserve(i)->TopCard->Rank() % 13 + 1);
  }
  for (int k = 1; k <= 96; ++k) DealRandomCard(Tableau((k - 1) % 8 + 1), pack, false);
  for (int i = 1; i <= 8; ++i) Tableau(i)->TopCard->SetFace(true);
  b.FreeDeck(pack);
  Waste = nullptr;
  b.OnAfterUndo = Handler<&GameSession::ReArrangeButtonAfterUndo>(static_cast<GameSession*>(this));
  b.OnAfterRedo = Handler<&GameSession::ReArrangeButtonAfterRedo>(static_cast<GameSession*>(this));
  SetCheckHandler<&GameSession::Simple_Timer>(static_cast<GameSession*>(this));
}

}  // namespace orv
