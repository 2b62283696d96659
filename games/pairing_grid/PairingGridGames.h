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

 protected:
  TDeck* AddPairPile(TDeck*& Slot, const TPairPile& P);
  TDeck* AddPairDiscard(int Left, int Top, int Tag);
  void StartPairGame(const TPairGame& G);
  void LoadPairPack(TDeck* Pack, int N, bool SpreadVertically);
  void DiscardCountTimer(int Won);
  const TPairGame* pairGame_ = nullptr;

 protected:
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
