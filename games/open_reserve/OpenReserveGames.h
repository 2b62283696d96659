#pragma once

// The games dealt open or played from cells and reserves: the cell games (FreeCell and
// its relatives) and the Canfield games. Further setups join this class as they are
// built; until then the dispatch reports them as not available.

#include "session/GameSession.h"

namespace orv {

// What sets a cell game apart: where its piles lie, how many cells it has and whether
// they join the tableau as automatic-play sources.
struct TCellLayout {
  int FoundLeft, FoundTop, FoundStep, FoundCount, BaseRank;
  bool FoundColumn;  // the foundations stand in a column, not a row
  int CellLeft, CellTop, CellStep, CellCount;
  int TabLeft, TabTop, TabStep, TabCount, VShift;
  int TabDeckTag;          // the tableau's DeckTag: tableau + cells when the cells are sources
  bool CellsInTableau;     // cells take the TableauSlots after the tableau
  bool TagFour = true;     // tableau Tag 4 (else the builder's 2)
  bool AllFlags = false;   // also spread and centre vertically
  bool SpreadVertically = false;
};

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
  void The_Plot_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void The_Plot_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);

 protected:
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

  // Dealing helpers of the open games: one card to each pile of a slot group, N cards
  // onto one pile, and a pile made for a layout table (no building onto it).
  void DealEach(TDeck* Pack, int First, int Count, bool FaceUp = true);
  void DealCards(TDeck* Pile, TDeck* Pack, int N, bool FaceUp = true);
  TDeck* AddOpenPile(int Left, int Top, int Tag, const char* Tip, const char* EmptyTip = "No building");
  // Two foundation rows: Aces up in FoundationSlots, Kings down in ReserveSlots by the
  // mirrored rule.
  void CreateAceAndKingRows(int AceLeft, int AceTop, int KingLeft, int KingTop, int Step, bool Column);
  // Fans placed in rows of PerRow over a rectangle.
  void PlaceInRows(int First, int Count, int PerRow, int Left, int Top, int StepX, int StepY);
  // Gathers the fans onto the stock and deals them again at random (3 a fan; with
  // SplitLastThree the last three go 2 and 1). Play cannot be replayed from the seed
  // afterwards, so the history is emptied and saving is switched off.
  void RestackFans(TDeck* Sender, int Fans, bool SplitLastThree);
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
};

template <auto CheckHandler>
void OpenReserveGames::FinishCellGame() {
  FreePackPiles();
  SetCheckHandler<CheckHandler>(this);
}

}  // namespace orv
