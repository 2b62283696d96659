#pragma once

// The games without tableau building or with unusual foundation orders.

#include "session/GameSession.h"

#include <QPoint>

namespace orv {

class NonBuildingGames : public virtual GameSession {
 public:

  // Windmill (0; also what New Game deals for a base number that names nothing) and
  // Dutch Windmill (244).
  void Windmill_Setup();
  void Dutch_Windmill_Setup();
  void Meln_Timer();
  void WindmillAcceptCentre(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void WindmillAcceptCorner(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void WindmillAcceptArm(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void WindmillRefillArm(TDeck* Source, TDeck* Dest, TCard* Card);
  void WindmillDoubleSelect(TDeck* Sender);

  // Calculation (160), Pythagor (161), Four Kings (162), Mathematics (339): foundations
  // built by a fixed interval regardless of suit; Khedive (340): a base the first card
  // played chooses.
  void Calculation_Setup();
  void Pythagor_Setup();
  void Four_Kings_Setup();
  void Mathematics_Setup();
  void Khedive_Setup();
  void Calculation_Timer();
  void Four_Kings_Timer();
  void Mathematics_Timer();
  void AcceptByInterval(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Mathematics_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void SendToIntervalFoundation(TDeck* Sender);
  // They do nothing: a drop onto a pile with an after-move handler is one undo group.
  void IntervalFoundationAfterMove(TDeck* Source, TDeck* Dest, TCard* Card);
  void Four_Kings_AfterMove(TDeck* Source, TDeck* Dest, TCard* Card);
  void Mathematics_Click(void* Sender);
  // The data rows of the interval games' piles.
  struct TIntervalRow;
  struct TCalculationLayout;

  // Tournament (175) and Little Billee (342): an Ace row and a King row, a tableau that
  // only gives cards away, eight single-card reserves.
  void Tournament_Setup();
  void Little_Billee_Setup();
  void Tournament_EmptySelectStock(TDeck* Sender);
  void Little_Billee_EmptySelectStock(TDeck* Sender);

  // Bisley (10) and Elma (20): an Ace row built up and a King row built down, King
  // pile j of Ace pile j's suit; Bisley lays a King pile onto its Ace pile once they meet.
  void Bisley_Setup();
  void Elma_Setup();
  void Bisley_Timer();
  // An empty King pile takes only the King of its Ace pile's suit; a started one by
  // its own Rule.
  void Bisley_AcceptKingPile(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  // The King pile of Card's suit (the one beside the Ace pile of that suit); nullptr when none.
  TDeck* BisleyKingPile(const TCard* Card);

  // Intrigue (110), Glencoe (375) and Laggard Lady (376): eight Queen piles in
  // FoundationSlots 1-8 (Tag 1-8), Six-to-Jack piles in 9-16 (also ReserveSlots 1-8)
  // and Five-to-King piles in 17-24 (also TableauSlots 1-8); every stock card starts a
  // foundation or goes onto a Queen pile. One setup, told apart by the game number.
  void Intrigue_Setup();
  void Intrigue_Timer();
  void Intrigue_SelectStock(TDeck* Sender, TCard*& Card, bool& Action, bool clicked, bool& clickable,
                            bool& ActionOnClick);
  void Intrigue_SelectQueenPile(TDeck* Sender, TCard*& Card, bool& Action, bool clicked, bool& clickable,
                                bool& ActionOnClick);
  void Intrigue_AcceptQueenPile(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  // Both foundation rows: a started pile by its Rule, an empty one its base rank when
  // the variant lets the k-th pile of the row start.
  void Intrigue_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Intrigue_DoubleSelect(TDeck* Sender);
  TDeck* QueenPile(int k) { return Foundation(k); }
  static constexpr int IntrigueFoundations = 9;  // FoundationSlots 9-24: the up row, then the down row

  // Foundations fed from the pile below: Direzuvev Piquet (257, 32 cards) and Amazons
  // (258, 24 cards) on one setup over a row per game, Little Spider (246) and
  // Rittenhouse (379, a central pile that feeds every foundation).
  void Solitaire_Piquet_Setup();
  void Amazons_Setup();
  void Little_Spider_Setup();
  void Rittenhouse_Setup();
  // Piquet's handlers serve Amazons through its row.
  void Piquet_Timer();
  void Solitaire_Piquet_SelectStock(TDeck* Sender, TCard*& Card, bool& Action, bool clicked, bool& clickable,
                                    bool& ActionOnClick);
  void Solitaire_Piquet_EmptySelectStock(TDeck* Sender);
  void Solitaire_Piquet_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  // Does nothing: a drop onto a pile with an after-move handler is one undo step.
  void Solitaire_Piquet_AfterMove(TDeck* Source, TDeck* Dest, TCard* Card);
  void Little_Spider_Timer();
  // The tableau's tips: building opens once the stock is out.
  void Little_Spider_Tips(TDeck* Sender);
  void Little_Spider_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Little_Spider_AcceptTableau(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Rittenhouse_Timer();
  void Rittenhouse_AvoidEmptySidePiles(TDeck* Sender);
  // Both rows: from the pile directly below (same Tag) or the central pile (Tag 19).
  void Rittenhouse_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Rittenhouse_AcceptTableau(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  struct TShortPackRow;

  // Single-card tableau games: Carpet (17) and Phalanx (188) on one frame, Vague (134),
  // Tam O'Shanter (359).
  void Carpet_Setup();
  void Phalanx_Setup();
  void Vague_Setup();
  void Tam_OShanter_Setup();
  void Carpet_Timer();
  void SendToFoundationOrEmptyPile(TDeck* Sender);
  void Vague_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Vague_AfterMoveRefill(TDeck* Source, TDeck* Dest, TCard* Card);
  void Vague_DoubleSelect(TDeck* Sender);
  struct TCarpetGame;

  // Travellers (190): thirteen piles, one to a rank, a card carried home turns up the
  // next; no history is kept.
  void Travellers_Setup();
  void Travellers_Timer();
  bool Travellers_Score();
  void Travellers_AfterUndo(TDeck* Sender);
  void Travellers_AfterRedo(TDeck* Sender);
  void Travellers_AcceptPile(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Travellers_AfterMove(TDeck* Source, TDeck* Dest, TCard* Card);
  void Travellers_SelectPile(TDeck* Sender, TCard*& Card, bool& Action, bool clicked, bool& clickable,
                             bool& ActionOnClick);

  // The Picture Gallery family: Picture Gallery (163), Picture Gallery II (164),
  // Shifting Depots (172).
  void Picture_Gallery_Setup();
  void Picture_Gallery_II_Setup();
  void Shifting_Depots_Setup();
  void Ingenuous_Setup();
  TDeck* AddDepotsAndCarrier(int Count, int Left, int Step, int Top);
  void Picture_Gallery_Timer();
  void ThreesAcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void ThreesSelectFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked, bool& clickable,
                              bool& ActionOnClick);
  void SendToThreesFoundation(TDeck* Sender);
  void Picture_Gallery_Click(void* Sender);
  void Shifting_Depot_Click(void* Sender);
  void Shifting_Depots_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Shifting_Depots_AfterMoveFoundation(TDeck* Source, TDeck* Dest, TCard* Card);
  // The foundations' base, chosen by the first card played onto one of them.
  void Shifting_Depots_ChooseBase(int Rank);
  // The chosen base and the button together through undo and redo.
  void Shifting_Depots_AfterUndo(TDeck* Sender);
  void Shifting_Depots_AfterRedo(TDeck* Sender);
  struct TGalleryGame;

  // Vassal (56), Peacock Tail (206) and Jubilee (366): eight foundations fed from piles
  // that do not build, nothing played by itself.
  void Vassal_Setup();
  void Peacock_Tail_Setup();
  void Jubilee_Setup();
  // Royal Cotillion (216): an Ace row and a Two row built in suit by twos, sixteen
  // single cards replaced from the waste, four reserves (also TableauSlots 17-20).
  void Royal_Cotillion_Setup();
  void Royal_Cotillion_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Vassal_Timer();
  // Cotillion (171) and Captive Queens (213): paired foundations, a Five down and a Six
  // up in suit, capped so the pair holds the suit; Captive Queens' Queens pile is
  // SinglePiles[3].
  void Cotillion_Setup();
  void Captive_Queens_Setup();
  void Cotillion_Timer();
  void CappedFoundationAfterMove(TDeck* Source, TDeck* Dest, TCard* Card);
  void Captive_Queens_AcceptFoundationDown(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Captive_Queens_AcceptFoundationUp(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Captive_Queens_AcceptQueens(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void DealCotillionPairs(int Pairs, int StockCards);
  void Jubilee_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Jubilee_EmptySelectStock(TDeck* Sender);
  // Jubilee's foundation order from the King: K, A, J, 2, 10, 3, 9, 4, 8, 5, 7, 6, Q.
  static bool Jubilee_Follows(int TopRank, int Rank);

  // Foundations that climb in suit and turn back down, fed from a square of piles:
  // British Square (207), Solid Square (304), Boomerang (303, Ace and Seven to King of
  // two packs) and Sudden Death (358, Ace and Nine to King).
  void British_Square_Setup();
  void Solid_Square_Setup();
  void Boomerang_Setup();
  void Sudden_Death_Setup();
  void British_Square_Timer();
  void Solid_Square_Timer();
  void Boomerang_Timer();
  void Sudden_Death_Timer();
  void British_Square_AcceptTableau(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  // Boomerang's and Sudden Death's tableau: a second card fixes the direction.
  void Boomerang_AcceptTableau(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void British_Square_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Solid_Square_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Boomerang_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Sudden_Death_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Solid_Square_AfterMove(TDeck* Source, TDeck* Dest, TCard* Card);
  static bool Solid_Square_Follows(TCard* Top, TCard* Card);

  // Two-pack games with unusual foundation bases: Twelve Sleeping Maids (16), Sixes
  // and Sevens (269), Forest Glade (317) and 'S' (353).
  void Twelve_Sleeping_Maids_Setup();
  void Sixes_And_Sevens_Setup();
  void Forest_Glade_Setup();
  void S_Setup();
  void Maids_Timer();
  void Sixes_And_Sevens_Timer();
  void Forest_Glade_Timer();
  void S_Timer();
  void Twelve_Sleeping_Maids_AfterMoveFoundation(TDeck* Source, TDeck* Dest, TCard* Card);
  void Twelve_Sleeping_Maids_SelectTableau(TDeck* Sender, TCard*& Card, bool& Action, bool clicked,
                                           bool& clickable, bool& ActionOnClick);
  void Forest_Glade_SelectStock(TDeck* Sender, TCard*& Card, bool& Action, bool clicked, bool& clickable,
                                bool& ActionOnClick);
  void S_AcceptWaste(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  // Double click: the row at 361, then the row at 301, then the other tableau piles,
  // each asked through its own acceptance; a full pile is passed.
  void SendToFoundationOrTableau(TDeck* Sender);
  void Forest_Glade_Click(void* Sender);
  void Forest_Glade_AfterUndo(TDeck* Sender);
  void Forest_Glade_AfterRedo(TDeck* Sender);
  // The rank 'S' foundation k (1..13) starts from: 7 .. King, Ace .. 6.
  static int S_FoundationRank(int k) { return (k + 6) / 14 + (k + 6) % 14; }

  // Two foundation sets beside a grid of small piles: Grandfather (80), Twenty (81),
  // Colorado (82), Caprice (88) and Grandmother (336). The up set, from Aces (from a
  // dealt card in Grandmother), and the down set; the grid in TableauSlots.
  void Grandfather_Setup();
  void Twenty_Setup();
  void Colorado_Setup();
  void Caprice_Setup();
  void Grandmother_Setup();
  void Grandfather_Timer();
  void Twenty_Timer();
  void Colorado_Timer();
  void Grandmother_Timer();
  void AcceptUnderTwoNotFromTag4(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Grandmother_AcceptFoundationUp(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Grandmother_AcceptFoundationDown(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Grandmother_AfterMove(TDeck* Source, TDeck* Dest, TCard* Card);
  void Twenty_SelectStock(TDeck* Sender, TCard*& Card, bool& Action, bool clicked, bool& clickable,
                          bool& ActionOnClick);
  void Grandfather_AfterUndo(TDeck* Sender);
  // Grandmother's reserve row: the fourth group of PileSlots.
  static constexpr int GrandmotherReserveSlots = 181;
  // Stock-to-tableau games: a face-up stock pile (Waste, Tag 1) played to the
  // foundations or onto any tableau pile, which builds nothing itself. Sir Tommy (8),
  // Lady Betty (9), Colours (386), Strategy (249), Puss in the Corner (349) and
  // Shifting (355, whose tableau also builds down) on one frame over a row per game.
  void Sir_Tommy_Setup();
  void Lady_Betty_Setup();
  void Colours_Setup();
  void Strategy_Setup();
  void Puss_In_The_Corner_Setup();
  void Shifting_Setup();
  // Two packs with a reserve: Fly (stock in Stock, reserve in Waste, on the Toad check
  // handler) and Malaren (two central piles, one down and one up, on Swedish's).
  void Fly_Setup();
  void Malaren_Setup();
  void Malaren_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  // Count tableau piles taking only the stock pile's top card, at Left + 76(i - 1), 130.
  void AddStockTableau(int Count, int Left, int VShift);
  void Strategy_Timer();
  // The four bases alternate colour along the row; the first base played chooses.
  void Colours_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  // Closed to the player until the stock pile is empty; an empty one never takes a card.
  void Strategy_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Shifting_AcceptTableau(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  // The one pass: the tableau gathered back onto the stock pile, one undo step.
  void Puss_In_The_Corner_EmptySelectStock(TDeck* Sender);
  void Puss_In_The_Corner_AfterUndo(TDeck* Sender);
  void Puss_In_The_Corner_AfterRedo(TDeck* Sender);
  struct TStockTableauRow;
  // Friday the Thirteenth (310), Display (388) and Heap (389): thirteen foundations, one
  // to a rank, each built up to a fixed height. Display plays its first pass through
  // three waste piles (ReserveSlots 1-3) and its second through a standard stock and
  // waste; Heap redeals its 23 tableau piles at random.
  void Friday_The_Thirteenth_Setup();
  void Display_Setup();
  void Heap_Setup();
  void Friday13_Timer();
  void Display_Timer();
  void Display_EmptySelectStock(TDeck* Sender);
  void Heap_EmptySelectStock(TDeck* Sender);
  void ThreeWasteLayoutAfterUndo(TDeck* Sender);
  void ThreeWasteLayoutAfterRedo(TDeck* Sender);
  // The row at VLeft 73i - 63, foundation i tagged 10 + i so it finds the one before it;
  // Height cards each.
  void AddThirteenFoundations(int Top, int Height, TCardRule Rule, TDeckEvent Accept);
  // Foundation i's base rank: (Step x i + Offset) mod 13 + 1.
  void SetThirteenBases(int Offset, int Step = 1);
  int ThirteenFoundationCards() const;
  // Display's open stock, waste piles and (in pass 2) stock as each pass lays them out;
  // Pass 2 gathers the waste piles' cards onto the stock when Gather, else only hides
  // the piles. In pass 1 the pack pile lies away as DisplayPackPileAway leaves it.
  void DisplayPassLayout(int Pass, bool Gather = false);
  void PackPileLook();
  void DisplayPackPileAway();

  // Difficult Sequence (49): foundations up and tableau down, each in its own cycle of
  // suits. New Manner (51) and Barricade (52): one frame over a row per game, whose
  // played-off stock refills every emptied tableau pile; one check handler for both.
  void Difficult_Sequence_Setup();
  void New_Manner_Setup();
  void Barricade_Setup();
  void New_Manner_Timer();
  void Difficult_Sequence_AcceptTableau(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void RefillTag4FromStock(TDeck* Source, TDeck* Dest, TCard* Card);
  struct TRefillStockRow;
  void RefillStockGame(const TRefillStockRow& R);
  // Persian Patience (280, Aces and Sevens to Kings of two packs, two redeals that deal
  // the tableau again in order), Reverse Order (281, thirteen piles started King down to
  // Ace, each to its own height) and Striptease (385, the Queens stay; King next to
  // Jack and Ace).
  void Persian_Patience_Setup();
  void Reverse_Order_Setup();
  void Striptease_Setup();
  void Persian_Timer();
  void Reverse_Order_Timer();
  void Striptease_Timer();
  void Persian_Patience_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Persian_Patience_AcceptTableau(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Persian_Patience_EmptySelectStock(TDeck* Sender);
  void Striptease_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Striptease_SelectCard(TDeck* Sender, TCard*& Card, bool& Action, bool clicked, bool& clickable,
                             bool& ActionOnClick);
  // The empty tableau piles other than Dest, in slot order.
  std::vector<TDeck*> PersianPatienceFreePiles(const TDeck* Dest);
  // Upper lies one rank below Lower in the other colour, both face up; true without Upper.
  static bool IsDownAlternatePair(TCard* Lower, TCard* Upper);

  // Sultan (34), Four Packs (35) and Banner (41): two packs from a stock and waste with
  // an unusual goal. Sultan's tableau double click is the kit's DoubleClickToFoundation;
  // Banner's row foundations are ReserveSlots 1-8, its indicator ReserveSlots 9.
  void Sultan_Setup();
  void Four_Packs_Setup();
  void Banner_Setup();
  void Sultan_Timer();
  void Four_Packs_Timer();
  void Banner_Timer();
  void Four_Packs_AcceptTableau(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Four_Packs_DoubleSelect(TDeck* Sender);
  void Banner_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Banner_DoubleSelect(TDeck* Sender);
  void Banner_AfterUndoRedo(TDeck* Sender);
  void Banner_DuringRedo(TDeck* Source, TDeck* Dest, TCard* Card);
  TDeck*& BannerIndicator() { return Reserve(9); }

  // Two rows of foundations with their own bases, nothing built elsewhere: Two Rings
  // (305; Sevens up in FoundationSlots 1-8, Sixes down in ReserveSlots 1-8, on Sixes and
  // Sevens' check handler), Matrimony (374; Queens up in FoundationSlots 1-4, Jacks
  // down in ReserveSlots 1-4, sixteen passes) and Royal Rendezvous (210; Aces up in
  // FoundationSlots 1-4, by twos in ReserveSlots 1-8, sixteen reserves).
  void Two_Rings_Setup();
  void Matrimony_Setup();
  void Royal_Rendezvous_Setup();
  void Matrimony_Timer();
  void Royal_Rendezvous_Timer();
  // One card to each tableau pile per click; Matrimony's stock deals the same way.
  void Two_Rings_SelectStock(TDeck* Sender, TCard*& Card, bool& Action, bool clicked, bool& clickable,
                             bool& ActionOnClick);
  void Two_Rings_EmptySelectStock(TDeck* Sender);
  void Matrimony_EmptySelectStock(TDeck* Sender);
  void Two_Rings_AcceptFoundationUp(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Two_Rings_AcceptFoundationDown(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Royal_Rendezvous_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Royal_Rendezvous_AcceptByTwos(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  // Double click: the row in ReserveSlots, then the row in FoundationSlots.
  void SendToEitherFoundationRow(TDeck* Sender);
  // The stock of Two Rings and Matrimony, with its redeal.
  void AddTableauDealingStock(int Left, int Top, TDeckEEvent Redeal);

  // King's Way (341): a waste built up or down by alternate colour from a stock and eight
  // piles resting on their Kings, Aces set aside (ReserveSlots 1) buying back that many
  // cards in the one redeal (through the holding pile, ReserveSlots 2); Fort (334):
  // Braid's side piles round a column of 21, an Ace row and a King row (PileSlots
  // 181-184); Robert (168): one foundation a rank up or down in any suit.
  void Kings_Way_Setup();
  void Fort_Setup();
  void Robert_Setup();
  void KingsWay_Timer();
  void Fort_Timer();
  void Kings_Way_SelectStock(TDeck* Sender, TCard*& Card, bool& Action, bool clicked, bool& clickable,
                             bool& ActionOnClick);
  void Kings_Way_EmptySelectStock(TDeck* Sender);
  void Kings_Way_AcceptWaste(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Kings_Way_AcceptAce(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Kings_Way_SelectTableau(TDeck* Sender, TCard*& Card, bool& Action, bool clicked, bool& clickable,
                               bool& ActionOnClick);
  void Kings_Way_AfterUndo(TDeck* Sender);
  void Kings_Way_ShowRedealLook();
  void Kings_Way_AfterRedo(TDeck* Sender);
  // A column card may be selected (for its double click) but never dragged.
  void Fort_SelectColumn(TDeck* Sender, TCard*& Card, bool& Action, bool clicked, bool& clickable,
                         bool& ActionOnClick);
  void Robert_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  TDeck* KingsWayAces() const { return SlotAt(ReserveSlots, 1); }
  TDeck* KingsWayHolding() const { return SlotAt(ReserveSlots, 2); }
  static constexpr int FortKingSlots = 181;

  // Salic Law (372) and Faerie Queen (373) on one frame: each King the face-up stock
  // shows opens the next of eight piles, every other stock card goes onto the latest;
  // the foundations build regardless of suit, Salic Law's Queens go aside.
  void Salic_Law_Setup();
  void Faerie_Queen_Setup();
  void SalicLaw_Timer();
  void Faerie_Queen_Timer();
  // Any card but a King may be taken: the Kings hold their piles for good.
  void SelectNotKing(TDeck* Sender, TCard*& Card, bool& Action, bool clicked, bool& clickable,
                     bool& ActionOnClick);
  void Salic_Law_AcceptTableau(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Faerie_Queen_AcceptTableau(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Salic_Law_AcceptQueen(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Salic_Law_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Faerie_Queen_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void BuildSalicLaw(bool Faerie);
  bool SalicLawTakes(bool Faerie, const TDeck* Pile, TCard* Card);
  // Base cards up, whatever Autoplay says; the tableau tips follow the stock; won at Full.
  void SalicLawCheck(bool Faerie, int Full);
  // The tableau's tips, which follow the stock.
  void SalicLawTips(bool Faerie);
  void SalicLawTipsAfterHistory(TDeck* Sender);
  // Louisa (368): a face-up stock onto four holding piles, gathered back twice, and two
  // foundation sets built in suit in zigzag orders. Casket (363): a Lid of five piles
  // refilled from the Jewels (kept in WasteFan), eight casket piles built down in suit,
  // three waste piles fed from a one-card waste.
  void Louisa_Setup();
  void Casket_Setup();
  void Louisa_Timer();
  void Casket_Timer();
  void Louisa_AcceptFoundationAce(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Louisa_AcceptFoundationKing(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Louisa_EmptySelectStock(TDeck* Sender);
  void Louisa_DuringUndo(TDeck* Source, TDeck* Dest, TCard* Card);
  void Louisa_DuringRedo(TDeck* Source, TDeck* Dest, TCard* Card);
  void Louisa_AfterRedo(TDeck* Sender);
  void Casket_SelectStock(TDeck* Sender, TCard*& Card, bool& Action, bool clicked, bool& clickable,
                          bool& ActionOnClick);
  void Casket_AcceptTableau(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Casket_AfterMove(TDeck* Source, TDeck* Dest, TCard* Card);
  // Card may follow Top on a Louisa foundation whose order starts from First (1 or 13).
  static bool Louisa_Follows(int First, const TCard* Top, const TCard* Card);
  // The last pass is played on pile 1 alone, moved to the middle; the others hide.
  void LouisaOnePile(bool One);
  TDeck* Jewels() const { return WasteFan; }

  // Divorce (85), Strip (86), Stalactites (141) and Constitution (118): no tableau
  // building; Divorce's foundations climb down by twos from the Kings and the Queens,
  // Strip's take any card and then one rank either way, the other two start one rank
  // above their display cards.
  void Divorce_Setup();
  void Strip_Setup();
  void Stalactites_Setup();
  void Constitution_Setup();
  void Divorce_Timer();
  void Strip_Timer();
  void Stalactites_Timer();
  void Divorce_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Strip_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void Stalactites_DoubleSelect(TDeck* Sender);
  bool Constitution_AllFoundationsStarted();

  // Select handlers other variations install.
  void SelectAboveBaseCard(TDeck* Sender, TCard*& Card, bool& Action, bool clicked, bool& clickable,
                           bool& ActionOnClick);

  // The windmill's piles: the centre, eight arms, four corners.
  static constexpr int CentreSlot = 3;
  static constexpr int FirstArmSlot = 4;
  static constexpr int FirstCornerSlot = 12;
  TDeck* Centre() const { return SinglePiles[CentreSlot]; }
  TDeck* Arm(int i) const { return SinglePiles[static_cast<size_t>(FirstArmSlot + i - 1)]; }
  TDeck* Corner(int i) const { return SinglePiles[static_cast<size_t>(FirstCornerSlot + i - 1)]; }

 protected:
  // Interval foundation i (Tag 20 + i) builds by i; its tip lists the sequence from
  // the FirstTerm-th multiple on.
  void AddIntervalFoundations(const TIntervalRow& R);
  void DealCalculation(const TCalculationLayout& L);
  void DealCarpet(const TCarpetGame& G);
  // An empty foundation takes any rank of a suit no foundation shows.
  bool VagueTakes(const TDeck* F, TCard* Card) const;
  // The card on top of Dest goes under while face-down cards lie beneath it, and the
  // card it lay on turns up; again while that card belongs to Dest.
  void TravellersHomecoming(TDeck* Dest);
  void ForgetTravellersHistory();
  void BuildGallery(const TGalleryGame& G);
  int GalleryDealScore();
  void GalleryAcesToAcePile();
  // Depot's n cards onto the carrier pile (Stock) in one lift, without animation.
  void LiftDepotOntoStock(TDeck* Depot, int n);

  // The up set (Aces) at UpLeft and the down set (Kings, the mirror of the up set's
  // rule) at 673, columns of four; both play every fitting card by themselves.
  void AddTwoFoundationSets(int UpLeft, bool OneSuitPerSet, bool Refill);
  // Grid pile i of Count, placed as in Grandfather unless Left is given.
  TDeck* AddGridPile(int i, int Count, int Left = -1, int Top = -1);
  // A stock at (10, 5) whose pack lies on the waste at Left, Top until dealt.
  void AddPackAndStock(int Left, int Top);
  // The automatic play of the two sets from the grid and Extra (the waste or stock).
  void PlayToTwoSets(TDeck* Extra);
  bool TwoSetsComplete();
  // Every empty grid pile takes the stock's top card, turned face up.
  void FillEmptyGridFromStock();
  void FinishGridDeal(int StockCards, bool StockFaceUp);
  // An empty set pile takes the set's base rank in a suit the set does not hold yet.
  void GrandmotherAccept(int Set, TDeck* Sender, TCard* Card, bool& Action, TCardRule Rule);

  // The first sleeping tableau pile (face-down top card) turns all its cards up.
  void Twelve_Sleeping_Maids_WakeNextPile();
  bool SendToRow(int First, int Count, TDeck* Sender, TCard* Card);
  void Forest_Glade_RedealLook();

  // The square games' shared steps.
  TDeck* AddTurningFoundation(int i, int Left, int Top, int Base, int Max, const char* Tip);
  TDeck* AddSquarePile(int i, int Count, int Left, int Top, int Tag, const char* EmptyTip);
  // The pool's Aces and the ranks from Low to King, face up onto Pack: a short double pack.
  void LoadShortPack(TDeck* Pack, int Low);
  void DealSquare(int Piles, int StockCards);
  // The waste card automatic play offers: the fan's top while it holds cards.
  TDeck* PlayableWaste() const;
  bool OfferToFoundations(TCard* Card);
  // Solid Square, Boomerang, Sudden Death: base cards (Base 0: none) whatever Autoplay
  // says, then each foundation offered every tableau top and the waste's card.
  void TurningFoundationsTimer(int Piles, int Base, int Full);

  // Vassal's and Peacock Tail's piles and deal: Cards drawn to tableau piles 1-4
  // (Aces drawn on the way go up and do not count), the rest sorted onto the reserves.
  void BuildVassal(bool Peacock);
  void DealVassal(int Cards, bool Peacock);
  void PlayToFirstEmptyFoundation(TDeck* Pile);

 private:
  void StockTableauGame(const TStockTableauRow& R);
  // One stock row of Piquet or Amazons: a card to each pile whose foundation is not
  // full, base cards sent on to the first empty foundation when BaseCards.
  void DealShortPackRow(bool BaseCards);
  void ShortPackSetup(const TShortPackRow& R);
  const TShortPackRow* shortPack_ = nullptr;
  // The piles and their handlers, shared by both games; Dutch says which.
  void BuildWindmill(bool Dutch);
  void FinishWindmill();
};

}  // namespace orv
