// One-pack games dealt face up into small fans, mostly seventeen of three and one odd
// card. Four of them gather the fans from an empty stock and deal them again at random
// a few times; Alternative builds two rows from red Aces up and black Kings down;
// Triple Union builds nothing in its piles and plays to seventeen small foundations.
// In Troika and Alternative a fan card moves with the cards lying on it, only it being
// judged by the fan it goes to.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/PileTips.h"

namespace orv {

namespace {

// Where a game's fans and foundations lie and how the fans spread.
struct TFanLayout {
  int FanLeft = 5, FanStepX = 128, FanTop = 120, FanStepY = 110, PerRow = 6, Fans = 18;
  int GShift = 9, VShift = 0;
  int FoundLeft = 125, FoundStep = 80;
};

const TFanLayout Fan{};
const TFanLayout Shamrocks{.FanStepX = 120, .GShift = 18, .FoundLeft = 5, .FoundStep = 78};
const TFanLayout Troika{.FanStepX = 120, .GShift = 18, .FoundLeft = 5, .FoundStep = 82};
const TFanLayout Lutecia{.FoundStep = 78};
const TFanLayout FlowerGarden{};
const TFanLayout Trefoil{.FanStepX = 130, .Fans = 16};
const TFanLayout Alternative{.FanStepX = 123, .Fans = 17, .FoundStep = 78};

const char* const ThreeCardsTip = "     Each fan cannot contain more than 3 cards at a time";

// The fans of the games that build them by the rules row.
void BuildFans(GameSession& s, const TFanLayout& L) {
  s.CreateTableau(GameSession::FoundationSlots, 1, 0, 0, 1, 0, GameSession::TableauSlots, L.Fans, L.VShift, L.GShift);
  for (int i = 1; i <= L.Fans; ++i) {
    TDeck* f = s.Tableau(i);
    f->SetTag(1);
    f->SetVLeft(L.FanLeft + L.FanStepX * ((i - 1) % L.PerRow));
    f->SetVTop(L.FanTop + L.FanStepY * ((i - 1) / L.PerRow));
  }
}

void FitAllWays(TBoard& b) {
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
}

// The pack waits on the last fan; seventeen fans take three cards each, and the last
// draw puts the one card left back where it lay.
void DealSeventeenThrees(OpenReserveGames& g, TDeck* Pack, const std::function<void(TDeck*)>& AfterCard = nullptr) {
  for (int i = 1; i <= 17; ++i)
    for (int j = 0; j < 3; ++j) {
      g.DealRandomCard(g.Tableau(i), Pack);
      if (AfterCard) AfterCard(g.Tableau(i));
    }
  g.DealRandomCard(Pack, Pack);
  if (AfterCard) AfterCard(Pack);
}

// The restacking stock of Beautiful Lutecia, Super Flower Garden, Trefoil and Alternative.
void AddRestackStock(OpenReserveGames& g, const char* EmptyTip, TDeckEEvent OnEmpty) {
  TBoard& b = g.Board();
  TDeck* s = g.Stock = b.AddDeck();
  s->SetVLeft(10);
  s->SetVTop(5);
  s->OnAddWithRule = b.RefuseCardHandler();
  s->OnEmptySelect = std::move(OnEmpty);
  s->SetShowEmpty(b.Rotation_Number == -2 || b.Rotation_Counter() != b.Rotation_Number ? 3 : 2);
  s->EmptyDeckTipString = QString::fromLatin1(EmptyTip);
  b.OnAfterUndo = Handler<&GameSession::StockLookAfterUndoRedo>(static_cast<GameSession*>(&g));
  b.OnAfterRedo = Handler<&GameSession::StockLookAfterUndoRedo>(static_cast<GameSession*>(&g));
}

void StackShifts(TDeck* d) {
  d->SetVShift(2);
  d->SetGShift(2);
}

}  // namespace

// --- 183 Fan ---

void OpenReserveGames::Fan_Setup() {
  TBoard& b = Board();
  Stock = b.AddDeck();  // a pile number only: the pack is loaded onto the last fan
  Stock->SetVLeft(10);
  Stock->SetVTop(5);
  BuildFans(*this, Fan);
  CreateFoundations(Fan.FoundLeft, 5, 1, Fan.FoundStep, FoundationSlots, 4, 1);
  SetFoundationBase(FoundationSlots, TableauSlots, 1);
  FitAllWays(b);
  LoadPack(Tableau(18), 52);
  b.FreeDeck(Stock);
  Stock = nullptr;
  DealSeventeenThrees(*this, Tableau(18));
  SetCheckHandler<&GameSession::Uni_Timer>(this);
}

// --- 24 Shamrocks, 7 Troika ---

void OpenReserveGames::Shamrocks_Setup() {
  BuildFans(*this, Shamrocks);
  for (int i = 1; i <= 18; ++i) {
    Tableau(i)->MaxCardCount = 3;
    Tableau(i)->TipString = QStringLiteral("Build the Fan %s") + QLatin1String(ThreeCardsTip);
  }
  CreateFoundations(Shamrocks.FoundLeft, 5, 1, Shamrocks.FoundStep, FoundationSlots, 4, 1);
  FitAllWays(Board());
  // The whole pack waits on the last fan, so it spreads only once the deal is done.
  Tableau(18)->SetGShift(0);
  LoadPack(Tableau(18), 52);
  DealSeventeenThrees(*this, Tableau(18));
  Tableau(18)->SetGShift(Shamrocks.GShift);
  ClearFoundationWait(FoundationSlots, TableauSlots);
  SetCheckHandler<&GameSession::Uni_Timer>(this);
}

void OpenReserveGames::Troika_Setup() {
  TBoard& b = Board();
  for (int i = 1; i <= 18; ++i) {
    TDeck* f = Tableau(i) = b.AddDeck();
    f->SetVLeft(Troika.FanLeft + Troika.FanStepX * ((i - 1) % 6));
    f->SetVTop(Troika.FanTop + Troika.FanStepY * ((i - 1) / 6));
    f->SetGShift(i == 18 ? 0 : Troika.GShift);
    f->SetTag(1);
    f->DeckTag = 18;
    f->CanShowCard = true;
    f->OnAddWithRule = Handler<&OpenReserveGames::Troika_AcceptTableau>(this);
    GiveLooseGroupDrags(f);
    f->TipString = QStringLiteral("Build the Fan by same rank") + QLatin1String(ThreeCardsTip);
    f->EmptyDeckTipString = QStringLiteral("No building");
  }
  CreateFoundations(Troika.FoundLeft, 5, 1, Troika.FoundStep, FoundationSlots, 4, 1);
  FitAllWays(b);
  LoadPack(Tableau(18), 52);
  // An Ace goes up as soon as it is dealt; its fan is not made up again.
  int nextFoundation = 1;
  DealSeventeenThrees(*this, Tableau(18), [&](TDeck* fan) {
    if (fan->TopCard && fan->TopCard->Rank() == 1 && nextFoundation <= 4)
      Foundation(nextFoundation++)->DealFrom(fan, 1, true);
  });
  Tableau(18)->SetGShift(Troika.GShift);
  SetCheckHandler<&OpenReserveGames::TT_Timer>(this);
}

// The cards that come along with a group count against the fan's three.
void OpenReserveGames::Troika_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = OfferCardOrLooseGroup(Sender, ACard, [Sender](TCard* c) {
    return Sender->TopCard && c->Rank() == Sender->TopCard->Rank() && Sender->DuzizCount() + GroupSize(c) <= 3;
  });
}

void OpenReserveGames::TT_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  TDeck* F = Foundation(1);
  if (!AutoPlayOff) AutoPlayToFoundations(found, 4, SlotGroup(TableauSlots), 18, Waste, F->Rule, 1, F->Wait, false);
  WinOrStuck(AllFoundationsComplete(found, 4));
}

// --- 54 Beautiful Lutecia, 282 Super Flower Garden, 140 Trefoil ---

void OpenReserveGames::Beautiful_Lutecia_Setup() {
  SetRedealLimit(GameNumber);
  AddRestackStock(*this, "Click on the empty Stock to restack cards",
                  Handler<&OpenReserveGames::StockRestackFans>(this));
  StackShifts(Stock);
  BuildFans(*this, Lutecia);
  CreateFoundations(Lutecia.FoundLeft, 5, 1, Lutecia.FoundStep, FoundationSlots, 4, 1);
  SetFoundationBase(FoundationSlots, TableauSlots, 1);
  FitAllWays(Board());
  LoadPack(Tableau(18), 52);
  DealSeventeenThrees(*this, Tableau(18));
  SetCheckHandler<&GameSession::Uni_Timer>(this);
}

void OpenReserveGames::Super_Flower_Garden_Setup() {
  SetRedealLimit(GameNumber);
  AddRestackStock(*this, tips::EmptyStockRedeals, Handler<&OpenReserveGames::StockRestackFans>(this));
  StackShifts(Stock);
  BuildFans(*this, FlowerGarden);
  CreateFoundations(FlowerGarden.FoundLeft, 5, 1, FlowerGarden.FoundStep, FoundationSlots, 4, 1);
  SetFoundationBase(FoundationSlots, TableauSlots, 1);
  FitAllWays(Board());
  LoadPack(Tableau(18), 52);
  DealSeventeenThrees(*this, Tableau(18));
  SetCheckHandler<&GameSession::Uni_Timer>(this);
}

void OpenReserveGames::Trefoil_Setup() {
  SetRedealLimit(GameNumber);
  AddRestackStock(*this, "Click on the empty Stock to restack cards",
                  Handler<&OpenReserveGames::StockRestackFans>(this));
  BuildFans(*this, Trefoil);
  CreateFoundations(Trefoil.FoundLeft, 5, 1, Trefoil.FoundStep, FoundationSlots, 4, 1);
  SetFoundationBase(FoundationSlots, TableauSlots, 1);
  FitAllWays(Board());
  LoadPack(Stock, 52);
  // The Aces of Spades, Hearts, Diamonds and Clubs start the foundations.
  DealByPositions(Stock, FoundationSlots, FreshPackAces);
  for (int i = 1; i <= 16; ++i) DealCards(Tableau(i), Stock, 3);
  StackShifts(Stock);
  SetCheckHandler<&GameSession::Uni_Timer>(this);
}

void OpenReserveGames::StockRestackFans(TDeck* Sender) {
  const TBoard& b = Board();
  if (b.Rotation_Number != -2 && b.Rotation_Counter() == b.Rotation_Number) return;
  RestackFans(Sender, Tableau(1) ? Tableau(1)->DeckTag : 0, true);
}

// --- 53 Alternative ---

void OpenReserveGames::Alternative_Setup() {
  TBoard& b = Board();
  b.SetRotation_Counter(1);
  b.Rotation_Number = 2;
  AddRestackStock(*this, "Click on the empty Stock to restack cards",
                  Handler<&OpenReserveGames::Alternative_EmptySelectStock>(this));
  StackShifts(Stock);
  for (int i = 1; i <= Alternative.Fans; ++i) {
    TDeck* f = Tableau(i) = b.AddDeck();
    f->SetVLeft(Alternative.FanLeft + Alternative.FanStepX * ((i - 1) % 6));
    f->SetVTop(Alternative.FanTop + Alternative.FanStepY * ((i - 1) / 6));
    f->SetGShift(Alternative.GShift);
    f->SetShowEmpty(4);
    f->CanShowCard = true;
    f->SetTag(1);
    f->DeckTag = 16;  // the seventeenth holds the pack during the deal only
    f->OnAddWithRule = Handler<&GameSession::AcceptUpOrDownInSuitOnCard>(static_cast<GameSession*>(this));
    f->Rule = RuleUpOrDownInSuit;  // what the acceptance builds by, named in the fan's tip
    f->OnDoubleSelect = Handler<&OpenReserveGames::Alternative_DoubleSelectTableau>(this);
    GiveLooseGroupDrags(f);
    f->TipString = QStringLiteral("Build the Tableau %s");
    f->EmptyDeckTipString = QStringLiteral("Empty Tableau cannot be filled");
  }
  for (int i = 1; i <= 4; ++i) {
    const bool up = i <= 2;
    TDeck* f = Foundation(i) = b.AddDeck();
    f->SetVLeft(Alternative.FoundLeft + Alternative.FoundStep * (i - 1));
    f->SetVTop(5);
    f->SetTag(1);
    f->SetShowEmpty(1);
    f->MaxCardCount = 13;
    f->SetFlatPile(false);
    f->AcceptCardGroup = false;  // a fan card that carries others stays on the fans
    f->DeckTag = 4;
    f->SetCardVal(up ? 1 : 13);
    f->OnSelect = b.RefuseSelectHandler();
    f->Rule = up ? RuleUpInSuit : RuleDownInSuit;
    if (up)
      f->OnAddWithRule = Handler<&GameSession::AcceptUpInSuitBelowThirteen>(static_cast<GameSession*>(this));
    else
      f->OnAddWithRule = Handler<&GameSession::Alternative_AcceptDownPile>(static_cast<GameSession*>(this));
    f->TipString = QStringLiteral("Build the Foundation %s");
  }
  Reserve(1) = Foundation(3);
  Reserve(2) = Foundation(4);
  FitAllWays(b);
  TDeck* pack = Tableau(17);
  LoadPack(pack, 52);
  // The Kings of Spades and Clubs and the Aces of Diamonds and Hearts.
  for (const auto& [f, position] : {std::pair{4, 1}, {3, 39}, {2, 38}, {1, 25}})
    Foundation(f)->DealFrom(pack, position, true);
  for (int i = 1; i <= 16; ++i) DealCards(Tableau(i), pack, 3);
  b.FreeDeck(pack);
  Tableau(17) = nullptr;
  SetCheckHandler<&OpenReserveGames::Alternative_Timer>(this);
}

void OpenReserveGames::Alternative_EmptySelectStock(TDeck* Sender) {
  const TBoard& b = Board();
  if (b.Rotation_Counter() >= b.Rotation_Number) return;
  RestackFans(Sender, 16, false);
}

void OpenReserveGames::Alternative_DoubleSelectTableau(TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  if (!card) return;
  const std::pair<TDeck*, TCardRule> tries[] = {{Foundation(1), RuleUpInSuit},
                                                {Foundation(3), RuleDownInSuit},
                                                {Foundation(2), RuleUpInSuit},
                                                {Foundation(4), RuleDownInSuit}};
  for (const auto& [pile, rule] : tries)
    if (pile && rule(pile->TopCard, card)) {
      MoveDeselected(pile, card);
      return;
    }
}

void OpenReserveGames::Alternative_Timer() {
  CheckTimerOff();
  const TDeckArray fans = SlotGroup(TableauSlots);
  if (!AutoPlayOff) {
    AutoPlayUp(TDeckArray{Foundation(1), Foundation(2)}, 2, fans, 16, nullptr, RuleUpInSuit, 1, false, false);
    AutoPlayDown(TDeckArray{Foundation(3), Foundation(4)}, 2, fans, 16, nullptr, RuleDownInSuit, 13, false, false);
  }
  WinOrStuck(AllFoundationsComplete(SlotGroup(FoundationSlots), 4));
}

// --- 139 Scotch Patience ---

void OpenReserveGames::Scotch_Patience_Setup() {
  TBoard& b = Board();
  // Three piles that hold nothing during play; the pack waits on the first.
  for (TDeck** d : {&Stock, &Waste, &SinglePiles[4]}) {
    *d = b.AddDeck();
    (*d)->SetVLeft(580);
    (*d)->SetVTop(5);
  }
  CreateFoundations(700, 5, 0, 106, FoundationSlots, 4, 1);
  for (int i = 1; i <= 4; ++i)
    Foundation(i)->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(static_cast<GameSession*>(this));
  CreateTableau(FoundationSlots, 1, 0, 0, 1, 0, TableauSlots, 18, 17, 0);
  PlaceInRows(TableauSlots, 18, 9, 5, 5, 77, 270);
  for (int i = 1; i <= 18; ++i) Tableau(i)->SetTag(4);
  FitAllWays(b);
  LoadPack(Stock, 52);
  for (int i = 1; i <= 18; ++i) DealCards(Tableau(i), Stock, i < 18 ? 3 : 1);
  for (TDeck** d : {&Stock, &Waste, &SinglePiles[4]}) {
    b.FreeDeck(*d);
    *d = nullptr;
  }
  SetCheckHandler<&GameSession::Uni_Timer>(this);
}

// --- 29 Triple Union ---

void OpenReserveGames::Triple_Union_Setup() {
  TBoard& b = Board();
  for (int i = 1; i <= 18; ++i) {
    TDeck* t = Tableau(i) =
        AddOpenPile(0, 0, 1, tips::TableauToFoundationsNoBuilding,
                    tips::TableauToFoundationsNoBuilding);
    t->SetVShift(4);
    t->DeckTag = 18;
    t->CanShowCard = false;
    t->OnDoubleSelect.Clear();
  }
  PlaceInRows(TableauSlots, 18, 9, 5, 240, 87, 120);
  for (int i = 1; i <= 17; ++i) {
    TDeck* f = Foundation(i) = b.AddDeck();
    f->SetTag(1);
    f->SetGShift(6);
    f->SetShowEmpty(1);
    f->MaxCardCount = 3;
    f->DeckTag = 17;
    f->Rule = RuleUp;
    f->OnAddWithRule = Handler<&OpenReserveGames::Triple_Union_AcceptFoundation>(this);
    f->OnSelect = b.RefuseSelectHandler();
    f->TipString = QStringLiteral(
        "Build the Foundation up regardless of suit    Each foundation cannot contain more than 3 cards");
    f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
  }
  PlaceInRows(FoundationSlots, 17, 9, 5, 5, 87, 110);
  FitAllWays(b);
  LoadPack(Foundation(1), 52);
  DealInTurn(Foundation(1), 18, 52);
  b.SetScore(-52);
  SetCheckHandler<&OpenReserveGames::Triple_Timer>(this);
}

void OpenReserveGames::Triple_Union_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && Sender->DuzizCount() < 3 && (Sender->IsEmpty() || RuleUp(Sender->TopCard, ACard));
}

void OpenReserveGames::Triple_Timer() {
  CheckTimerOff();
  int left = 0;
  for (int i = 1; i <= 18; ++i) left += Tableau(i) ? Tableau(i)->DuzizCount() : 0;
  WinOrStuck(left == 1);
}

}  // namespace orv
