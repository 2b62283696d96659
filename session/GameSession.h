#pragma once

// The game session: everything between "deal this game" and the piles on the board,
// without a window. It owns the board and the 104 pool cards, keeps the deal state
// (game number, seed, replay), runs New Game, and holds the variation framework every
// setup builds on: pile builders, the standard acceptance handlers, the stuck and win
// tests, the shared stock/waste/foundation handlers and the tableau drag pair.
//
// The window is reached only through GameUiPort and a few virtuals the main window
// overrides (window geometry, the won-game box, the undo buttons); without a window
// they keep to the session's own bookkeeping, so every variation runs in tests as it
// does in the program.

#include "cardtable/AutoPlay.h"
#include "cardtable/EngineTypes.h"
#include "session/GameTables.h"
#include "session/records/PlayerStats.h"

#include <QDateTime>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <type_traits>
#include <vector>

namespace orv {

class TBoard;
class TBoardButton;
class TCard;
class TDeck;
class TTimer;
class TSessionRecords;
class SettingsStore;
struct TSaveAllReport;
struct TWinLabels;

// The empty-column question (TEmptyColDlg): its texts and the answers (modal results).
namespace EmptyColAnswer {
inline constexpr int MoveColumn = 1;      // the default button
inline constexpr int MoveSingleCard = 6;
inline constexpr int Cancel = 2;          // the cancel button
inline constexpr const char* Caption = "Move to empty column...";
inline constexpr const char* MoveColumnText = "Move &column";
inline constexpr const char* MoveSingleCardText = "Move &single card";
inline constexpr const char* CancelText = "Cancel";
}  // namespace EmptyColAnswer

// What the session asks of the window. The main window answers with real dialogs;
// tests script the answers.
class GameUiPort {
 public:
  virtual ~GameUiPort() = default;
  // The confirmation box (question-mark icon, "Don't show this message again").
  // True for Yes; DontShowAgain carries the check box's state out.
  virtual bool Confirm(const QString& Text, const QString& Caption, bool& DontShowAgain) = 0;
  // TEmptyColDlg: EmptyColAnswer::MoveColumn, MoveSingleCard or Cancel.
  virtual int AskEmptyColumn() = 0;
  // An information box.
  virtual void Message(const QString& Text) = 0;
  // A box with the exclamation icon: what the player asked for could not be done (a
  // saved game that cannot be opened or written). A port without one of its own
  // shows it as a message.
  virtual void Warning(const QString& Text) { Message(Text); }
  // "Select the King" (TSuitForm): which of the candidate suits (1..4) moves a card of
  // CardRank; the chosen suit, or 0 when the player cancels.
  virtual int SelectSuit(int CardRank, const std::set<int>& Suits) = 0;
  // The status bar should be rebuilt (stuck state, game name, score).
  virtual void StatusChanged() = 0;
  // A blocking pause a game makes so a change can be seen (a flash, a wait): the
  // window repaints the board first. Without a window it only sleeps on the clock.
  virtual void Pause(int Ms);
};

// A port that plays back queued answers and counts what was asked.
class ScriptedUiPort : public GameUiPort {
 public:
  bool Confirm(const QString& Text, const QString& Caption, bool& DontShowAgain) override;
  int AskEmptyColumn() override;
  void Message(const QString& Text) override { Messages.push_back(Text); }
  // Kept with the messages, and apart as well.
  void Warning(const QString& Text) override {
    Messages.push_back(Text);
    Warnings.push_back(Text);
  }
  int SelectSuit(int CardRank, const std::set<int>& Suits) override;
  void StatusChanged() override { ++StatusRefreshes; }
  // Recorded, not slept: tests stay fast.
  void Pause(int Ms) override { Pauses.push_back(Ms); }
  std::vector<int> Pauses;

  // Answers used in order; when a queue runs dry, Yes and "Move column".
  std::deque<bool> ConfirmAnswers;
  // What happens while the next question is open (timers run meanwhile: a check that
  // finds the game won); used once.
  std::function<void()> WhileConfirmAsked;
  std::deque<int> EmptyColumnAnswers;
  // Suits chosen in "Select the King" (0 cancels); when dry, the lowest candidate.
  std::deque<int> SuitAnswers;
  std::vector<std::set<int>> SuitQuestions;
  bool DontShowAgainAnswer = false;

  int Questions() const { return ConfirmCount + EmptyColumnCount + static_cast<int>(SuitQuestions.size()); }
  int ConfirmCount = 0;
  int EmptyColumnCount = 0;
  int StatusRefreshes = 0;
  QStringList Messages;
  QStringList Warnings;
  QStringList ConfirmTexts;
};

// The settings New Game and the check handlers read. Defaults until the stored
// settings are read into it.
struct TSessionSettings {
  bool Confirm_New_Game = true;
  bool ShowStuckMessage = true;
  int CollectStatistics = 1;
  bool PlayShuffle = false;
  bool AutoCardSizing = false;
  bool RandomBackground = false;
  bool RandomCardSet = false;
};

// The rule values of a custom game (the fields of its record that replace the base
// game's rules row).
struct TCustomGameRules {
  int BaseGame = -1;
  int Redeals = 0;
  int DealCount = 0;
  int TableauBuild = 0;
  int EmptyTableau = 0;
  int GroupMove = 0;
  int FoundationBuild = 0;
};

class GameSession {
 public:
  explicit GameSession(GameUiPort& Ui);
  // A window that is its own port passes itself: GameSession(*this).
  template <class Port, std::enable_if_t<std::is_base_of_v<GameUiPort, Port>, int> = 0>
  explicit GameSession(Port& Ui) : GameSession(static_cast<GameUiPort&>(Ui)) {}
  // The session is a virtual base: a class deriving from a family or from the
  // combined set need not name it. It then starts on a port of its own that answers
  // Yes and "Move column", until SetUiPort gives it the window's.
  GameSession();
  virtual ~GameSession();
  void SetUiPort(GameUiPort& Ui) { ui_ = &Ui; }
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // --- slots of the running game's piles ---
  static constexpr int SinglePileCount = 16;
  static constexpr int PileSlotCount = 420;
  // First slot of each group in PileSlots (1-based, as the games count them).
  static constexpr int TableauSlots = 241;
  static constexpr int ReserveSlots = 301;
  static constexpr int FoundationSlots = 361;

  TBoard& Board() const { return *Board1; }
  TTimer& CheckTimer() const;
  GameUiPort& Ui() const { return *ui_; }

  std::array<TDeck*, SinglePileCount> SinglePiles{};
  std::array<TDeck*, PileSlotCount + 1> PileSlots{};  // entry 0 unused
  TDeck*& Waste = SinglePiles[0];
  TDeck*& Stock = SinglePiles[1];
  TDeck*& WasteFan = SinglePiles[2];
  TBoardButton* RedealButton = nullptr;

  // Slot i of the group starting at First (i from 1).
  TDeck*& SlotAt(int First, int i) { return PileSlots[static_cast<size_t>(First + i - 1)]; }
  TDeck* SlotAt(int First, int i) const { return PileSlots[static_cast<size_t>(First + i - 1)]; }
  TDeck*& Tableau(int i) { return SlotAt(TableauSlots, i); }
  TDeck*& Foundation(int i) { return SlotAt(FoundationSlots, i); }
  TDeck*& Reserve(int i) { return SlotAt(ReserveSlots, i); }
  // The group as the automatic-play routines take it (entries 1..60).
  TDeckArray SlotGroup(int First) const;
  // DeckTag of the group's first pile (its size as the builders made it); 0 when empty.
  int GroupCount(int First) const;

  // CardPool[1..104]; index 52 x (pack - 1) + 13 x (suit - 1) + rank.
  std::array<TCard*, 105> CardPool{};

  // --- deal state ---
  int GameNumber = 0;
  int PreviousGameNumber = -1;
  int BaseGameNumber = 0;
  int GameDealt = 0;
  int ReplayDeal = 0;
  int GameCounts = 0;
  std::uint32_t DealNumber = 0;
  // The seed the game on the board was dealt with: commands may set DealNumber for the
  // next deal before New Game leaves this game, which is logged under its own seed.
  std::uint32_t BoardDealNumber = 0;
  // The game on the board: a command that chose the next game keeps this one in
  // PreviousGameNumber until New Game has left it. Whatever ends or keeps the game
  // meanwhile (a win, the program closed, a saved game opened) names it by this number
  // and BoardDealNumber.
  int BoardGameNumber() const { return PreviousGameNumber != -1 ? PreviousGameNumber : GameNumber; }
  // The game whose window settings the window shows: the game on the board, unless a
  // command applied the settings of the game it chose (ApplyChosenGameSettings) or
  // nothing is dealt. Only that game's record may take the window.
  int WindowGameNumber() const { return GameDealt && !boardSettingsLeft_ ? BoardGameNumber() : GameNumber; }
  int StatisticsOn = 0;
  QStringList ShuffleHistory;
  static constexpr int ShuffleHistoryMax = 20;
  bool Paused = false;
  int StockDealCount = 1;
  // The history brings no redeal mark back with it where the redeal is written as card
  // moves closed by a pass record (the three-card stock and its kin), nor where a check
  // set the mark (a played-out stock's cross): the mark is set again from the budget
  // after Undo, Redo, the replay of a saved game and a restored snapshot. The kit's
  // stock and waste always ask for it.
  bool RedealMarkFromBudget = false;
  // The check crosses the stock once stock, waste and fan are all played out, whatever
  // the budget: the mark set again from the budget follows the same rule.
  bool CrossWhenPlayedOut = false;
  int FoundationBase = 1;
  int AutoPlayOff = 0;
  bool YouAreStuck = false;
  bool CanSave = true;
  TSessionSettings Settings;

  // --- New Game and the deal ---
  // New Game (Deal_MIClick). False when it ended before dealing (busy, a refused
  // confirmation, a layout the screen cannot show).
  bool Deal_MIClick();
  bool NewGame() { return Deal_MIClick(); }
  // Restart Game: the same seed again, without counting. A command that set another
  // game or seed first (a replay from the log) goes through its question too; refused,
  // the game on the board keeps its number and seed.
  bool Replay1Click();
  // Gives the game still on the board its own number and seed back after a command
  // that chose the next ones stopped early, and its own window settings where the
  // chosen game's were applied meanwhile; always false (nothing was dealt).
  bool KeepBoardGame();
  // A game a command chose to deal next, from a fresh deal or, given Deal, replaying
  // that deal (a logged one): a deal chosen before for another game (Select Shuffle's
  // number waiting for its deal, a replay New Game refused) goes with the choice it was
  // made for. Every answer of every command that chooses a game comes here.
  void ChooseGame(int Number, std::optional<std::uint32_t> Deal = std::nullopt) {
    GameNumber = Number;
    ReplayDeal = Deal ? 1 : 0;
    if (Deal) DealNumber = *Deal;
  }
  // The window settings of the game a command chose (GameNumber), applied before New
  // Game has left the game on the board: KeepBoardGame puts that game's back.
  void ApplyChosenGameSettings();
  // The game on the board plays on under every question and dialog a command opens over
  // it, and its check may find it won there. A command notes the wins before it asks;
  // once the game was won meanwhile, the won box answers for what comes next (its
  // replay, its new deal, or an empty board), and the command ends without dealing.
  int WinsSoFar() const { return wins_; }
  bool WonSince(int Wins) const { return wins_ != Wins; }
  void PrepareSeed(int Replay);
  // Puts a fresh deal's seed at the front of ShuffleHistory (moved there when listed).
  void RememberShuffle(std::uint32_t Seed);
  int RandomCardIndex(int Replay, int N);
  // One card of Pack, chosen at random, dealt onto Pile.
  void DealRandomCard(TDeck* Pile, TDeck* Pack, bool FaceUp = true);
  void LoadPack(TDeck* Pile, int N);
  void ClearBoard();

  // The custom games known to the session (index = game number - 1000). The main
  // window answers from its custom games list.
  virtual bool CustomGame(int Index, TCustomGameRules& Rules) const;
  // The rules row the running game plays by: the built-in row, or the base row with a
  // custom game's values; all zeros for a number that names nothing.
  TGameRulesRec RulesFor(int Number) const;
  // The base variation of a game number; -1 when it names nothing.
  int BaseOf(int Number) const;
  // GameNumber names a built-in game or an existing custom game, so per-game tables
  // may be indexed by it.
  bool IsKnownGame(int Number) const;

  // --- pile builders ---
  void SetRedealLimit(int Number);
  // A budget without limit for a setup that redeals or restacks in its own way: the
  // counter is never counted, and the number says "unlimited" too, which is what the
  // status bar's redeals panel and the three-card redeal read.
  void SetUnlimitedRedeals();
  void CreateStockAndWaste(int StockLeft, int StockTop, int WasteLeft, int WasteTop);
  void CreateFoundations(int Left, int Top, int Horizontal, int Step, int Slots, int Count, int BaseRank);
  void CreateTableau(int FoundSlots, int BaseRank, int Left, int Top, int Horizontal, int Step, int Slots,
                     int Count, int VShift, int GShift);
  void CreateFoundationsAndTableau(int FoundLeft, int FoundTop, int FoundHorizontal, int FoundStep, int FoundSlots,
                                   int FoundCount, int BaseRank, int TableauLeft, int TableauTop,
                                   int TableauHorizontal, int TableauStep, int TableauPiles, int TableauCount,
                                   int TableauVShift, int TableauGShift);
  void SetFoundationBase(int FoundSlots, int TableauSlotsFirst, int Rank);
  void ClearFoundationWait(int FoundSlots, int TableauSlotsFirst);
  static TCardRule MirrorRule(TDeck* Pile);
  // The FillEmpty value of an empty-pile code over a base rank and a tableau code.
  static int FillEmptyFor(int EmptyCode, int TableauCode, int BaseRank);

  void AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  // The free piles other than Dest, in board order.
  std::vector<TDeck*> FreePiles(TDeck* Dest, TDeck* Except = nullptr) const;

  // --- group moves (drag only) ---
  void DragSelectTableau(TCard* Source, bool& Action);
  void DragRuleTableau(TCard* Source, TDeck* Dest, bool& Action);
  // The pairs setups install for particular building rules: one select pattern and one
  // rule pattern, parameterised by the pair test and the group-size limit.
  void DragSelectDownAlternate(TCard* Source, bool& Action);
  void DragRuleDownAlternate(TCard* Source, TDeck* Dest, bool& Action);
  void DragSelectDown(TCard* Source, bool& Action);
  void DragRuleDown(TCard* Source, TDeck* Dest, bool& Action);
  void DragSelectDownInSuit(TCard* Source, bool& Action);
  void DragSelectDownSameColor(TCard* Source, bool& Action);
  void DragRuleFullSequenceToEmpty(TCard* Source, TDeck* Dest, bool& Action);
  void DragSelectDownSuitCycle(TCard* Source, bool& Action);
  void DragRuleDownSuitCycle(TCard* Source, TDeck* Dest, bool& Action);
  void DragSelectWholePileUpInSuit(TCard* Source, bool& Action);
  void DragSelectByPileRule(TCard* Source, bool& Action);
  void DragRuleByPileRule(TCard* Source, TDeck* Dest, bool& Action);
  void DragSelectFromFillRank(TCard* Source, bool& Action);
  void DragSelectByFreeCells(TCard* Source, bool& Action);
  void DragRuleByFreeCells(TCard* Source, TDeck* Dest, bool& Action);
  void DragSelectByOpenPiles(TCard* Source, bool& Action);
  void DragRuleByOpenPiles(TCard* Source, TDeck* Dest, bool& Action);
  void DragSelectDownInSuitOrSameRank(TCard* Source, bool& Action);
  void DragRuleDownInSuitOrSameRank(TCard* Source, TDeck* Dest, bool& Action);
  // Piles that let any card be lifted with whatever lies on it, the destination judging
  // the lifted card alone by its own acceptance rule (Masterpiece, Stay-at-home,
  // Favorite, Troika, Alternative). GiveLooseGroupDrags installs the pair on a pile.
  void GiveLooseGroupDrags(TDeck* Pile);
  void DragSelectAnyGroup(TCard* Source, bool& Action);
  void DragRuleLiftedCard(TCard* Source, TDeck* Dest, bool& Action);
  // The acceptance rules of those piles: ACard when Fits takes it; for a top card that
  // Fits refuses, the nearest card beneath it that Fits takes (ACard then names it, and
  // the cards on it go along), so clicks, the hint and the stuck test find the moves a
  // drag can make. Only from a pile with the loose pair, and only onto a pile that
  // takes groups.
  static bool OfferCardOrLooseGroup(TDeck* Dest, TCard*& ACard, const std::function<bool(TCard*)>& Fits);
  // Cards from Card up to its pile's top card.
  static int GroupSize(const TCard* Card);

  // --- stuck and win tests ---
  bool CheckStuck();
  // A click on Pile would deal or redeal, and the pile whose click does now, the
  // standard stock first (cardtable/Steer.h says when).
  bool ClickDealsOrRedeals(TDeck* Pile);
  TDeck* DealingPile();
  bool StockClickUsable() { return ClickDealsOrRedeals(Stock); }
  bool AnyMoveAvailable();
  static bool AllFoundationsComplete(const TDeckArray& Piles, int N);
  void CheckStuckTimer();

  // --- the shared game kit ---
  void StockDealThree(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                      bool& ActionOnClick);
  void WasteSelectDealThree(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                            bool& ActionOnClick);
  void StockRedealThree(TDeck* Sender);
  void FanDuringUndo(TDeck* Source, TDeck* Dest, TCard* ACard);
  void FanDuringRedo(TDeck* Source, TDeck* Dest, TCard* ACard);
  // In three-card mode the board's undo and redo keep the fan over the waste.
  void InstallFanHooks();
  void StockTurnOne(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                    bool& ActionOnClick);
  void StockRedealOne(TDeck* Sender);
  void StockTurnOneLastRedeal(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                              bool& ActionOnClick);
  void StockRedealSimple(TDeck* Sender);
  void StockTurnOneQuiet(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                         bool& ActionOnClick);
  void StockDealToEachPile(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                           bool& ActionOnClick);
  void StockDealToEachPileQuiet(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                                bool& ActionOnClick);
  void StockDealToFourPiles(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                            bool& ActionOnClick);
  void RedealStateAfterUndo(TDeck* Sender);
  void RedealStateAfterRedo(TDeck* Sender);
  void StockLookAfterUndoRedo(TDeck* Sender);
  // After a step through the history (Undo, Redo, a reopened game, a snapshot): the
  // redeal mark of a stock whose history does not bring it back (RedealMarkFromBudget).
  void RestoreRedealMark();
  void TurnUpTopCard(TDeck* Source, TDeck* Dest, TCard* ACard);
  // Does nothing: assigned to a pile, it makes every move onto the pile one grouped undo
  // step.
  void IgnoreAfterMove(TDeck* Source, TDeck* Dest, TCard* ACard);
  void TurnUpTopCardExceptStock(TDeck* Source, TDeck* Dest, TCard* ACard);
  void RefillFromWasteOrStock(TDeck* Source, TDeck* Dest, TCard* ACard);
  // The pile a card left gets the top card of the fan, else of the waste, else the
  // stock's turned up, whether or not it still holds cards; never the stock, the waste,
  // the fan or a pile with Tag 20.
  void ReplaceFromWasteOrStock(TDeck* Source, TDeck* Dest, TCard* ACard);
  // An emptied pile (not the stock, the waste, the fan or a pile tagged 20) takes the
  // stock's top card turned up, else the fan's top card, else the waste's turned up,
  // inside the move that emptied it.
  void RefillEmptyFromStockOrWaste(TDeck* Source, TDeck* Dest, TCard* ACard);
  void MoveAcesToFoundations(TDeck* Source, TDeck* Dest, TCard* ACard);
  void MoveTopCardToFoundation(TDeck* Sender);
  void DoubleClickToFoundation(TDeck* Sender);
  void Uni_Timer();

  // Double clicks, selects and acceptance rules that variations of every family install.
  void SendToFoundationOrCell(TDeck* Sender);
  void SendToAcceptingPile(TDeck* Sender);
  void PairThirteenDoubleSelect(TDeck* Sender);
  void FoundationSelectNoAce(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                             bool& ActionOnClick);
  void DiscardKingSelect(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                         bool& ActionOnClick);
  // A foundation's top card may be taken back, unless it is an Ace.
  void SelectTopUnlessAce(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                          bool& ActionOnClick);
  // One stock card turned onto the waste per click, as one undo step.
  void StockToWasteSelect(TDeck* Sender, TCard*& Card, bool& Action, bool clicked, bool& clickable,
                          bool& ActionOnClick);
  void DiscardAcceptKing(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void AcceptPairThirteen(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void AcceptSameRank(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void AcceptFromStockPile(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  // Waste piles fed only from an open stock (Tag 8): any card of it, nothing else.
  void AcceptFromStockOnly(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void AcceptFromStockOrNextRank(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void AcceptUpAnySuit(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void AcceptUpNotOnKing(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void AcceptUpInSuitBelowThirteen(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void AcceptSingleOnEmpty(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void AcceptOnFoundationSet1(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void AcceptOnFoundationSet2(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  // Foundations tagged 10 + i that open one after the other, each with its own base rank.
  void AcceptFoundationInTurn(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  // Check handlers shared across families.
  void BP_Timer();
  void Pharaoh_Timer();
  void One_Pack_Timer();
  void Elma_Timer();
  // Elma_Timer's automatic plays without its ending: deals that play up as they go
  // call it between their cards.
  void ElmaPlays();
  // No automatic play: won when every foundation holds thirteen cards.
  void Osmosis_Timer();
  // Base cards from a reserve (ReserveSlots) and then the tableau to the foundations,
  // then unless Autoplay is off one card from each by the first foundation's rule.
  void Batsford_Timer();
  // Games whose face-up stock is played card by card (Toad, Fly, Swedish Patience,
  // Malaren). They find their piles in the fixed slots only: foundations from
  // FoundationSlots (count in the first one's DeckTag), tableau from TableauSlots (count
  // in its first pile's DeckTag), and Stock and Waste, either of which may be nil.
  void Toad_Timer();
  // No automatic play: won when the two foundations hold both packs.
  void Swedish_Timer();
  // One rank up in any suit, King then Ace, onto a card; an empty pile takes nothing.
  void AcceptUpRegardlessOfSuit(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  // Does nothing: having a handler makes every drop on the pile one grouped undo step.
  void NoActionAfterMoveFoundation(TDeck* Source, TDeck* Dest, TCard* ACard);
  // Foundations whose base rank the first card played chooses.
  void ChosenBaseBeforeMove(TCard* Card, TDeck* Dest, bool& Action);
  void ChosenBaseAccept(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void ChosenBaseAfterUndo(TDeck* Sender);
  void ChosenBaseAfterRedo(TDeck* Sender);
  // The base chosen by the first foundation card: the foundations' and the tableau's
  // base rank, building between the piles opened, the standard check handler.
  void ChooseBase(int Rank);
  // Keeps the piles' bases, empty-pile rules and building locks as they are while the
  // base is open, for ChosenBaseAfterUndo to bring back; once a deal.
  void KeepOpenBase();
  // The one card on the foundations when they hold exactly one in all, else nullptr.
  TCard* OnlyFoundationCard() const;

  // --- stocks that deal to the tableau (session/GameKitStockTableau.cpp) ---
  // The Re&Deal button: the four tableau piles gathered onto the stock, one card dealt
  // back to each, counted as a redeal; one undo step.
  void Pharaoh_Click(void* Sender);
  // Foundations in slots 361-368 that start one rank above the indicator card in the
  // same place of slots 301-308 and build up regardless of suit to 13 cards.
  void AcceptAboveIndicatorFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  // Starts a foundation when exactly one tableau card can, and closes each with its
  // indicator card; whatever AutoPlayOff says.
  void Simple_Timer();
  // Double click: the top card goes to the first other tableau pile that takes it.
  void SendToTableauPile(TDeck* Sender);
  // Any card, only while the pile is empty.
  void AcceptAnyOnEmpty(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  // Eight foundations played to from the tableau and the first reserve pile.
  void Stairs_Timer();
  // Count foundations (FoundationSlots, at Left + Step x (i - 1), 105) built up
  // regardless of suit from one rank above the display card of the pile over each
  // (ReserveSlots, at 5), which takes no card and gives none.
  void AddIndicatorFoundations(int Count, int Left, int Step, const char* EmptyIndicatorTip = "No building");
  // Each foundation's base one rank above its display card, an Ace above a King.
  void SetBasesAboveIndicators(int Count);
  // Each display card goes onto its foundation once the foundation's top is one rank
  // below it: the card closes the foundation as its thirteenth.
  void PlayIndicatorsHome(int Count);

  // --- deal steps several families share ---
  // The cards at fixed Positions of Pack, each counted in the pack the one before
  // left, go face up onto the piles of the group at Slots in turn: no draw is spent.
  void DealByPositions(TDeck* Pack, int Slots, std::initializer_list<int> Positions);
  // The same onto the piles of the group numbered by Targets, in their order.
  void DealByPositions(TDeck* Pack, int Slots, std::initializer_list<int> Positions,
                       std::initializer_list<int> Targets);
  // The pool laid out in its own order in place of LoadPack: every card of the first
  // pack face up, its four cards of BaseRank onto foundations 1-4, the others onto
  // Rest. The score starts at -52 and the foundations count their cards on top.
  void LayOutPool(TDeck* Rest, int BaseRank);
  // The pack loaded on tableau pile 1 goes face down onto the stock at random, then the
  // stock's top card is turned onto each of tableau piles 1..TurnUpPiles.
  void ShufflePackOntoStock(int TurnUpPiles);
  // A King just dealt onto Pile over other cards goes beneath them; they keep their
  // order. Hold and Park are empty piles the cards pass through.
  void KingUnder(TDeck* Pile, TDeck* Hold, TDeck* Park);
  // The board's redeal button ("Re&Deal", "Re&Arrange"): 75 x 25 at VLeft, VTop,
  // enabled, placed again on every relayout; kept in RedealButton.
  TBoardButton* CreateRedealButton(const QString& Caption, int VLeft, int VTop, TNotifyEvent OnClick);
  // After an undo or redo the "Re&Arrange" button is enabled while a turn is left.
  void ReArrangeButtonAfterUndo(TDeck* Sender);
  void ReArrangeButtonAfterRedo(TDeck* Sender);

  // --- games with an Ace row and a King row (session/GameKitUpDownRows.cpp) ---
  // They find their piles in fixed slots: the row built up from Aces at
  // FoundationSlots 1-4, the row built down from Kings at ReserveSlots 1-4, the
  // tableau at TableauSlots (Tag 14) and the single-card reserves from here.
  static constexpr int UpDownReserveSlots = 181;
  // Tableau piles the refill and the double click serve; rows whose cards may leave
  // them carry UpDownRowTag, which the reserves refuse.
  static constexpr int UpDownTableauTag = 14;
  static constexpr int UpDownRowTag = 7;
  TDeck*& UpDownReserve(int i) { return SlotAt(UpDownReserveSlots, i); }
  void StockDealFourToEachPile(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                               bool& ActionOnClick);
  void AcceptOnEmptyNotFromFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void RefillTableauFourFromStock(TDeck* Source, TDeck* Dest, TCard* ACard);
  void SendToUpDownFoundationOrReserve(TDeck* Sender);
  void Tournament_Timer();
  void Buffalo_Bill_Timer();
  // A row's empty pile takes its base rank only in a suit that no pile of the row
  // shows on top; a started pile takes what its Rule takes below 13 cards.
  void AcceptAceFoundationNewSuit(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  void AcceptKingFoundationNewSuit(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);

  // Two foundation rows from the rules row: Aces up in FoundationSlots 1-4, Kings down
  // in ReserveSlots 1-4 by the first Ace foundation's mirrored rule; in rows, or in
  // columns when Column.
  void CreateAceAndKingRows(int AceLeft, int AceTop, int KingLeft, int KingTop, int Step, bool Column);
  // The second pack's Aces onto the Ace row and its Kings onto the King row, suit for
  // suit, by their places in a fresh pack of 104 (no draw is spent).
  void DealSecondPackAcesAndKings(TDeck* Pack);
  // A pile whose base card stays: its top card may be taken while another lies under it.
  void SelectAboveBottomCard(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                             bool& ActionOnClick);
  // One rank up or down in suit onto a pile that holds a card; an empty pile takes nothing.
  void AcceptUpOrDownInSuitOnCard(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  // A down pile that was started by its King: one rank down in suit, at most 13 cards.
  void Alternative_AcceptDownPile(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  // A reserve column of single-card piles in ReserveSlots (count in the first pile's
  // DeckTag, the k-th pile tagged 10 + k) that empties from its end: the first gap,
  // count + 1 when every pile holds its card.
  int ReserveColumnGap() const;
  // An emptied side pile refills from the column's end (Tags 101-104) or from the
  // waste, the fan or the stock (Tags 105-112), inside the move that emptied it.
  void RefillFromBraidOrWaste(TDeck* Source, TDeck* Dest, TCard* Card);
  // Sixteen reserve piles laid over each other in ReserveSlots 1-16 (or another group of
  // sixteen from First; a slot may be nil): the highest that holds a card, 0 when none
  // does; it plays, and so does its neighbour at the same height when it is the third of
  // a row.
  int HighestReserve(int First = ReserveSlots) const;
  static bool ReservePlayable(int Pile, int Highest);
  void SelectHighestReserve(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                            bool& ActionOnClick);
  // The same rule over the sixteen piles of the group at First.
  void SelectHighestOf(int First, TDeck* Sender, bool& Action, bool& clickable, bool& ActionOnClick) const;

  // --- single-card piles: the five-pile stock, fills of empty piles
  // (session/GameKitSinglePiles.cpp) ---
  // The stock deals one card face up to each of tableau piles 1-5 per click, or its
  // last two cards (or fewer) to piles 6 and 7; one undo step.
  void StockDealToFivePiles(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                            bool& ActionOnClick);
  // An empty pile takes a card from a pile whose Tag is below 10 (stock, waste, fan),
  // never from another tableau pile.
  void AcceptOnEmptyFromLowTag(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
  // Sender's top card to the first empty pile of the run at Piles (count in the first
  // pile's DeckTag); nothing when none is empty.
  void MoveTopCardToFirstEmptyPile(int Piles, TDeck* Sender);

  // Installs a check handler (a member of this session or of a family) on CheckTimer
  // under the member's identity.
  template <auto Method, class Obj>
  void SetCheckHandler(Obj* obj);

  // --- the end of a game, window records and per-game settings ---
  // The end of a won game: play stops; with records attached the finished game is
  // kept as LF.lpg, the win counted and logged and the won-game box asked
  // (session/Accounting.cpp). Without records nothing is counted.
  virtual void GameWon();
  bool Won = false;
  virtual void SetYouAreStuck(bool Value);
  // The one rule for a game that is left after its first action (demonstration mode
  // off): counted lost when it counts, logged either way. Nothing without records.
  virtual void AccountAbandonedGame(int Number, std::uint32_t Deal);
  // Window records, per-game settings and the recently played list: called only with
  // numbers that name a game. Geometry is the window's; the autoplay flag and the
  // recently played list come from the records when attached.
  virtual void StoreGameWindow(int /*Number*/) {}
  virtual void ApplyGameSettings(int /*Number*/) {}
  virtual void AddToRecentlyPlayed(int Number);
  virtual int StoredAutoPlayOff(int Number) const;

  // --- records: accounting, saved games and snapshots (session/Accounting.cpp,
  // session/SavedGames.cpp) ---
  // Makes the session count, log and store its games in R and answer custom games
  // from R's list; the board's first action of a game then writes the statistics.
  void AttachRecords(TSessionRecords& R);
  TSessionRecords* Records = nullptr;
  // The board's first action of a game (OnGameStarted): a built-in game that counts
  // is written to the statistics file as lost already, so a kill keeps the loss.
  void CountStartedGame();
  // Writes the statistics file from memory while play goes on (statistics cleared, the
  // player's name taken). The game on the board that has started keeps its loss in the
  // file, where its first action put it, until it ends; but not while asg.lpg keeps it
  // for a session that may end, as the start that reopens it counts it again.
  TStatisticsSaver::Outcome WriteStatistics();
  virtual bool InDemoMode() const { return DemoModeHook && DemoModeHook(); }
  // --- the play commands' hooks (session/PlayCommands.cpp installs them) ---
  // A paused game resumes before New Game or Restart changes it.
  std::function<void()> ResumeHook;
  // New Game leaves demonstration mode first; false when it stays on.
  std::function<bool()> LeaveDemoHook;
  std::function<bool()> DemoModeHook;
  // New Game's shuffle sound, played as the deal starts when "PlayShuffle" is on.
  std::function<void()> ShuffleHook;
  // GameWon, before any bookkeeping: the demonstration stops, or the win is celebrated.
  std::function<void()> WonHook;
  // A game that ends lost while demonstrating: the demonstration stops and says so.
  std::function<void()> DemoLostHook;
  // The won-game box with its label texts; answers its modal result (2 nothing, 4
  // replay, 6 new game). The window shows the real box.
  virtual int ShowWonBox(const TWinLabels& Labels);
  static constexpr int ModalResultNothing = 2;
  static constexpr int ModalResultReplay = 4;
  static constexpr int ModalResultNewGame = 6;
  // The box's answer, to be carried out once the check handler that found the win
  // has returned (RunWonBoxAnswer); 0 when there is none.
  int WonBoxResult = 0;
  void RunWonBoxAnswer();
  // The Undo and Redo buttons follow the history (play commands).
  virtual void UpdateUndoButtons() {}

  // The saved game that is open: set by opening and saving, cleared by a fresh deal.
  QString SavedGameFile;
  // Writes the running game (atomically; the old file stays on failure).
  bool WriteSavedGame(const QString& FileName, bool Finished, QString* Error = nullptr) const;
  // Opens a saved game after checking it whole on a scratch session. A refused file
  // leaves everything as it was and says "Cannot open saved game.".
  virtual bool LoadSavedGame(const QString& FileName);
  // Save Game / Save As to FileName (".orv" added when it has no extension). A failed
  // write is reported and leaves SavedGameFile as it was.
  bool SaveGameAs(const QString& FileName);
  // Create Snapshot and Restore Snapshot.
  void MakeSnapshot();
  bool RestoreSnapshot();
  bool SnapshotMade = false;
  // Shutdown's game step: the game on the board is kept in asg.lpg ("Save_On_Exit")
  // or abandoned; then the records are written. Needs records attached. Its caller
  // takes back a choice still waiting for New Game first (KeepBoardGame).
  TSaveAllReport CloseForExit(SettingsStore& Store);
  // The desktop session asks for what must be on disk should it end now; it may still
  // be called off, and then play goes on. Written is what holds whatever follows: the
  // records as the close writes them, the game on the board kept in asg.lpg where the
  // close would keep it (its time played counted from KeptGameStart) and otherwise its
  // loss left in the statistics file, where its first action put it. Nothing is counted
  // or logged and nothing of the session changes: the game is left only by the close
  // (or by play), which then counts and logs it once. The kept game's file goes as soon
  // as that game leaves the board, since the close may no longer come to replace it.
  TSaveAllReport CommitRecords(SettingsStore& Store, const QDateTime& KeptGameStart);
  // Deferred start-up's game: the saved game named on the command line when it
  // exists, else with "Save_On_Exit" the game kept at the last close (reopened as a
  // restored game, so it counts, then its file removed). A refused kept game goes only
  // once a copy of it is kept beside it; one that cannot be copied stays, is neither
  // removed nor replaced at the close, and the player is told so together with the
  // refusal. True when a game was opened.
  bool OpenStartupGame(const QString& CommandLineFile);
  // The game OpenStartupGame would open, read from its file's header before anything
  // is opened (so the window can be placed for it before it is shown); -1 when there
  // is none or the file is not a saved game of a known game.
  int StartupGameNumber(const QString& CommandLineFile) const;
  // False when the layout cannot be shown on this screen (resolution warning).
  virtual bool ScreenFitsLayout(int /*Base*/, int /*Number*/) { return true; }
  // After the deal: grow the window, scroll ranges, nudge the pointer.
  virtual void AfterDeal() {}
  // The random background texture and card set New Game picks when those settings are
  // on (the window's; nothing without one).
  virtual void PickDealLooks() {}

  // The dispatch from base number to setup; the combined class knows every family.
  // False when the variation's setup is not built yet (nothing was dealt).
  virtual bool DispatchSetup(int Base) = 0;
  // A session that deals exactly as this one (the same variations and custom games),
  // with no records and no window of its own: a saved game is replayed on it before it
  // may replace the running game. Only the class that knows every variation can make one.
  virtual std::unique_ptr<GameSession> NewScratchSession(GameUiPort& /*Ui*/) const { return nullptr; }

 private:
  // The piles as they were while the base was still open (see ChooseBase).
  struct TOpenBasePile {
    TDeck* Pile;
    int CardVal, FillEmpty, DisabledTag;
  };
  std::vector<TOpenBasePile> openBase_;
  // The refusal of a saved game: shown, or collected here while the start-up tells it
  // together with what became of the kept file.
  void TellRefusal();
  QString* refusalText_ = nullptr;
  // The kept game (asg.lpg) was refused at start-up and could not be copied aside.
  bool keptGameLeft_ = false;
  // asg.lpg holds the game on the board, written by CommitRecords; the statistics hold
  // its mark (TKeptGameMark) and not its loss, as the start that reopens it counts it
  // again.
  bool keptForSession_ = false;
  // Why the session's request could not keep the game (told by the close), while no
  // keeping since has made it good.
  QString keptUnwrittenAtRequest_;
  // The game CommitRecords kept is no longer what the next start should reopen (it is
  // left, won, or the close does not keep it): its file goes first, then the statistics
  // file takes its loss back with its mark gone, all before anything counts or logs it.
  void DropGameKeptForSession();
  // A kept game that is not the board's (kept at the last close and not reopened) is
  // taken away with its mark, uncounted as a kept game taken so always was.
  void takeOtherKeptGame();
  // The close and the session's request: what they write, in one routine (Close tells
  // them apart; see CommitRecords and CloseForExit).
  TSaveAllReport writeAtSessionEnd(SettingsStore& Store, bool Close, const QDateTime& KeptGameStart);
  // The game on the board as its first action counted it.
  TStartedGame startedGame() const;
  bool writeSavedGame(const QString& FileName, bool Finished, const QDateTime& Start, QString* Error,
                      std::uint32_t KeptToken = 0) const;
  // The window shows the settings of a game chosen to replace the one still on the board.
  bool boardSettingsLeft_ = false;
  // Games won outside the demonstration (WonSince).
  int wins_ = 0;

 protected:
  // Plays a run of k + 1 cards from Lowest up onto Dest through k free piles as single
  // moves; leaves the last card (parked in the first free pile) in ACard for the
  // engine to move.
  void PlayThroughFreePiles(TDeck* Dest, TCard* Lowest, const std::vector<TDeck*>& Free, int k, TCard*& ACard);
  // The stock's look follows the redeal budget: 3 while a redeal is left or redeals
  // are unlimited, else 2; 2 as well for a played-out stock where the game's check
  // crosses it (CrossWhenPlayedOut).
  void RefreshRedealLook();
  bool RedealLeft() const;
  // Stock, waste and fan hold no card: a redeal has nothing to gather.
  bool StockPlayedOut() const;
  // One more pass through the stock. An unlimited budget (-2) is not counted: Undo and
  // Redo leave a counter below 0 as it is, so a count up from -2 would not come back
  // the same through the history or a reopened game.
  void CountPass();
  // A pass counted for a redeal made by a click on Pile: the pass that spends the
  // budget gives Pile the cross at once, since no later deal from it may come to take
  // the ring away (a stock played from by hand, or one the redeal leaves empty).
  void CountPassOn(TDeck* Pile);
  // Fan placement on the waste's top card (or the waste itself).
  void PlaceFanOnWaste();
  // Sends the fan's cards back onto the waste by one move.
  void ReturnFanToWaste();
  void CheckTimerOn();
  void CheckTimerOff();
  // The check handlers' common ending: won, or the stuck state and the timer back on.
  void WinOrStuck(bool Complete);
  // The standard check handler's plays over the foundations and the tableau as the
  // builders counted them: base cards (unless BaseCards is false) from the tableau and
  // the waste to empty foundations, then one automatic play unless Autoplay is off.
  void StandardPlays(bool BaseCards = true);
  // The check frame of the games that play to four foundations from the tableau and a
  // second group of piles (a reserve): base cards from each group when BaseCards,
  // then unless AutoPlayOff one card from each group by the first foundation's own
  // Rule (every fitting card, or safe cards only where the foundation keeps Wait);
  // last the win and stuck tests. A count of 0 leaves a group out.
  void PlayFromTwoGroups(int FirstSlots, int FirstCount, int SecondSlots, int SecondCount, bool BaseCards,
                         bool EveryFittingCard);
  // The same frame over Foundations foundations, with a waste pile (or none) beside
  // each group.
  void PlayToFoundations(int Foundations, TDeck* FromWaste, int FirstSlots, int FirstCount, int SecondSlots,
                         int SecondCount, bool BaseCards, bool EveryFittingCard);
  // Up to four stock cards, turned face up, onto each tableau pile in turn while the
  // stock lasts.
  void DealFourToEachPile(TDeck* From);
  // The Ace row and the King row played from the tableau and the up-down reserves:
  // base cards, then one card a row and source by each row's first pile's Rule.
  // BaseRowByRow: each row's base cards from both sources before the other row's
  // (else both rows from the tableau first); SafeOnlyByRow: each row keeps its own
  // Wait (else the first foundation's counts for both); ReservesFirst: each row plays
  // from the reserves before the tableau (else after it).
  // WasteSource, when given, plays beside the tableau.
  void PlayUpDownRows(bool BaseRowByRow, bool SafeOnlyByRow, bool ReservesFirst, TDeck* WasteSource = nullptr);
  // The Ace row (FoundationSlots 1-4, from Aces) and the King row (ReserveSlots 1-4,
  // from Kings, building the mirror of the Ace row's Rule), each a line of four at
  // Left + Step x (i - 1), or a column at Top + Step x (i - 1). Empty handlers keep
  // the builder's AcceptFoundation.
  void CreateUpDownRows(int UpLeft, int UpTop, int DownLeft, int DownTop, int Step, bool Horizontal,
                        TDeckEvent UpAccept = {}, TDeckEvent DownAccept = {});
  // A fan that only gives cards away, to the rows or to a reserve (Tag 14); Count is
  // the group's size.
  TDeck* AddGiveAwayFan(int Left, int Top, int Count);
  // A reserve beside the rows: one card at a time from anywhere but a row; an emptied
  // reserve, like an emptied tableau pile, is refilled from the stock.
  TDeck* AddUpDownReserve(int Left, int Top);
  // One of the eight cells beside the rows: any single card on an empty cell.
  TDeck* AddUpDownCell(int Left, int Top);
  // Up to Cards stock cards, turned face up, onto Pile.
  void RefillPileFromStock(TDeck* Pile, int Cards);
  // A redeal drawn at random cannot be replayed from the seed: nothing before it can
  // be undone and the game can no longer be saved.
  void EndRandomRedeal();
  // A pile at its place in virtual units.
  static void PlaceAt(TDeck* d, int Left, int Top);
  static void PlaceAt(TDeck* d, QPoint p) { PlaceAt(d, p.x(), p.y()); }
  // A pile made for a layout table that takes nothing; its top card plays up by a
  // double click.
  TDeck* AddOpenPile(int Left, int Top, int Tag, const char* Tip, const char* EmptyTip = "No building");
  // The stock that deals to the tableau by a click (Select), takes no card, and redeals
  // by a click when empty where the game says so; it becomes Stock.
  TDeck* AddClickStock(int Left, int Top, TDeckSelectEvent Select, const QString& Tip, int ShowEmpty = 2);
  // A column of Count single reserves (ReserveSlots, tags 11..) going down from Left, Top
  // 15 apart, every second one 45 to the right; Select is their click handler.
  void AddColumnOfReserves(int Count, int Left, int Top, const char* Tip, const char* EmptyTip,
                           TDeckSelectEvent Select);
  // The places of the twelve piles around such a column (Braid, Binding, Fort): the
  // inner four flank the column, the outer eight stand in two columns left and right.
  static constexpr int ColumnSidePlaces[12][2] = {{270, 155}, {270, 365}, {495, 155}, {495, 365},
                                                  {190, 110}, {190, 210}, {190, 310}, {190, 410},
                                                  {575, 110}, {575, 210}, {575, 310}, {575, 410}};
  // Gathers the fans onto the stock and deals them again at random (3 a fan; with
  // SplitLastThree the last three go 2 and 1), open or, with FaceDownUnderTop, face
  // down under each fan's top card. Play cannot be replayed from the seed afterwards,
  // so the history is emptied and saving is switched off.
  void RestackFans(TDeck* Sender, int Fans, bool SplitLastThree, bool FaceDownUnderTop = false);
  // Moves Card onto Dest after dropping any click selection.
  void MoveDeselected(TDeck* Dest, TCard* Card);
  // The row of four at First accepts by base rank and suit, as the two-set games need.
  void AcceptOnFoundationSet(int First, TDeck* Sender, TCard* Card, bool& Action);
  // Turns Card face up and moves it onto Dest as one undo step.
  void TurnUpAndMove(TDeck* Dest, TCard* Card);
  // Shared stock-turn for the one-card handlers.
  bool TurnStockCardToWaste(TDeck* Sender, TCard*& ACard, bool clicked, bool& clickable, bool& Action,
                            bool& ActionOnClick);
  void CreatePoolCards();
  // GameWon's bookkeeping with records attached (session/Accounting.cpp): the end of
  // the game (LF.lpg, the end time) before the celebration, the counting after it.
  void StampWonGame();
  void AccountWonGame();
  // A run played through free piles by a click is one undo step: when the click did
  // not open a group itself, the handler opens one and this closes it after the
  // engine's own last move onto Dest.
  void HoldGroupUntilMoveOnto(TDeck* Dest);
  void ReleaseHeldGroup(TDeck* Source, TDeck* Dest, TCard* Card);
  TDeck* heldGroupDest_ = nullptr;
  TDeckNEvent heldGroupAfterMove_;

  std::unique_ptr<ScriptedUiPort> ownPort_;
  GameUiPort* ui_;
  std::unique_ptr<TBoard> Board1;
};

// A rule predicate that asks the pile of Top through its own OnAddWithRule handler
// (dry run); automatic play uses it where a pile's acceptance is more than a rule.
bool RuleAskPile(TCard* Top, TCard* Card);

}  // namespace orv

#include "platform/Timer.h"

namespace orv {
template <auto Method, class Obj>
void GameSession::SetCheckHandler(Obj* obj) {
  CheckTimer().SetOnTimer([obj] { (obj->*Method)(); }, HandlerId<Method>());
}
}  // namespace orv
