// The two-pack fan games: the whole pack dealt face up into many small fans of three
// or four cards. House in the Wood and Swallows build on eight foundations from the
// Aces; House on the Hill, Twenty Four Fans and Buffalo Bill on an Ace row and a King
// row; Intelligence refills its emptied fans from a stock and may be dealt again.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

namespace {

constexpr int HouseOnTheHillGame = 273;
constexpr int TwentyFourFansGame = 278;
constexpr int BuffaloBillGame = 279;
constexpr int IntelligenceFanTag = 14;

const TTwoPackFanLayout HouseInTheWood{};
const TTwoPackFanLayout HouseOnTheHill{.UpCount = 4, .DownLeft = 445};
const TTwoPackFanLayout TwentyFourFans{.Fans = 24, .PerLine = 6, .StepX = 155, .StepY = 113, .UpLeft = 120, .UpCount = 4,
                                .DownLeft = 440, .Cards = 4};
const TTwoPackFanLayout BuffaloBill{.Fans = 26, .PerLine = 9, .StepX = 105, .StepY = 113, .ShiftFrom = 19, .ShiftBy = 50,
                             .UpStep = 78, .UpCount = 4, .DownLeft = 437, .Cards = 4};
const TTwoPackFanLayout Intelligence{.Fans = 18, .PerLine = 6, .StepX = 135, .FanTop = 120, .StepY = 110, .UpLeft = 180,
                              .UpStep = 75, .GShift = 8};

}  // namespace

void OpenReserveGames::BuildTwoPackFans(const TTwoPackFanLayout& L, bool GiveAwayOnly) {
  TBoard& b = Board();
  GameSession* kit = this;
  if (!GiveAwayOnly) {
    CreateTableau(FoundationSlots, 1, L.FanLeft, L.FanTop, 1, L.StepX, TableauSlots, L.Fans, 0, L.GShift);
    for (int i = 1; i <= L.Fans; ++i) Tableau(i)->SetTag(1);
  }
  for (int i = 1; i <= L.Fans; ++i) {
    const int left = L.FanLeft + L.StepX * ((i - 1) % L.PerLine) + (L.ShiftFrom && i >= L.ShiftFrom ? L.ShiftBy : 0);
    const int top = L.FanTop + L.StepY * ((i - 1) / L.PerLine);
    if (GiveAwayOnly) {
      Tableau(i) = AddGiveAwayFan(left, top, L.Fans);
    } else {
      Tableau(i)->SetVLeft(left);
      Tableau(i)->SetVTop(top);
    }
  }
  if (L.DownLeft)
    CreateUpDownRows(L.UpLeft, 5, L.DownLeft, 5, L.UpStep, true, Handler<&GameSession::AcceptOnFoundationSet1>(kit),
                     Handler<&GameSession::AcceptOnFoundationSet2>(kit));
  else
    CreateFoundations(L.UpLeft, 5, 1, L.UpStep, FoundationSlots, L.UpCount, 1);
  if (GiveAwayOnly)
    for (int i = 1; i <= 8; ++i) {
      TDeck* r = UpDownReserve(i) = AddUpDownCell(55 + 105 * (i - 1), 460);
      // A cell takes a card only while empty: its capacity of thirteen is never reached.
      r->MaxCardCount = 13;
    }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
}

// The fan games other than Intelligence share one setup: the pack on a pile that
// lives only for the deal, Twenty Four Fans' base cards by their places in the pack,
// then Cards random draws for each fan (House in the Wood's last draw finds the pack
// empty and only moves the seed on).
void OpenReserveGames::House_In_The_Wood_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  const bool buffalo = BaseGameNumber == BuffaloBillGame;
  const TTwoPackFanLayout& L = buffalo                                ? BuffaloBill
                        : BaseGameNumber == TwentyFourFansGame  ? TwentyFourFans
                        : BaseGameNumber == HouseOnTheHillGame  ? HouseOnTheHill
                                                                : HouseInTheWood;
  Stock = b.AddDeck();
  Stock->SetVLeft(10);
  Stock->SetVTop(5);
  BuildTwoPackFans(L, buffalo);
  LoadPack(Stock, 104);
  if (BaseGameNumber == TwentyFourFansGame) {
    DealByPositions(Stock, FoundationSlots, FreshPackAces);
    DealByPositions(Stock, ReserveSlots, {1, 12, 23, 34});
  }
  for (int i = 1; i <= L.Fans; ++i)
    for (int k = 0; k < L.Cards; ++k) DealRandomCard(Tableau(i), Stock);
  FreePackPiles();
  if (buffalo) {
    for (int i = 1; i <= 4; ++i) Foundation(i)->Wait = Reserve(i)->Wait = false;
    SetCheckHandler<&GameSession::Buffalo_Bill_Timer>(kit);
    return;
  }
  // The fans build in suit, so automatic play may take every fitting card up.
  SetFoundationBase(FoundationSlots, TableauSlots, 1);
  if (L.DownLeft)
    SetCheckHandler<&GameSession::Elma_Timer>(kit);
  else
    SetCheckHandler<&GameSession::Uni_Timer>(kit);
}

void OpenReserveGames::Swallows_Setup() { House_In_The_Wood_Setup(); }
void OpenReserveGames::House_On_The_Hill_Setup() { House_In_The_Wood_Setup(); }
void OpenReserveGames::Twenty_Four_Fans_Setup() { House_In_The_Wood_Setup(); }
void OpenReserveGames::Buffalo_Bill_Setup() { House_In_The_Wood_Setup(); }

// --- 215 Intelligence ---

void OpenReserveGames::DealFansSettingAcesAside(TDeck* Pack, int Cards) {
  const int n = GroupCount(TableauSlots);
  for (int i = 1; i <= n; ++i) {
    TDeck* fan = Tableau(i);
    while (fan->DuzizCount() < Cards && Pack->TopCard) {
      DealRandomCard(fan, Pack);
      if (fan->TopCard->Rank() != 1) continue;
      for (int f = 1; f <= GroupCount(FoundationSlots); ++f)
        if (Foundation(f)->IsEmpty()) {
          Foundation(f)->DealFrom(fan, 1, true);
          break;
        }
    }
  }
}

void OpenReserveGames::Intelligence_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  SetRedealLimit(GameNumber);
  Waste = b.AddDeck();
  Waste->SetVLeft(100);
  Waste->SetVTop(5);
  Stock = b.AddDeck();
  Stock->SetVLeft(5);
  Stock->SetVTop(5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->OnSelect = b.RefuseSelectHandler();
  Stock->SetShowEmpty(RedealLeft() ? 3 : 2);
  Stock->TipString = QStringLiteral("Empty tableau piles are automatically filled from the Stock");
  Stock->EmptyDeckTipString = QStringLiteral("Click on the button to redeal");
  BuildTwoPackFans(Intelligence);
  for (int i = 1; i <= Intelligence.Fans; ++i) Tableau(i)->SetTag(IntelligenceFanTag);
  SetFoundationBase(FoundationSlots, TableauSlots, 1);
  LoadPack(Waste, 104);
  DealFansSettingAcesAside(Waste, 3);
  // The Aces set aside are missing from the pack: the last draws find it empty.
  for (int k = 0; k < 50; ++k) DealRandomCard(Stock, Waste, false);
  b.FreeDeck(Waste);
  Waste = nullptr;
  const auto refill = Handler<&OpenReserveGames::Intelligence_AfterMove>(this);
  for (int i = 1; i <= Intelligence.Fans; ++i) Tableau(i)->OnAfterMove = refill;
  for (int i = 1; i <= 8; ++i) Foundation(i)->OnAfterMove = refill;
  CreateRedealButton(QStringLiteral("Re&Deal"), 100, 40, Handler<&OpenReserveGames::Intelligence_Click>(this));
  if (b.Rotation_Number == -1) RedealButton->SetEnabled(false);
  b.OnAfterUndo = b.OnAfterRedo = Handler<&GameSession::StockLookAfterUndoRedo>(kit);
  SetCheckHandler<&GameSession::Uni_Timer>(kit);
}

void OpenReserveGames::Intelligence_AfterMove(TDeck* Source, TDeck*, TCard*) {
  if (intelligenceDealing_ || !Source || Source->TopCard || Source->Tag() != IntelligenceFanTag) return;
  RefillPileFromStock(Source, 3);
}

void OpenReserveGames::Intelligence_Click(void*) {
  TBoard& b = Board();
  // Unlimited redeals (a custom game's) always redeal and keep the counter as it is.
  const bool unlimited = b.Rotation_Number == -2;
  if (!unlimited && b.Rotation_Counter() >= b.Rotation_Number) return;
  if (!unlimited) {
    CountPass();
    if (b.Rotation_Counter() == b.Rotation_Number) {
      Stock->SetShowEmpty(2);
      if (RedealButton) RedealButton->SetEnabled(false);
    }
  }
  b.AnimateMoves = false;
  // An Ace moved up while dealing must not draw a refill for the fan it leaves.
  intelligenceDealing_ = true;
  for (int i = GroupCount(TableauSlots); i >= 1; --i)
    for (TDeck* fan = Tableau(i); fan->TopCard;)
      Stock->DealFrom(fan, RandomCardIndex(ReplayDeal, fan->DuzizCount()), false);
  DealFansSettingAcesAside(Stock, 3);
  intelligenceDealing_ = false;
  b.AnimateMoves = true;
  EndRandomRedeal();
}

}  // namespace orv
