#pragma once

// The games dealt open or played from cells and reserves: the cell games (FreeCell and
// its relatives) and the Canfield games. Further setups join this class as they are
// built; until then the dispatch reports them as not available.

#include "session/GameSession.h"

namespace orv {

// What sets a cell game apart: where its piles lie, how many cells it has and whether
// they join the tableau as automatic-play sources.
struct TCellLayout {
  int FoundLeft = 0, FoundTop = 0, FoundStep = 0, FoundCount = 4, BaseRank = 1;
  bool FoundColumn = false;  // the foundations stand in a column, not a row
  int CellLeft = 0, CellTop = 0, CellStep = 0, CellCount = 0;
  int TabLeft = 0, TabTop = 0, TabStep = 0, TabCount = 0, VShift = 0;
  int TabDeckTag = 0;           // the tableau's DeckTag: tableau + cells when the cells are sources
  bool CellsInTableau = false;  // cells take the TableauSlots after the tableau
  bool TagFour = true;          // tableau Tag 4 (else the builder's 2)
  bool AllFlags = false;        // also spread and centre vertically
  bool SpreadVertically = false;
};

// --- Beleaguered Castle, King Albert, Yukon and Baker's Dozen games ---

// A Beleaguered Castle layout: a column of four foundations between two wings of rows
// (odd rows on the left, even rows on the right, two rows to a line).
struct TCastleLayout {
  int FoundLeft = 0;
  int BaseRank = 1;  // -1: the first foundation card chooses it
  int Rows = 8;
  int FirstRowLeft = 5, OddLeft = 5, EvenLeft = 0;
  int GShift = 15;
  int Reserves = 0;  // single-card reserve piles between foundations and rows
};

// A game with one-card reserve piles beside an open tableau row.
struct TReserveGameLayout {
  int PackLeft = 0, PackTop = 5;  // a temporary pack pile; PackLeft 0: the pack lies on foundation 1
  int FoundLeft = 5, FoundStep = 78;
  int TabLeft = 5, TabTop = 110, TabCount = 9, VShift = 17, VBShift = 0;
  int Reserves = 7;
  int ResLeft = 161, ResTop = 430, ResStepX = 78, ResStepY = 98;
  int ResColumns = 0;            // reserve piles to a line; 0: one row
  bool AllFlags = true;          // else spread and centre horizontally only
  bool AceStaysUp = false;       // a foundation card may go back, never an Ace
  bool TurnUp = false;           // uncovered tableau cards turn face up
  bool NoBuildingTip = false;    // an empty reserve pile says "No building"
};

// An open-column game dealt wholly face up.
struct TColumnLayout {
  int FoundLeft = 5, FoundTop = 5, FoundStep = 0;
  bool FoundColumn = false;
  int Columns = 0;
  int ColLeft = 5, ColTop = 0, ColStepX = 0, ColStepY = 0;
  int PerLine = 0;               // columns to a line before the next line starts
  int SecondLineStepX = 0;       // Baker's Dozen's second line is spaced wider
  int VShift = 17;
  bool AllFlags = true;
  bool AceStaysUp = false;       // a foundation card may go back, never an Ace
};

// --- two-pack fan games ---

// Where a fan game's piles lie and how many cards each fan is dealt.
struct TTwoPackFanLayout {
  int Fans = 35, PerLine = 8;
  int FanLeft = 5, StepX = 125, FanTop = 115, StepY = 103;
  int ShiftFrom = 0, ShiftBy = 0;    // fans from ShiftFrom on stand ShiftBy further right
  int UpLeft = 125, UpStep = 80, UpCount = 8;
  int DownLeft = 0;                  // the King row's first pile; 0: no King row
  int GShift = 9;
  int Cards = 3;                     // random draws per fan
};

// --- Masterpiece games ---

// Where a Masterpiece game's piles lie: foundations in a column, rows 1-2 (which take
// nothing, except in Stay-at-home) and rows 3-10 in two columns climbing upwards.
struct TMasterpieceLayout {
  int FoundLeft = 320, FoundTop = 3;
  int TopRowsRight = 505, TopRowsTop = 413, TopRowsVShift = 0;
  int RowLeft = 5, RowRight = 505, RowBottom = 407;
  int GShift = 15;
  bool Reserve = false;            // Masterpiece's one-card reserve between rows 1 and 2
  bool TopRowsBuild = false;       // Stay-at-home: rows 1 and 2 build like the others
  const char* TopRowsTip = "There is no building on this pile";
  bool ExtraOnTopRows = false;     // Favorite's last eight cards skip rows 3-4, not 1-2
};

// The places of the Aces of Spades, Hearts, Diamonds and Clubs in the freshly loaded
// pack (of the second pack where there are two), each counted in what the one before
// left.
inline constexpr std::initializer_list<int> FreshPackAces = {13, 25, 37, 49};

// From Card down towards its pile's bottom, the first King of one of Suits (1..4).
TCard* FindKingOfSuits(TCard* Card, const std::set<int>& Suits);

// Some card of Pile, face up or down, has Card's rank.
bool PileHoldsRank(TCard* Card, TDeck* Pile);

// Selective Canfield's placement test: Upper lies one rank below Lower (a King below an
// Ace) in the other colour. No Upper always fits; no Lower never does.
bool FitsDownAltColor(TCard* Lower, TCard* Upper);

// Upper goes on Lower one rank down in the other colour, both face up, and never a
// King on an Ace; any card goes on nothing, nothing on a missing card.
bool FitsDownAltColorNoWrap(TCard* Lower, TCard* Upper);

class OpenReserveGames : public virtual GameSession {
 public:
  // --- cell games ---
  void FreeCell_Setup();
  void Eight_Off_Setup();
  void Bakers_Game_Setup();
  void Penguin_Setup();
  void Squadron_Setup();
  void Seahaven_Towers_Setup();
  void Big_Freecell_Setup();  // also Baker's Game Two Decks
  void Prison_Setup();
  void Castle_Setup();
  void Castle_Timer();
  void Squadron_DoubleSelect(TDeck* Sender);

  // --- Canfield games ---
  void Canfield_Setup();
  void Superior_Canfield_Setup();
  void Superior_Canfield_II_Setup();
  void Double_Canfield_Setup();
  void Variegated_Canfield_Setup();
  void American_Toad_Setup();
  void Kanf_TTimer();
  void Superior_Canfield_Timer();
  void Superior_Canfield_II_Timer();
  void Double_Canfield_Timer();
  void American_Toad_Timer();
  // The reserve refills an emptied column and turns its next card up (Canfield's
  // columns and foundations; Binding's foundations use the turn-up alone).
  void RefillFromReserve(TDeck* Source, TDeck* Dest, TCard* Card);
  void Canfield_AfterMoveFoundation(TDeck* Source, TDeck* Dest, TCard* Card);
  void Superior_Canfield_II_SelectStock(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                                        bool& ActionOnClick);
  void Superior_Canfield_II_EmptySelectStock(TDeck* Sender);

  // Canfield's own pile groups.
  static constexpr int CanfieldReserveSlot = 4;
  static constexpr int CanfieldFoundationSlots = 1;
  static constexpr int CanfieldTableauSlots = 61;
  static constexpr int TripleWasteSlots = 121;

  // --- Beleaguered Castle games ---
  void Beleaguered_Castle_Setup();
  void Beleaguered_Castle_II_Setup();
  void Fortress_Setup();
  void Citadel_Setup();
  void Streets_And_Alleys_Setup();
  void Chessboard_Setup();
  void Beleaguered2_Timer();

  // --- King Albert and single-card reserve games ---
  void King_Albert_Setup();
  void Raglan_Setup();
  void White_Scarf_Setup();
  void Brigade_Setup();
  void Obstacle_Race_Setup();  // also Obstacle Race II
  void Flower_Garden_Setup();  // also Bouquet
  void KA_Timer();
  void Brigade_Timer();
  void Stalls_Timer();
  void Flower_Garden_AfterUndo(TDeck* Sender);

  // --- Russian Direzuvev, Yukon and Martha ---
  void Russian_Solitaire_Setup();  // also Yukon
  void Martha_Setup();             // also Martha +
  void Russian_Timer();
  void Russian_Solitaire_AcceptTableau(TDeck* Dest, TCard*& Card, bool& Action, bool clicked);

  // --- Baker's Dozen and open column games ---
  void Bakers_Dozen_Setup();
  void Good_Measure_Setup();
  void Spanish_Patience_Setup();  // also Castles in Spain
  void Canister_Setup();
  void Somerset_Setup();
  void Star_Setup();
  void Zigzag_Course_Setup();

  // --- two-pack fan games ---
  void House_In_The_Wood_Setup();
  void Swallows_Setup();
  void House_On_The_Hill_Setup();
  void Twenty_Four_Fans_Setup();
  void Buffalo_Bill_Setup();
  void Intelligence_Setup();
  void Intelligence_AfterMove(TDeck* Source, TDeck* Dest, TCard* Card);
  void Intelligence_Click(void* Sender);

  // --- Swiss and St. Helena ---
  void Swiss_Setup();
  void St_Helena_Setup();
  void Swiss_Timer();
  void StHelena_Timer();
  void Swiss_EmptySelectStock(TDeck* Sender);
  void St_Helena_EmptySelectStock(TDeck* Sender);
  void Swiss_AcceptAceFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Swiss_AcceptKingFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void St_Helena_AcceptAceFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void St_Helena_AcceptKingFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  // Where the rows find their sources: the Ace row's eight piles, the King row's.
  static constexpr int SwissAceSources = 181;
  static constexpr int SwissKingSources = 1;

  // --- Ace-up and King-down games with open foundations ---
  void Devils_Bridge_Setup();
  void Chequers_Setup();
  void Picture_Patience_Setup();
  void Algerian_Setup();
  void Cicely_Setup();
  void Devils_Bridge_Timer();
  void Chequers_Timer();
  void Picture_Patience_Timer();
  void Algerian_Timer();
  // --- Masterpiece games ---
  void Masterpiece_Setup();
  void Stay_At_Home_Setup();
  void Favorite_Setup();
  void Masterpiece_Timer();
  void AcceptFoundationEitherDirection(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void AcceptTableauUpOrDownInSuit(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void SendToFoundationEitherDirection(TDeck* Sender);
  void Masterpiece_AcceptReserve(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Masterpiece_SelectReserve(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                                 bool& ActionOnClick);
  void FoundationDirectionAfterUndo(TDeck* Sender);

  // --- Desire, Doubt, Stairs and Peppy ---
  void Desire_Setup();
  void Doubt_Setup();
  void Stairs_Setup();
  void Peppy_Setup();
  void Desire_Timer();
  void Doubt_Timer();
  void Peppy_Timer();

  // --- Even and Odd, and Boulevard ---
  void Even_And_Odd_Setup();
  void Boulevard_Setup();
  void Even_And_Odd_Timer();
  void Boulevard_Timer();
  void Even_And_Odd_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Boulevard_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);

  // --- Osmosis and Peek, Shady Lanes and Twilight Zone, Backbone ---
  void Osmosis_Setup();  // also Peek
  void Shady_Lanes_Setup();  // also Twilight Zone
  void Backbone_Setup();
  void Shady_Lanes_Timer();
  void Backbone_Timer();
  void Osmosis_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Shady_Lanes_AcceptWaste(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Shady_Lanes_AfterMove(TDeck* Source, TDeck* Dest, TCard* Card);
  void Shady_Lanes_EmptySelectStock(TDeck* Sender);
  void Backbone_SelectReserve(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                              bool& ActionOnClick);

  // --- Octave ---
  void Octave_Setup();
  void Octave_Timer();
  void Octave_SelectStock(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                          bool& ActionOnClick);
  void Octave_EmptySelectStock(TDeck* Sender);
  void Octave_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Octave_AfterMove(TDeck* Source, TDeck* Dest, TCard* Card);
  void Octave_DuringUndo(TDeck* Source, TDeck* Dest, TCard* Card);
  void Octave_DuringRedo(TDeck* Source, TDeck* Dest, TCard* Card);
  void Octave_AfterUndo(TDeck* Sender);
  // The single card of the last pass has been turned to the waste.
  bool OctaveStockTurned = false;

  // --- Adela and Herring-Bone ---
  void Adela_Setup();
  void Herring_Bone_Setup();
  void Adela_Timer();
  void Herring_Bone_Timer();
  void AcceptBaseOfStartedSuit(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);

  // --- Bristol, Cone and Senate ---
  void Bristol_Setup();
  void Cone_Setup();
  void Senate_Setup();
  void Bristol_Timer();
  void Cone_Timer();
  void Bristol_SelectStock(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                           bool& ActionOnClick);
  void Cone_SelectStock(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                        bool& ActionOnClick);
  void Senate_SelectStock(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                          bool& ActionOnClick);

  // --- Kingsdown Eights and Miss Milligan ---
  void Kingsdown_Eights_Setup();
  void Miss_Milligan_Setup();
  void Kingsdown_Eights_Timer();
  void Miss_Milligan_Timer();
  void Miss_Milligan_AcceptReserve(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Miss_Milligan_AfterUndo(TDeck* Sender);

  // --- restacking games ---
  void Stacks_Setup();
  void Cruel_Setup();
  void Royal_Family_Setup();
  void Stacks_Timer();
  void Stacks_EmptySelectStock(TDeck* Sender);
  void Cruel_EmptySelectStock(TDeck* Sender);
  void Royal_Family_EmptySelectStock(TDeck* Sender);

  void Algerian_SelectStock(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                            bool& ActionOnClick);
  // --- Ace-up and King-down games with dealt bases ---
  void Alhambra_Setup();
  void Patriarchs_Setup();
  void The_Reserves_Setup();
  void Crescent_Setup();  // also Open Crescent
  void The_Reserves_DoubleSelectReserve(TDeck* Sender);
  void Crescent_EmptySelectStock(TDeck* Sender);

  // --- one-pack fan games ---
  void Fan_Setup();
  void Shamrocks_Setup();
  void Troika_Setup();
  void Beautiful_Lutecia_Setup();
  void Super_Flower_Garden_Setup();
  void Trefoil_Setup();
  void Alternative_Setup();
  void Scotch_Patience_Setup();
  void Triple_Union_Setup();
  void TT_Timer();
  void Alternative_Timer();
  void Triple_Timer();
  void Troika_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Triple_Union_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Alternative_DoubleSelectTableau(TDeck* Sender);
  void StockRestackFans(TDeck* Sender);
  void Alternative_EmptySelectStock(TDeck* Sender);

  // --- Braid, Binding and Guards Collar ---
  void Braid_Setup();
  void Binding_Setup();
  void Guards_Collar_Setup();
  void Braid_Timer();
  void Binding_Timer();  // also Guards Collar
  void SelectReserveColumnEnd(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                              bool& ActionOnClick);
  void Binding_SelectStock(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                           bool& ActionOnClick);
  void Binding_EmptySelectStock(TDeck* Sender);
  void Guards_Collar_AfterMove(TDeck* Source, TDeck* Dest, TCard* Card);

  // --- Napoleon Leaves Moscow, Napoleon Takes Moscow ---
  void Napoleon_Leaves_Moscow_Setup();
  void Napoleon_Takes_Moscow_Setup();
  void Napoleon_Timer();

  // --- Canfield relatives with a dealt base ---
  void Chameleon_Setup();
  void Storehause_Setup();  // also Dealer's Dozen
  void Rainbow_Setup();
  // Chameleon, Storehause, Dealer's Dozen, Rainbow: one deal from a row each.
  struct TReserveRefillGame;
  void DealReserveRefillGame(const TReserveRefillGame& G);
  void Steeplechase_Setup();
  void Short_Solitaire_Setup();
  void Rectangle_Setup();
  void The_Plot_Setup();
  void Chameleon_Timer();
  void Storehause_Timer();  // also Dealer's Dozen and Rainbow
  void Steeplechase_Timer();
  void Short_Timer();
  void Rectangle_Timer();
  void Plot_Timer();
  void PlotOpenings();
  void PlotOpeningsAfterHistory(TDeck* Sender);
  void The_Plot_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void The_Plot_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);

  // --- Guard of Honour, Terrace, Queen of Italy, Blondes and Brunettes, Falling Star ---
  void Guard_Of_Honour_Setup();
  void Terrace_Setup();  // also Queen of Italy
  void Blondes_And_Brunettes_Setup();
  void Falling_Star_Setup();
  void Guard_Timer();
  // An open foundation (CardVal -1) takes any card, once fixed only by its Rule; the
  // Terrace's foundations use the same routine.
  void AcceptFoundationBaseOpen(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void NoActionBeforeMove(TCard* Card, TDeck* Dest, bool& Action);
  void Guard_Of_Honour_AfterMoveFoundation(TDeck* Source, TDeck* Dest, TCard* Card);
  void Terrace_AfterMoveFoundation(TDeck* Source, TDeck* Dest, TCard* Card);
  void BaseOpenAfterUndo(TDeck* Sender);
  void BaseOpenAfterRedo(TDeck* Sender);

  // --- Dutchess and Selective Canfield ---
  void Dutchess_Setup();
  // Dutchess's tableau takes reserve cards once the base is chosen.
  void UnlockTableauForReserve();
  void Selective_Canfield_Setup();
  void Dutchess_Timer();
  void Selective_Canfield_Timer();
  void SelectAfterBaseChosen(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                             bool& ActionOnClick);
  void BaseChosenAfterMove(TDeck* Source, TDeck* Dest, TCard* Card);
  void BaseChosenAfterRedo(TDeck* Sender);
  void Selective_Canfield_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Selective_Canfield_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Selective_Canfield_AfterMove(TDeck* Source, TDeck* Dest, TCard* Card);

  // --- Toad, Depot, Double Toad and Swedish Patience ---
  void Toad_Setup();
  void Depot_Setup();
  void Double_Toad_Setup();
  void Swedish_Patience_Setup();
  void Double_Toad_Timer();

 protected:
  // Desire, Doubt and Stairs: stock and waste, foundations, a reserve face down under
  // its top card and the columns, from the game's row; and their check frame.
  void BuildDownReserveGame();
  void ReplaceDoubtFoundations();
  void DownReserveCheck(int Foundations, int Columns, int Base, bool SafeOnly);
  // Even and Odd, and Boulevard: the by-two layout and deal; base cards to the empty
  // foundations of their rank (in Boulevard not a suit its column has started).
  void BuildByTwoGame();
  void ByTwoCheck(bool SuitTest);
  // Adela and Herring-Bone: the three rows of eight (Kings, Jacks building down, Queens)
  // from Left, Step apart; the whole layout and deal; all 104 cards on the rows.
  void BuildCourtRows(int Left, int Step);
  void BuildCourtGame();
  bool CourtRowsFull();
  // Bristol, Cone and Senate: one stock card turned up onto each of Count piles from
  // First while the stock lasts; the piles that only served the deal freed.
  void DealStockOnto(int First, int Count);
  void FreeDealPiles(std::initializer_list<TDeck**> Piles);

  // Beleaguered Castle games: the temporary pack piles, foundations, reserves and rows
  // in the wings, the layout and the pack. Returns the pack pile.
  TDeck* BuildCastle(const TCastleLayout& L);
  // One face-up card that plays to foundations and tableau and takes nothing back.
  TDeck* AddReserveCard(int Left, int Top);
  // King Albert's kin: pack pile or pack on foundation 1, foundations, tableau and
  // reserve piles, layout and pack. Returns the pile the deal draws from.
  TDeck* BuildReserveGame(const TReserveGameLayout& L);
  // Where the pack lay on a foundation, the score starts from -52 once it is dealt.
  template <auto CheckHandler>
  void FinishReserveGame();
  void FinishReservePack();
  // Cards(i) random cards onto tableau pile i, pile by pile; FaceUp(j) for the j-th card of a pile.
  void DealPileByPile(TDeck* Pack, int Piles, int (*Cards)(int i), bool (*FaceUp)(int j) = nullptr);
  // Open-column games: temporary piles at (580, 5), foundations and columns; the
  // board flags and fitted layout. Stock receives the pack where there is one.
  void BuildColumns(const TColumnLayout& L, int TempPiles);
  // Frees the temporary piles and installs the check handler.
  template <auto CheckHandler>
  void FinishColumns() {
    FreeColumnPiles();
    SetCheckHandler<CheckHandler>(this);
  }
  void FreeColumnPiles();

  // Cell games: the temporary pack piles, foundations, cells and tableau (Castle:
  // foundations and tableau, then cells), the board flags and the fitted layout.
  // Returns the pack pile to deal from.
  TDeck* BuildCellGame(const TCellLayout& L, bool CastleOrder = false);
  TDeck* AddCell(int Left, int Top);
  // Frees the temporary pack piles and installs the check handler.
  template <auto CheckHandler>
  void FinishCellGame();
  void DealInTurn(TDeck* Pack, int Piles, int Cards);
  void DealToCells(TDeck* Pack, int Cells);
  void FreePackPiles();

  // Canfield games: the reserve pile, the deal shape they share, and the check frame.
  TDeck* AddReserve(int Left, int Top, int VShift);
  // Reserve, one card per column, one to the first foundation that fixes the base,
  // then Draws to the stock.
  void DealCanfield(TDeck* Reserve, int ReserveCards, bool ReserveFaceUp, int FoundFirst, int TabFirst, int Columns,
                    int StockDraws);
  void FitAndLoadPack(int Cards);
  void FinishCanfieldWaste(int FanGShift = 0);
  // Base cards and (unless AutoPlayOff) automatic play from the columns with the waste,
  // then from the columns with the reserve in the waste's place; Refill fills empty
  // columns from the reserve; last the win and stuck tests.
  void CanfieldCheck(int Foundations, int Columns, int Base, bool ReserveAlone, bool Refill);

  // Fan games: the fans (built by the rules row, or giving cards away only) and the
  // foundation rows, the board flags and the fitted layout.
  void BuildTwoPackFans(const TTwoPackFanLayout& L, bool GiveAwayOnly = false);
  // Deals random cards onto each fan until it holds Cards cards that are not Aces;
  // every Ace met goes to the next empty foundation.
  void DealFansSettingAcesAside(TDeck* Pack, int Cards);
  bool intelligenceDealing_ = false;
  // Swiss and St. Helena: the stock, the rows, the twelve piles by their rows and
  // their source groups, and the deal; Accept* the rows' handlers.
  void BuildSwiss(TDeckSelectEvent StockSelect, TDeckEEvent EmptySelect, TDeckEvent AceAccept, TDeckEvent KingAccept,
                  int Passes);
  // A row takes a card by its first pile's Rule below 13 cards, from the piles its
  // tags name while Restricted.
  void AcceptSwissRow(int First, TDeck* Sender, TCard* Card, bool& Action, bool Restricted);
  // Gathers the twelve piles onto the stock and deals them Passes cards each (0: all).
  void RedealSwiss(TDeck* Stock, int Passes);
  void PlaySwissRows(bool BySourceGroups);
  // Open-foundation games: a stock at Left, Top that deals by Select and refuses cards,
  // with the no-redeal look.
  TDeck* AddDealingStock(int Left, int Top, TDeckSelectEvent Select, const char* Tip);
  // Base cards and automatic play to both rows (each by its own Rule and Wait) from the
  // tableau, the up-down reserves and WasteSource, then the win and stuck tests.
  void PlayOpenRows(TDeck* WasteSource);
  // Masterpiece games: the temporary pack piles, foundations, reserve and rows, the
  // board flags and the fitted layout.
  void BuildMasterpiece(const TMasterpieceLayout& L);
  void FinishMasterpiece();
  // Cards on the four foundations; the direction is open while they are the base cards.
  int FoundationCards() const;
  // The foundations' Rule: open while only the base cards lie there, else the way the
  // first foundation built on went. Returns it.
  TCardRule SettleFoundationDirection();
  // Restacking games: the stock whose empty click restacks (Restack), then the
  // foundations and tableau of the rules row.
  TDeck* AddEmptyClickStock(int Left, int Top, TDeckEEvent Restack);
  // Gathers the piles onto the stock, the last pile first, and deals them back four
  // to a pile in the same order, as one undo step.
  void RestackInOrder(TDeck* From);
  // Dealing helpers of the open games: one card to each pile of a slot group, N cards
  // onto one pile.
  void DealEach(TDeck* Pack, int First, int Count, bool FaceUp = true);
  void DealCards(TDeck* Pile, TDeck* Pack, int N, bool FaceUp = true);
  // Fans placed in rows of PerRow over a rectangle.
  void PlaceInRows(int First, int Count, int PerRow, int Left, int Top, int StepX, int StepY);
  // The check frame of the Canfield relatives: base cards from the tableau with the
  // waste and then with the reserve in the waste's place; automatic play the same way
  // unless switched off; the reserve refills empty columns; win or stuck.
  void DealtBaseCheck(int Foundations, int Columns, int Base);
  // A column of Count single-card piles in ReserveSlots from (Left, Top), each pile 15
  // lower and the even ones 45 to the right, only its end playable.
  void AddReserveColumn(int Count, int Left, int Top, const char* Tip);
  // One random card to the first foundation fixes the base rank of them all.
  void DealFoundationBase(TDeck* Pack);
  // The Canfield relatives' frame: piles made, the board fitted, the pack loaded; and
  // after the deal the waste's shifts, the fan's undo handlers and the check handler.
  TDeck* FitAndLoad(int Cards, bool Vertically);
  // Cards dealt in turn over the tableau beginning with its second pile.
  void DealFromSecondPile(TDeck* Pack, int Piles, int Cards);
  // Base cards and automatic play from the tableau and the waste, for the games
  // without a reserve.
  void PlainDealtBaseCheck();
  // Napoleon's layout and deal: Cards to the tableau row by row, one to each reserve pile.
  void BuildNapoleon(int TableauCards);
  // Guard of Honour games: the piles of a layout row, the pack, the deal and the
  // undo hooks or check handler, by the row of the game being dealt.
  void DealGuardGame();
  // Fixes the open base: every foundation takes Card's rank, the stock deals a card face
  // up to each empty tableau pile, reserve and stock are unlocked, the check handler runs.
  void FixGuardBase(TCard* Card);
  // The stock's click once the base is fixed (three cards into the fan in a
  // three-card game).
  void UnlockGuardStock();
  // Toad games: the stock of face-up cards and a tableau that takes only stock cards;
  // after the reserve, the stock, five such piles from TabLeft and eight foundations.
  TDeck* AddFaceUpStock(int Left, int Top);
  void AddStockOnlyTableau(int Count, int Left, int Step, int VShift, int DeckTag);
  void AddToadPiles(int TabLeft);
  // Toad and Depot, by the game being dealt.
  void DealToadGame();
};

template <auto CheckHandler>
void OpenReserveGames::FinishReserveGame() {
  FinishReservePack();
  SetCheckHandler<CheckHandler>(this);
}

template <auto CheckHandler>
void OpenReserveGames::FinishCellGame() {
  FreePackPiles();
  SetCheckHandler<CheckHandler>(this);
}

}  // namespace orv
