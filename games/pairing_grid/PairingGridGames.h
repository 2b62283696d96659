#pragma once

// The pairing, removal and grid games: so far the Pyramid games, 28 cards in a
// triangle of seven rows where a card plays only once the cards overlapping it are
// gone. Further setups join this class as they are built; until then the dispatch
// reports them as not available.

#include "session/GameSession.h"

namespace orv {

class PairingGridGames : public virtual GameSession {
 public:
  void Pyramid_Setup();
  void Triangle_Setup();
  void Giza_Setup();
  void Pyramid_Golf_Setup();
  void Pyramid_Timer();
  void Pyramid_Golf_Timer();

  // Free tests of a layout pile (Tag 101..128).
  bool PyramidCardIsFree(const TDeck* Pile) const;
  bool Triangle_CardIsFree(const TDeck* Pile) const;

  void PyramidAcceptPairThirteen(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Triangle_AcceptPairThirteen(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Pyramid_Golf_AcceptWaste(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void PyramidFreeKingSelect(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                             bool& ActionOnClick);
  void PyramidKingDiscardSelect(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                                bool& ActionOnClick);
  void Pyramid_SelectStock(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                           bool& ActionOnClick);
  void Triangle_SelectCard(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                           bool& ActionOnClick);
  void Triangle_SelectStock(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                            bool& ActionOnClick);
  void Pyramid_Golf_SelectCard(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                               bool& ActionOnClick);
  void PyramidPairThirteenDoubleSelect(TDeck* Sender);
  void Triangle_DoubleSelect(TDeck* Sender);
  void Pyramid_Golf_DoubleSelect(TDeck* Sender);
  void PyramidDiscardPairThirteen(TDeck* Source, TDeck* Dest, TCard* ACard);
  void StockRedealFaceUp(TDeck* Sender);

  // Row gap games: four rows of cells, the Aces out (or to their piles), each gap
  // filled with the card that continues its row. Four Ways (264), Long Trip (267) and
  // Journey (289) lay out 36 cards in rows of nine; Gaps (265), Gallery (266) and
  // Spaces and Aces (338) the whole pack in rows of thirteen.
  void Four_Ways_Setup();
  void Long_Trip_Setup();
  void Journey_Setup();
  void Gaps_Setup();
  void Gallery_Setup();
  void Spaces_And_Aces_Setup();
  // What a gap takes, by the running game's rules.
  void AcceptGap(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Spaces_And_Aces_AcceptAce(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Gaps_EmptySelectGap(TDeck* Sender);
  // A click on the empty stock: each row keeps its run, then one gap, the rest dealt
  // again at random.
  void GapsRedeal(TDeck* Sender);
  void RescoreGapsAfterMove(TDeck* Source, TDeck* Dest, TCard* ACard);
  void Journey_AfterMove(TDeck* Source, TDeck* Dest, TCard* ACard);
  void RescoreGapsAfterUndoRedo(TDeck* Sender);
  void Gaps_Timer();
  // Sets the score from the cards in place; true when every row is complete.
  bool GapScore();
  // Cells in place in Row (1-4), counted from column 1, by the running game's scoring.
  int GapRunLength(int Row) const;
  TDeck* Cell(int i) const { return PileSlots[static_cast<size_t>(TableauSlots + i - 1)]; }

  struct TGapScoring;
  struct TGapGame;

  // Pairs totalling thirteen: Thirteens (69), Simple Addition (177), Five Piles (176),
  // Old Friend (92), Impatience (93), Polish Patience (148). The discard pile is
  // PileSlots[361] (Foundation(1)).
  void Thirteens_Setup();
  void Simple_Addition_Setup();
  void Five_Piles_Setup();
  void Old_Friend_Setup();
  void Impatience_Setup();
  void Polish_Patience_Setup();
  void Thirteens_Timer();
  void Simple_Addition_Timer();
  void Five_Piles_Timer();
  void AcceptSumThirteen(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Simple_Addition_AcceptPair(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Old_Friend_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Thirteens_AfterMoveTableau(TDeck* Source, TDeck* Dest, TCard* ACard);
  void Simple_Addition_AfterMove(TDeck* Source, TDeck* Dest, TCard* ACard);
  void DiscardPairThirteen(TDeck* Source, TDeck* Dest, TCard* ACard);
  void Old_Friend_AfterMove(TDeck* Source, TDeck* Dest, TCard* ACard);
  void Five_Piles_AfterMove(TDeck* Source, TDeck* Dest, TCard* ACard);
  void Thirteens_SelectTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                               bool& ActionOnClick);
  void Impatience_SelectKing(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                             bool& ActionOnClick);
  void Simple_Addition_DoubleSelect(TDeck* Sender);
  struct TPairRowGame;

  // Close-up and covering games: Accordion (63), Royal Marriage (178), Total Pair (271)
  // in a line of single cards (Tag = position, the count in DeckTag); Empire (380) in a
  // grid of fifteen cells with its discard pile in SinglePiles[4].
  void Accordion_Setup();
  void Royal_Marriage_Setup();
  void Total_Pair_Setup();
  void Empire_Setup();
  void Accordion_Timer();
  void Royal_Marriage_Timer();
  void Total_Pair_Timer();
  void Empire_Timer();
  void Accordion_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Accordion_DoubleSelect(TDeck* Sender);
  void Royal_Marriage_SelectTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                                    bool& ActionOnClick);
  void Royal_Marriage_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Royal_Marriage_AcceptWaste(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Royal_Marriage_DoubleSelect(TDeck* Sender);
  bool Royal_Marriage_PairBetweenMatches(const TCard* X, const TCard* Y) const;
  void Total_Pair_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Total_Pair_DoubleSelect(TDeck* Sender);
  static bool Total_Pair_Match(const TCard* X, const TCard* Y);
  // One discarded card per undone or redone step (Accordion).
  void ScoreDownAfterUndo(TDeck* Sender);
  void ScoreUpAfterRedo(TDeck* Sender);
  // The score from the discard pile after an undo or redo, whatever the step held.
  void RescoreDiscardsAfterUndoRedo(TDeck* Sender);
  void Empire_SelectCard(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                         bool& ActionOnClick);
  void Empire_AcceptGrid(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Empire_SelectStock(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                          bool& ActionOnClick);
  bool Empire_CellsReach(const TDeck* A, const TDeck* B) const;
  // The Empire cell of a Tag (10 row + column + 1); nil outside the grid.
  TDeck* EmpireCell(int Tag) const;
  // The card at position p of the line; nil past its end.
  TCard* LineCard(int p) const;
  struct TLineGame;

  // Monte Carlo (186) and Marriages (231): pairs of equal rank that touch in a grid,
  // "Re&Arrange" closes the gaps and deals into the free cells; the discard pile is
  // Foundation(1).
  void Monte_Carlo_Setup();
  void Marriages_Setup();
  void Monte_Carlo_Timer();
  void Monte_Carlo_AcceptGrid(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Marriages_AcceptGrid(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void GridDiscardSameRankPair(TDeck* Source, TDeck* Dest, TCard* ACard);
  void GridPairDoubleSelect(TDeck* Sender);
  void GridSelectStock(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                       bool& ActionOnClick);
  void Monte_Carlo_Click(void* Sender);
  void Marriages_Click(void* Sender);
  void CompactButtonAfterUndoRedo(TDeck* Sender);
  void UpdateCompactButton();
  struct TGridGame;

  // Poker Direzuvev (268): a 5 x 5 grid filled from a face-up stock, rows and columns
  // scored as poker hands.
  void Poker_Solitaire_Setup();
  void Poker_Timer();
  void Poker_Solitaire_AfterMoveGrid(TDeck* Source, TDeck* Dest, TCard* ACard);
  void Poker_Solitaire_AfterUndoRedo(TDeck* Sender);
  // The points of five cards (row or column order) and their class (1..9; 11 none).
  static int Poker_Solitaire_EvaluateHand(const std::array<const TCard*, 5>& Cards, int& Class);
  static constexpr int PokerClasses = 11;
  static const char* const PokerHandNames[PokerClasses + 1];
  static const int PokerHandPoints[PokerClasses + 1];
  // Rows and columns of the running game that scored each class.
  std::array<int, PokerClasses + 1> PokerHandCounts{};
  // The summary shown at the end of a game.
  QString PokerResultText(bool Won) const;

  // Golf (288) and Black Hole (322): open piles played onto Waste a rank up or down.
  void Golf_Setup();
  void Black_Hole_Setup();
  void Golf_Timer();

  // Aces Up (65), One Pack (11), Four Leaf Clovers (96) and Squared Away (242): cards
  // removed one at a time to the single pile in PileSlots[361]; Three Fir-trees (30):
  // three trees of sixteen overlapping piles (TableauSlots, ReserveSlots, then
  // FoundationSlots, which are no foundations there) played onto the waste.
  // Tower of Pisa (251): Two to Ten of one suit ordered on one of three piles.
  void Tower_Of_Pisa_Setup();
  void Tower_Of_Pisa_Timer();
  void Tower_Of_Pisa_Score();
  void Tower_Of_Pisa_AfterUndoRedo(TDeck* Sender);

  // Equal-rank discard games: Prisoner (247), Perpetual Motion (252), Ninny (262) and
  // The Wish (263, Ninny's setup with the 32-card pack).
  void Prisoner_Setup();
  void Perpetual_Motion_Setup();
  void Ninny_Setup();
  void Prisoner_Timer();
  void Perpetual_Motion_Timer();
  void Ninny_Timer();
  void Prisoner_AcceptSameRank(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Prisoner_SelectStock(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                            bool& ActionOnClick);
  void Prisoner_AfterUndoRedo(TDeck* Sender);
  void Prisoner_Rescore();
  int PrisonerReserveCards() const;
  void Perpetual_Motion_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Perpetual_Motion_AfterUndoRedo(TDeck* Sender);
  void Perpetual_Motion_Click(void* Sender);
  void Perpetual_Motion_ButtonState();
  void Ninny_AfterMove(TDeck* Source, TDeck* Dest, TCard* ACard);
  int NinnyPackSize() const;

  // Concentration (193): the pack face down in 52 places, two cards turned a click at a
  // time; pairs of equal rank leave, the rest turn back. No undo, no saving.
  void Concentration_Setup();
  void Concentration_Timer();
  void Concentration_SelectCard(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                                bool& ActionOnClick);
  void ForgetTurn();
  // "Your Score: -$20", "Your Score: $0".
  static QString ConcentrationResult(int Score);

  void Aces_Up_Setup();
  void One_Pack_Setup();
  void Four_Leaf_Clovers_Setup();
  void Three_Fir_Trees_Setup();
  void Aces_Up_Timer();
  void Four_Leaf_Timer();
  void Firtree_Timer();
  void Aces_Up_AcceptDiscard(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void One_Pack_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Aces_Up_AfterMoveDiscard(TDeck* Source, TDeck* Dest, TCard* ACard);
  void Aces_Up_DoubleSelect(TDeck* Sender);
  void Three_Fir_Trees_SelectTree1(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                                   bool& ActionOnClick);
  void Three_Fir_Trees_SelectTree3(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                                   bool& ActionOnClick);
  // An Aces Up card that may be discarded: not an Ace, and another pile's top card of
  // its suit is its Ace or ranks above it.
  bool Aces_Up_Discardable(const TCard* Card);

  static constexpr int DiscardSlot = ReserveSlots;  // PileSlots[301]
  TDeck* Discard() const { return PileSlots[DiscardSlot]; }
  TDeck* Layout(int n) const { return PileSlots[static_cast<size_t>(TableauSlots + n - 1)]; }

  // Pair games: two cards that pair by the running game's test go together to the
  // discard pile in FoundationSlots 1 when one is dropped (or double-clicked) on the
  // other. Equal ranks: Doublets (70), Simple Pairs (240), Nestor (71), Vertical (83),
  // Pairs (72), Criss-Cross (248), Turkish Kerchief (346); sums or suits: Fourteens
  // (94), Kimberly (191), Take Fourteen (185), Double Fourteens (277), Block Ten (218),
  // Exit (330), Deck (87).
  void Doublets_Setup();
  void Simple_Pairs_Setup();
  void Nestor_Setup();
  void Vertical_Setup();
  void Pairs_Setup();
  void Criss_Cross_Setup();
  void Turkish_Kerchief_Setup();
  void Fourteens_Setup();
  void Kimberly_Setup();
  void Take_Fourteen_Setup();
  void Double_Fourteens_Setup();
  void Block_Ten_Setup();
  void Exit_Setup();
  void Deck_Setup();
  void Pairs_Timer();
  void Deck_Timer();
  // The running game's pair test between the card below (Top) and the card put on it.
  bool PairHolds(const TCard* Top, const TCard* Card) const;
  // A dropped card pairs with the receiving pile's top card (by the running game's test).
  void AcceptPair(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  // The top card onto the first other pile (not Tag 5), in board order, it pairs with.
  void PairDoubleSelect(TDeck* Sender);
  // After a move onto a playing pile: the pair goes to the discard pile, then the
  // running game refills what its rules refill.
  void DiscardPair(TDeck* Source, TDeck* Dest, TCard* ACard);
  void Pairs_SelectStock(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                         bool& ActionOnClick);
  void Kimberly_SelectKing(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                           bool& ActionOnClick);
  void Block_Ten_SelectTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                               bool& ActionOnClick);
  void Vertical_DoubleSelect(TDeck* Sender);
  void Criss_Cross_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Turkish_Kerchief_AcceptPair(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Turkish_Kerchief_SelectCard(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                                   bool& ActionOnClick);
  bool Turkish_Kerchief_IsUncovered(const TCard* Card) const;
  // Deals Cards face up onto Pile, drawing again while the new card repeats a rank of
  // the pile, unless every card left in Pack would.
  void DealWithoutRepeatedRank(TDeck* Pile, TDeck* Pack, int Cards);
  struct TPairGame;
  struct TPairPile;

  // Maze (343): 54 cells in one ring (TableauSlots, Tag = place), the Aces out on the
  // waste; each gap takes the card after its left neighbour or before its right one.
  void Maze_Setup();
  void Maze_Timer();
  // Sets the score from the cards that fit both nearest occupied neighbours; true
  // when all 48 do.
  bool Maze_Score();
  void Maze_AcceptGap(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void Maze_AfterMove(TDeck* Source, TDeck* Dest, TCard* ACard);
  void Maze_AfterUndo(TDeck* Sender);
  void Maze_AfterRedo(TDeck* Sender);
  static constexpr int MazeCells = 54;
  static constexpr int MazeWinWaitMs = 1500;

 protected:
  TDeck* NewPairPile(TDeck*& Slot, const TPairPile& P);
  TDeck* AddRefusingDiscard(int Left, int Top, int Tag);
  void StartPairGame(const TPairGame& G);
  void LoadPairPack(TDeck* Pack, int N, bool SpreadVertically);
  const TPairGame* pairGame_ = nullptr;

 protected:
  // The pairs-of-thirteen frame: a pair dropped anywhere but from StockPile goes to the
  // discard pile; with Refill the empty piles take the stock's top card face up.
  void DiscardPairAfterMove(TDeck* Source, TDeck* Dest, TCard* ACard, const TDeck* StockPile, bool KingsPair,
                            bool Refill);
  void RefillEmptyFrom(TDeck* StockPile);
  TDeck* AddPairDiscard(int Left, int Top, TDeckEvent Accept);
  TDeck* AddPairPile(int i, int Left, int Top, int Count);
  void DealTenSingles(bool KingsPair);
  void DealPairRow(const TPairRowGame& G);
  // Close-up: from pile From on, each card moves By places left into the gap.
  void CloseUp(int From, int By);
  // A discard as one undo step with the check timer held.
  void DiscardStep(const std::function<void()>& Step);
  void AddDiscardPoints(int Cards);
  void AccordionCover(TDeck* T, TCard* C);
  void SingleDiscard(TCard* C);
  void PairDiscard(TDeck* T, TCard* C);
  void NeighbourPairDoubleSelect(TDeck* Sender);
  bool EmpireDealPossible() const;
  void DiscardCountTimer(const TDeck* Pile, int Count);
  void BuildLine(const TLineGame& L);
  int GridCells() const;
  bool PokerLine(int First, int Step, std::array<const TCard*, 5>& Cards) const;
  void ScorePokerLine(int First, int Step, bool Flash);
  void RescorePoker();
  void GridAccept(TDeck* Sender, TCard* ACard, bool& Action, int Stride) const;
  void RearrangeGrid();
  void DealGrid(const TGridGame& G);
  TDeck* AddCentralPile(int Left, int Top);
  TDeck* AddOpenPile(int i, int Left, int Top);

  void DealGapGame(const TGapGame& G);
  int RunLength(int Row, const TGapScoring& S) const;
  // The running gap game's rules (set by its setup).
  const TGapGame* gapGame_ = nullptr;

  using FreeTest = bool (PairingGridGames::*)(const TDeck*) const;
  enum class Shape { Pyramid, Giza, Golf, Triangle };
  // The 28 layout piles with their places and tips; the handlers are the caller's.
  void AddLayoutPiles(Shape S);
  TDeck* AddDiscard(int Left, int Top);
  void FitAndLoad();
  void DealLayout();
  // The 24 cards the layout leaves, from the pack onto the stock.
  void DealRestToStock(bool FaceUp);
  // The waste (where the pack is loaded) at the left, the stock above it: the places
  // the pyramid, triangle and Giza layouts share. Their looks are the caller's.
  void AddWasteAndStock();
  bool PairingSender(const TDeck* Sender, FreeTest Free) const;
  void PairWithFirstFree(TDeck* Sender, FreeTest Free);
  void KingSelect(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& ActionOnClick);
};

}  // namespace orv
