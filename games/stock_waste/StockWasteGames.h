#pragma once

// The stock-and-waste building games. Every variation here is assembled the same
// way: redeal budget, stock and waste, foundations and tableau from the rules row,
// the game's departures, the layout, the pack, the deal, the three-card and redeal
// hooks and last the check handler. TStockWasteLayout states a variation's values;
// BuildStockWaste and FinishStockWaste do the shared steps around its deal.

#include "session/GameSession.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace orv {

// What the OnAfterMove of the tableau and the foundations does for the pile a card
// left: turn up its uncovered card, or refill it once it is empty (from the fan, the
// waste or the stock), or nothing.
enum class TurnUp { FoundationsAndTableau, FoundationsOnly, None, Refill };

struct TStockWasteLayout {
  // Positions in virtual units of a 71 x 96 card; rows of piles add their step to x.
  int StockLeft = 0, StockTop = 0, WasteLeft = 0, WasteTop = 0;
  int FoundLeft = 0, FoundTop = 0, FoundStep = 0, FoundCount = 0;
  int BaseRank = 1;  // the foundations' base rank
  int TabLeft = 0, TabTop = 0, TabStep = 0, TabCount = 0;
  int TableauTag = 4;
  int VShift = 0, VBShift = 0;  // VBShift 0: the builder's default
  int GShift = 0, GBShift = 0;
  int FanGShift = 15;          // the three-card fan's rightward step
  TurnUp Turn = TurnUp::FoundationsAndTableau;
  bool Vertical = false;       // also spread and centre vertically
  bool RedealHooks = false;    // restore the stock's look after undone redeals
};

// --- stocks that deal to the tableau, Pharaoh, Simple, self-filling and fully dealt games ---

// What a click on a stock without a waste does.
enum class StockClick { EachPile, EachPileQuiet, SevenPiles, FirstPile, FourPiles, Nothing };

// A game whose stock deals straight onto the tableau: where its temporary pack pile,
// stock, foundations and tableau lie and what its piles do besides the builders' rules.
struct TStockTableauLayout {
  int PackLeft = 100, PackTop = 390;
  int StockLeft = 10, StockTop = 5;
  int FoundLeft = 0, FoundTop = 5, FoundStep = 0, FoundCount = 8, BaseRank = 1;
  int TabLeft = 10, TabTop = 150, TabStep = 0, TabCount = 8, VShift = 17, VBShift = 0;
  StockClick Click = StockClick::EachPile;
  bool StockTagTwo = false;
  bool AllFlags = false;          // also spread and centre vertically
  bool TurnUp = false;            // uncovered cards turn face up
  bool AceStaysUp = false;        // a foundation card may be taken back, never an Ace
  bool RefillEmptied = false;     // an emptied tableau pile takes the stock's top card
  bool ExtraPile = false;         // Imperial Guards' pile between foundations and tableau
  bool PackOnFoundation = false;  // the pack is dealt from the first foundation
};

// The pair test of Imperial Guards' runs: Upper lies on Lower down by alternate colour,
// and never on an Ace (the rank rule would wrap a King onto it).
bool IsDownAlternatePairNoAce(TCard* Lower, TCard* Upper);

// Colonel's row of a tableau pile: 1 at the top, 3 at the bottom.
int ColonelPileRow(const TDeck* Pile);
// Upper lies on Lower down in suit (wrapping, so a King on an Ace of its suit); true
// when there is no Upper.
bool IsDownInSuitPair(TCard* Lower, TCard* Upper);

// Where the Ace row, the King row and the tableau of an Ace-and-King-row game lie.
struct TAceKingRowsLayout;

class StockWasteGames : public virtual GameSession {
 public:
  // --- stocks that deal to the tableau ---
  void Carlton_Setup();  // also Milligan Harp
  void Masquerade_Setup();
  void Complicated_Setup();
  void Giant_Setup();  // also Yeast Dough
  void Agnes_Setup();
  void EastHaven_Setup();
  void Blockade_Setup();
  void Imperial_Guards_Setup();  // also Giant II
  void Jamestown_Setup();
  void Downhill_Setup();
  void Victoria_Setup();
  void Six_By_Six_Setup();
  void Snake_Setup();
  void StockDealToSevenPiles(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                             bool& ActionOnClick);
  void StockTurnToFirstTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                               bool& ActionOnClick);
  void Imperial_Guards_AcceptReserve(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);

  // --- Pharaoh, Snowball and Ants ---
  void Pharaoh_Setup();
  void Snowball_Setup();
  void Ants_Setup();
  void Pharaoh_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void NoActionAfterMove(TDeck* Source, TDeck* Dest, TCard* ACard);
  void Ants_AfterMove(TDeck* Source, TDeck* Dest, TCard* ACard);
  void Ants_Timer();

  // --- Simple ---
  void Simple_Setup();

  // --- games whose empty tableau piles fill themselves ---
  void Turncoats_Setup();
  void Trusty_Twelve_Setup();  // also Knotty Nines
  void King_Solomons_Cave_Setup();
  void Turncoats_Timer();
  void Trusty_Twelve_Timer();
  void Solomon_Timer();
  void Trusty_Twelve_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void King_Solomons_Cave_EmptySelectStock(TDeck* Sender);

  // --- games dealt in full ---
  void Lucky_Thirteen_Setup();
  void Perseverance_Setup();
  void Arizona_Setup();  // also Barrier
  void Demon_Fan_Setup();
  void Demon_Fan_EmptySelectStock(TDeck* Sender);

  // --- games with an Ace row and a King row ---
  void Sheaf_Setup();
  void Hayfield_Setup();
  void Box_Kite_Setup();
  void Fifteen_In_A_Row_Setup();
  void Nationale_Setup();
  void Louis_Setup();
  void Hayfield_Timer();
  void BoxKite_Timer();
  void Fifteen_In_A_Row_Timer();
  void Nationale_Timer();
  // A King-row pile's top card may be taken back unless it is its King.
  void Box_Kite_SelectDownFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                                     bool& ActionOnClick);
  void Louis_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Louis_EmptySelectStock(TDeck* Sender);

 private:
  // The two rows of four, the tableau and the layout flags of the Ace-and-King-row games.
  void BuildAceKingRows(const TAceKingRowsLayout& L);
  // The rows' automatic plays: base cards to empty piles of their row when BaseCards,
  // then one card a row when AutoPlays, by the row's Rule (ByRowRule) or straight up
  // and down.
  void PlayAceKingRows(bool BaseCards, bool AutoPlays, bool ByRowRule);
  void AceKingRowsCheck(bool BaseCards, bool AutoPlays, bool ByRowRule);
  // The stock's top card turned up onto the piles of Louis in its order around the kite,
  // pass after pass, while the stock lasts; PlayUp runs after each card.
  void DealAroundTheKite(const std::function<void()>& PlayUp = {});

 public:
  // --- the Four Seasons family ---
  void Four_Seasons_Setup();  // also Little Windmill, Florentine, Czarina
  void Simplicity_Setup();
  void Four_Seasons_Timer();
  void Four_Seasons_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);

  // --- several waste piles ---
  void New_York_Setup();
  void The_Spark_Setup();
  void New_York_Timer();
  void Spark_Timer();
  void The_Spark_SelectStock(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                             bool& ActionOnClick);

  // --- row-blocked tableaux ---
  void Colonel_Setup();
  void Kaiser_Bill_Setup();
  void Colonel_Timer();
  void Kaiser_Bill_Timer();
  void Colonel_SelectTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                             bool& ActionOnClick);
  // The double click of a Colonel pile: only an unblocked card goes to a foundation.
  void Colonel_DoubleSelectTableau(TDeck* Sender);
  void Colonel_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Kaiser_Bill_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Kaiser_Bill_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);

 private:
  // A Colonel pile's top card may leave (its own OnSelect asked, dry run).
  bool ColonelAvailable(TDeck* P);
  // Kaiser Bill's pile p may give its top card to a foundation: nothing below it.
  bool KaiserBillAvailable(int p);

 public:
  // --- foundations from the Ace and from the Two ---
  void Inside_Out_Setup();
  void Mount_Olympus_Setup();
  void InsideOut_Timer();
  void Mount_Olympus_Timer();
  void Inside_Out_Click(void* Sender);
  void Inside_Out_SelectStock(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                              bool& ActionOnClick);
  void Mount_Olympus_SelectStock(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                                 bool& ActionOnClick);
  void Inside_Out_AfterUndo(TDeck* Sender);
  void Inside_Out_AfterRedo(TDeck* Sender);
  void Mount_Olympus_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Mount_Olympus_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Mount_Olympus_AfterMove(TDeck* Source, TDeck* Dest, TCard* ACard);
  void Mount_Olympus_DoubleSelectTableau(TDeck* Sender);

 private:
  // Each pair whose Two pile has reached one below its Ace pile's top: the Two pile's
  // cards go onto the Ace pile one by one, top card first.
  void InsideOutMergeFoundations();
  // A finished pair's Two pile is not drawn.
  void InsideOutLooks();
  // The top card of From, turned up, onto each of tableau piles 1..Piles while it lasts.
  void DealOneToEachTableauPile(TDeck* From, int Piles);

 public:
  // --- Kings and Aces, Queens and Jacks, Floradora ---
  void Kings_And_Aces_Setup();
  void Queens_And_Jacks_Setup();
  void Floradora_Setup();
  void Kings_And_Aces_Timer();
  void Queens_And_Jacks_Timer();
  void Floradora_Timer();
  void Queens_And_Jacks_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Queens_And_Jacks_AcceptQueenPile(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Queens_And_Jacks_SelectQueenPile(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                                        bool& ActionOnClick);

 private:
  // The pool in its own order in place of a loaded pack, both packs face up: each card of
  // FoundationRank onto the foundation of its suit and pack, each of SetAsideRank onto
  // the reserve of its suit and pack, the others through the waste to the stock at
  // random. The score starts at -104 and the foundations count their cards on top.
  void LayOutPoolByRank(int FoundationRank, int SetAsideRank);
  void FinishSetAsideWaste(int FanGShift);
  bool StockAndWasteUsedUp() const;

 public:


  void Klondike_Setup();
  void Kosynka_Setup();
  void Scarf_Setup();
  void Double_Klondike_Setup();
  void Seven_In_A_Row_Setup();
  void Kingsley_Setup();
  void Steps_Setup();
  void Whitehead_Setup();
  void Westcliff_Setup();
  void Blind_Alleys_Setup();
  void Pas_Seul_Setup();
  void Thirty_Six_Setup();
  void Eight_Sages_Setup();
  void Maria_Setup();
  void Midshipman_Setup();
  void Club_Setup();
  void Bureau_Setup();

  // The Forty Thieves family.
  void Forty_Thieves_Setup();
  void Josephine_Setup();
  void Emperor_Setup();
  void Indian_Setup();
  void Streets_Setup();
  void Famous_Fifty_Setup();
  void Forty_And_Eight_Setup();
  void Big_Forty_Setup();
  void Lucas_Setup();
  void Grannys_Patience_Setup();
  void Diplomat_Setup();
  void Lady_Palk_Setup();
  void Avenue_Setup();
  void Cornfield_Setup();
  void Overage_Setup();
  void Alternations_Setup();
  void Eight_Sphinxes_Setup();
  void Single_Rail_Setup();
  void Double_Rail_Setup();
  void Busy_Aces_Setup();
  void Dieppe_Setup();

  // Games that refill the tableau.
  void Confusion_Setup();
  void Fortunes_Favor_Setup();
  void Congress_Setup();
  void Red_And_Black_Setup();
  void Deuces_Setup();
  void Voracious_Setup();
  void QC_Setup();
  void Twelve_Sleeping_Maids_II_Setup();

  // Foundation-only games.
  void Precedence_Setup();
  void German_Patience_Setup();
  void Kingdom_Setup();

  void Klondike_Timer();
  void Scarf_Timer();
  void Kingsley_Timer();
  void Lucas_Timer();
  void Voracious_Timer();
  void Favor_Timer();
  void Kingdom_Timer();

  // The Spider family.
  void Spider_Setup();
  void Spiderette_Setup();
  void Will_O_The_Wisp_Setup();
  void Mrs_Mop_Setup();
  void Spider_Timer();
  void Spider2S_Timer();
  void Spider1S_Timer();
  void Spiderette_Timer();
  bool Spider_Score();
  bool Spider2S_Score();
  bool Spider1S_Score();
  bool Spiderette_Score();
  void Spider_AfterUndo(TDeck* Sender);
  void Spider_AfterRedo(TDeck* Sender);
  void Spider_Two_Suit_AfterUndo(TDeck* Sender);
  void Spider_Two_Suit_AfterRedo(TDeck* Sender);
  void Spider_One_Suit_AfterUndo(TDeck* Sender);
  void Spider_One_Suit_AfterRedo(TDeck* Sender);
  void RescoreSpideretteAfterUndo(TDeck* Sender);
  void RescoreSpideretteAfterRedo(TDeck* Sender);
  // The stock deals a card to every tableau pile, once none of them is empty.
  void StockDealIfNoEmptyPile(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                              bool& ActionOnClick);
  // A click move onto the tableau takes the deepest card of the clicked run that fits.
  void AcceptRunOnTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  // Foundations that take a complete run, King to Ace, from a tableau pile.
  void AcceptSuitRunOnFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Spider_Two_Suit_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Spider_One_Suit_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void SendSuitRunToFoundation(TDeck* Sender);

  // Reserve, frame and own-rule games.
  void In_A_Frame_Setup();
  void Egyptian_Pyramid_Setup();
  void Batsford_Setup();
  void Seven_Devils_Setup();
  void Harp_Setup();
  void Blind_Patience_Setup();
  void Napoleon_The_Great_Setup();
  void TF_Timer();
  void Egyptian_Pyramid_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Batsford_AcceptReserve(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Harp_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  // A card, or a run played through the open piles, onto a face-up card; anything onto
  // an empty pile or a face-down top card.
  void Blind_Patience_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Blind_Patience_SelectTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                                    bool& ActionOnClick);
  std::vector<TDeck*> BlindPatienceFreePiles(TDeck* Dest);
  void Napoleon_The_Great_EmptySelectStock(TDeck* Sender);

  // The Scorpion family.
  void Scorpion_Setup();
  void Simple_Simon_Setup();
  void Curds_And_Whey_Setup();
  void Scorpion_Timer();
  // Sets the score from the pairs in sequence; true when it found the game won.
  bool Scorpion_Score();
  void RescoreScorpionAfterUndo(TDeck* Sender);
  void RescoreScorpionAfterRedo(TDeck* Sender);
  void Scorpion_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Curds_And_Whey_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);

  // Hidden foundations and locked cards.
  void Topsy_Turvy_Queens_Setup();
  void Locked_Duziz_Setup();
  void Check_Kings_TTimer();
  void Locked_Timer();
  void ShowStartedFoundations(TDeck* Sender);
  // A pile whose top card may be taken only while it is face up; a click does nothing.
  void SelectFaceUpTopOnly(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                           bool& ActionOnClick);
  void Topsy_Turvy_Queens_AfterMoveFoundation(TDeck* Source, TDeck* Dest, TCard* Card);
  void Locked_Duziz_AfterMoveFoundation(TDeck* Source, TDeck* Dest, TCard* Card);
  // Redo's side of the foundations' after-move handler, which a redone move does not run.
  void LockedCards_DuringRedo(TDeck* Source, TDeck* Dest, TCard* Card);
  TDeck* LockedPile(int j) const;
  TDeck* HiddenFoundation(int j) const;

  void QC_SelectStock(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                      bool& ActionOnClick);
  void QC_AfterMove(TDeck* Source, TDeck* Dest, TCard* Card);
  void Twelve_Sleeping_Maids_II_AfterMove(TDeck* Source, TDeck* Dest, TCard* Card);

 protected:
  // Everything before the deal: the redeal budget, stock and waste, foundations and
  // tableau, the tableau's tag and shifts, the after-move handlers and the layout
  // flags. BeforeTableau makes the piles a game puts between the foundations and the
  // tableau (piles are numbered in creation order). Fitting the layout is left to the
  // deal, so that setups placing piles themselves do it first.
  void BuildStockWaste(const TStockWasteLayout& L, const std::function<void()>& BeforeTableau = {});
  // Everything after the deal: the waste's shifts, the fan's undo hooks in three-card
  // mode, the redeal hooks where the row asks for them, and last the check handler.
  template <auto CheckHandler>
  void FinishStockWaste(const TStockWasteLayout& L);

  // Fits the layout and loads the pack onto the waste, where most deals draw from.
  TDeck* FitAndLoadWaste(int Cards);
  // The open short deals drawn from a pack loaded on the first foundation: PerPile
  // cards to each pile, the last face up, the rest to the stock; the foundation's
  // points leave with its cards, so the score is set back to the pack's.
  void DealFromFoundationPack(int Piles, int PerPile, int Cards = 52);
  // The first empty foundation among the first Count, or nullptr.
  TDeck* FirstEmptyFoundation(int Count = 4);

  // Deal shapes over the tableau, drawing from Pack.
  void Staircase(TDeck* Pack, int Piles, bool AllFaceUp = false);
  void InTurn(TDeck* Pack, int Piles, int Cards, bool (*FaceUp)(int k, int heldBefore));
  // In turn with the first FaceDown cards face down and the others face up.
  void InTurn(TDeck* Pack, int Piles, int Cards, int FaceDown = 0);
  void PileByPile(TDeck* Pack, int Piles, int PerPile, int FaceUpFrom);
  void PileByPile(TDeck* Pack, int Piles, int PerPile, bool (*FaceUp)(int j));
  // Cards at fixed places before any draw: each pair takes the card at a position
  // counted from the top of what is left of Pack, face up, to a foundation.
  void FixedStarts(TDeck* Pack, std::initializer_list<std::pair<int, int>> PositionToFoundation);
  // The Forty Thieves family's deal after the pack is loaded: Cards in turn over the
  // tableau, the first FaceDown face down, the rest of the pack to the stock, then the
  // finish with the check handler.
  template <auto CheckHandler = &GameSession::Uni_Timer>
  void InTurnThenStock(const TStockWasteLayout& L, int Cards, int FaceDown = 0);

  // Irregular placements of the piles of a slot group.
  // Two columns: odd piles at OddLeft, even ones at EvenLeft, a row of two per Step down.
  void PlaceInTwoColumns(int First, int Count, int OddLeft, int EvenLeft, int Top, int Step);
  // Rows of PerRow piles from (Left, Top), StepX apart, the rows StepY apart.
  void PlaceInRows(int First, int Count, int PerRow, int Left, int StepX, int Top, int StepY);
  // Thirteen tableau piles: six along the top, six below from the left and the
  // seventh closing the second row.
  void PlaceThirteenInTwoRows(int SecondRowTop);
  // Spread and centre the layout both ways.
  void SpreadAndCentreAll();
  // Draws to the stock, face down; draws from an empty pack still advance the seed.
  void RestToStock(TDeck* Pack, int Draws);
  void RestToStock(TDeck* Pack);

  // The frame of the family's own check handlers.
  void StockWasteCheck(int TableauCount, int BaseCardsRank, int AutoPlayRank, bool LookAfterAutoPlay,
                       bool LookOnlyWithFan, bool AlwaysSafe);
  void NoRedealLook(bool OnlyWithFan);
  // At the setup of a game whose check is StockWasteCheck, with its LookOnlyWithFan:
  // the mark set again after Undo, Redo, a reopened game or a snapshot crosses a
  // played-out stock as the check does.
  void CrossPlayedOutStock(bool OnlyWithFan);

  // Deals rows over Piles piles; an Ace dealt goes at once to the first empty
  // foundation and its pile gets one more card, which stays whatever it is.
  void RowsSendingAcesUp(TDeck* Pack, int Rows, int Piles);

  // Games without a waste: a stock of the given click with its look and tips, in Stock.
  TDeck* AddDealingStock(int Left, int Top, StockClick Click);
  // The temporary pack pile in Waste, the stock, foundations and tableau (with the
  // extra pile between them where there is one) and the layout flags; FitLayout and the
  // pack are left to FitAndLoadPack so that setups placing piles do it first.
  void BuildStockTableau(const TStockTableauLayout& L);
  // Fits the layout and loads the pack where the deal draws from; returns that pile.
  TDeck* FitAndLoadPack(const TStockTableauLayout& L, int Cards);
  // The pack pile is freed (Waste nil); a pack dealt off a foundation took its points
  // with it, so the score starts from the pack's again. Then the check handler.
  template <auto CheckHandler>
  void FinishStockTableau(const TStockTableauLayout& L) {
    FinishStockTableauPack(L);
    SetCheckHandler<CheckHandler>(this);
  }
  void FinishStockTableauPack(const TStockTableauLayout& L);
  // Frees the piles a deal only passed through: the pack pile in Waste and, where
  // they were made, the stock and the fourth single pile.
  void FreeTemporaryPiles(bool AlsoStock = false);
  // Pharaoh, Snowball and Ants: the stock at the left and four foundations above four
  // tableau piles; the pack on tableau pile 1.
  void DealFourPiles(TDeck* Pack);

 private:
  void FinishCommon(const TStockWasteLayout& L);
  // Nothing is built on a tableau in the foundation-only games; the waste (and fan)
  // say so.
  void WasteToFoundationsTip();
  // Q.C.'s one pass of the waste over the started foundations.
  void QC_WasteSweep();
  bool qcSweeping_ = false;

  // The Scorpion family's piles.
  void ScorpionPackPiles(int Count, int Left, int Step);
  void FinishScorpion();
  void FreePackPile();

  // Hidden foundations and locked cards.
  void LockedCardsSetup(int BaseRank);
  bool BaseCardUp(TCard* Card);
  bool IsHiddenFoundation(const TDeck* Pile) const;
  void ReleaseLockedCard(int j, bool WithTip);
  void LockedCardsCheck(bool Kings);

  // The Spider family's piles and frames.
  TDeck* SpiderPile(int VLeft, int VTop);
  void SpiderPackAndStock(int StockLeft, bool Handlers);
  TDeck* SpiderFoundation(int Slot, int VLeft, int MaxCards, int Count);
  void SpiderTableau(int Count, int Left, int Step, bool TurnsUp);
  void OneFoundationSpider(bool MrsMopPiles);
  void FinishOneFoundationSpider();
  void AcceptCompleteRun(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, TCardRule Rule);
  void SpiderCheck(TCardRule CompleteRule, bool (StockWasteGames::*Score)());
  bool SpiderScore(TCardRule Rule);
  int PairsInSequence(int Count, TCardRule Rule);
};

// The first King at or below Card whose suit is one of Suits, or nullptr.
TCard* ScorpionKingOfSuits(TCard* Card, const std::set<int>& Suits);

template <auto CheckHandler>
void StockWasteGames::FinishStockWaste(const TStockWasteLayout& L) {
  FinishCommon(L);
  SetCheckHandler<CheckHandler>(this);
}

template <auto CheckHandler>
void StockWasteGames::InTurnThenStock(const TStockWasteLayout& L, int Cards, int FaceDown) {
  InTurn(Waste, L.TabCount, Cards, FaceDown);
  RestToStock(Waste);
  FinishStockWaste<CheckHandler>(L);
}

}  // namespace orv
