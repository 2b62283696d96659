// The deal state and New Game: seed, pack, board clearing and the steps around the
// variation's setup.
#include "session/GameSession.h"

#include "cardtable/EngineContext.h"
#include "cardtable/Random.h"
#include "cardtable/TBoard.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Clock.h"
#include "platform/Timer.h"
#include "session/SessionRecords.h"

#include <utility>

namespace orv {

void GameUiPort::Pause(int Ms) { Clock::current().sleepMs(Ms); }

bool ScriptedUiPort::Confirm(const QString& Text, const QString&, bool& DontShowAgain) {
  ++ConfirmCount;
  ConfirmTexts.push_back(Text);
  if (WhileConfirmAsked) std::exchange(WhileConfirmAsked, nullptr)();
  DontShowAgain = DontShowAgainAnswer;
  if (ConfirmAnswers.empty()) return true;
  const bool a = ConfirmAnswers.front();
  ConfirmAnswers.pop_front();
  return a;
}

int ScriptedUiPort::AskEmptyColumn() {
  ++EmptyColumnCount;
  if (EmptyColumnAnswers.empty()) return EmptyColAnswer::MoveColumn;
  const int a = EmptyColumnAnswers.front();
  EmptyColumnAnswers.pop_front();
  return a;
}

int ScriptedUiPort::SelectSuit(int, const std::set<int>& Suits) {
  SuitQuestions.push_back(Suits);
  if (SuitAnswers.empty()) return Suits.empty() ? 0 : *Suits.begin();
  const int a = SuitAnswers.front();
  SuitAnswers.pop_front();
  return a;
}

GameSession::GameSession(GameUiPort& Ui) : ui_(&Ui), Board1(std::make_unique<TBoard>()) { CreatePoolCards(); }

GameSession::GameSession()
    : ownPort_(std::make_unique<ScriptedUiPort>()), ui_(ownPort_.get()), Board1(std::make_unique<TBoard>()) {
  CreatePoolCards();
}

GameSession::~GameSession() = default;

TTimer& GameSession::CheckTimer() const { return *Board1->CheckTimer(); }

void GameSession::CreatePoolCards() {
  for (int pack = 1; pack <= 2; ++pack)
    for (int suit = 1; suit <= 4; ++suit)
      for (int rank = 1; rank <= 13; ++rank) {
        const int i = 52 * (pack - 1) + 13 * (suit - 1) + rank;
        TCard* c = Board1->CreateCard();
        c->SetCardFace(rank + 256 * suit);
        c->SetCardID(i);
        c->Hide();
        CardPool[static_cast<size_t>(i)] = c;
      }
}

TDeckArray GameSession::SlotGroup(int First) const {
  TDeckArray a;
  for (int i = 1; i <= TDeckArray::Capacity && First + i - 1 <= PileSlotCount; ++i) a[i] = SlotAt(First, i);
  return a;
}

int GameSession::GroupCount(int First) const {
  const TDeck* d = SlotAt(First, 1);
  return d ? d->DeckTag : 0;
}

void GameSession::CheckTimerOn() { CheckTimer().SetEnabled(true); }
void GameSession::CheckTimerOff() { CheckTimer().SetEnabled(false); }

// --- custom games and rules rows ---

bool GameSession::CustomGame(int Index, TCustomGameRules& Rules) const {
  if (!Records) return false;
  const CustomGameRecord* rec = Records->CustomGames.GetGamePtr(Index);
  if (!rec) return false;
  Rules.BaseGame = rec->BaseGame;
  Rules.Redeals = rec->Redeals;
  Rules.DealCount = rec->DealCount;
  Rules.TableauBuild = rec->TableauBuild;
  Rules.EmptyTableau = rec->EmptyTableau;
  Rules.GroupMove = rec->GroupMove;
  Rules.FoundationBuild = rec->FoundationBuild;
  return true;
}

int GameSession::BaseOf(int Number) const {
  if (IsBuiltInGame(Number)) return Number;
  if (!IsCustomGameNumber(Number)) return -1;
  TCustomGameRules r;
  if (!CustomGame(Number - FirstCustomGameNumber, r)) return -1;
  return r.BaseGame;  // may itself be out of range: the dispatch falls back
}

bool GameSession::IsKnownGame(int Number) const {
  if (IsBuiltInGame(Number)) return true;
  TCustomGameRules r;
  return IsCustomGameNumber(Number) && CustomGame(Number - FirstCustomGameNumber, r);
}

TGameRulesRec GameSession::RulesFor(int Number) const {
  if (const TGameRulesRec* row = GameRules(Number)) return *row;
  TGameRulesRec rec{};
  TCustomGameRules c;
  if (!IsCustomGameNumber(Number) || !CustomGame(Number - FirstCustomGameNumber, c)) return rec;
  if (const TGameRulesRec* base = GameRules(c.BaseGame)) rec = *base;
  rec.Redeals = c.Redeals;
  rec.DealCount = c.DealCount;
  rec.TableauBuild = c.TableauBuild;
  rec.EmptyTableau = c.EmptyTableau;
  rec.GroupMove = c.GroupMove;
  rec.FoundationBuild = c.FoundationBuild;
  return rec;
}

// --- the deal ---

void GameSession::PrepareSeed(int Replay) {
  if (Replay != 0) {
    GameCounts = Board1->RestoringGame ? 1 : 0;
    SetRandomSeed(DealNumber);
    return;
  }
  GameCounts = 1;
  RandomizeSeed();
  DealNumber = RandomSeed();
  RememberShuffle(DealNumber);
}

void GameSession::RememberShuffle(std::uint32_t Seed) {
  const QString text = QString::number(Seed);
  const qsizetype at = ShuffleHistory.indexOf(text);
  if (at >= 0) {
    ShuffleHistory.move(at, 0);
    return;
  }
  ShuffleHistory.prepend(text);
  while (ShuffleHistory.size() > ShuffleHistoryMax) ShuffleHistory.removeAt(ShuffleHistoryMax);
}

int GameSession::RandomCardIndex(int, int N) { return Random(N < 0 ? 0 : N) + 1; }

void GameSession::DealRandomCard(TDeck* Pile, TDeck* Pack, bool FaceUp) {
  Pile->DealFrom(Pack, RandomCardIndex(ReplayDeal, Pack->DuzizCount()), FaceUp);
}

void GameSession::LoadPack(TDeck* Pile, int N) {
  if (!Pile) return;
  if (N > 104) N = 104;
  for (int i = 1; i <= N; ++i) {
    TCard* c = CardPool[static_cast<size_t>(i)];
    c->Show();
    Pile->AddCard(c);
  }
  Board1->SetScore(-N);
}

void GameSession::ClearBoard() {
  // The game leaves the board: the next start must not reopen it.
  DropGameKeptForSession();
  TBoard& b = *Board1;
  if (EngineContext::current().HoverHighlight) b.SetHighLightedDeck(nullptr);
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = false;
  b.OffsetY = b.OffsetX = 0;
  b.ScaleX = b.ScaleY = 1.0;
  YouAreStuck = false;
  openBase_.clear();
  if (RedealButton) b.FreeButton(RedealButton);
  RedealButton = nullptr;
  b.OnAfterUndo.Clear();
  b.OnAfterRedo.Clear();
  b.OnDuringRedo.Clear();
  b.OnDuringUndo.Clear();
  if (b.SelectedDeck) {
    if (b.SelectedDeck->TopCard) b.SelectedDeck->TopCard->SetSelected(false);
    b.SelectedDeck = nullptr;
  }
  // The check handler goes with the piles it checks: nothing is left for it to find
  // on an empty board (a win least of all), and every deal installs its own.
  CheckTimerOff();
  CheckTimer().ClearOnTimer();
  if (heldGroupDest_) {  // a click's run that never finished: close its group
    heldGroupDest_ = nullptr;
    heldGroupAfterMove_.Clear();
    b.EndMoveGroup();
  }
  b.FreeDecksAndButtons();
  // The tip of a pile that no longer exists would stand for the next game's piles.
  b.SetStatusTip(QString());
  for (size_t i = 1; i < CardPool.size(); ++i) {
    TCard* c = CardPool[i];
    if (c->Visible()) c->Hide();
    b.Recording = false;
    c->HostDeck = nullptr;
    c->CardBelow = nullptr;
  }
  SinglePiles.fill(nullptr);
  PileSlots.fill(nullptr);
  // No game is left on the board to take its own settings back.
  boardSettingsLeft_ = false;
  b.IDCounter = 0;
  b.SetGameStarted(0);
  GameDealt = 0;
  RedealMarkFromBudget = false;
  CrossWhenPlayedOut = false;
  b.CandidateCount = 0;
  // An empty table has no score and no redeals to tell (the demonstration's, or a lost
  // game's, would stay in the status bar), and nothing to undo or save: the toolbar
  // follows, as the menus do when they open.
  b.Rotation_Number = -1;
  b.SetRotation_Counter(-1);
  b.SetScore(-1000);
  UpdateUndoButtons();
}

// A command may have chosen the next game or seed before New Game stops early;
// while the game it would replace is still on the board, that game keeps its own
// number and seed (so it is never counted or saved under another). A command that
// emptied the board already keeps its choice.
bool GameSession::KeepBoardGame() {
  if (!GameDealt) return false;
  if (PreviousGameNumber != -1) GameNumber = PreviousGameNumber;
  DealNumber = BoardDealNumber;
  ReplayDeal = 0;
  // The chosen game's window settings (its Autoplay choice among them) were applied:
  // the game on the board goes on with its own.
  if (std::exchange(boardSettingsLeft_, false) && IsKnownGame(GameNumber)) ApplyGameSettings(GameNumber);
  return false;
}

void GameSession::ApplyChosenGameSettings() {
  if (!IsKnownGame(GameNumber)) return;
  ApplyGameSettings(GameNumber);
  if (GameDealt && GameNumber != BoardGameNumber()) boardSettingsLeft_ = true;
}

bool GameSession::Deal_MIClick() {
  TBoard& b = *Board1;
  // A paused game resumes; nothing happens while cards move.
  if (ResumeHook) ResumeHook();
  Paused = false;
  if (b.MoveInProgress || EngineContext::current().DuzizBusy) return KeepBoardGame();
  // The game to leave may be won while New Game asks (its question, the screen's
  // warning).
  const int wins = WinsSoFar();
  // Per-game tables are indexed only by numbers that name a game: a damaged setting
  // or a custom game that no longer exists must reach the fallback, not a table.
  const bool known = IsKnownGame(GameNumber);
  // The window is stored for the game it shows (the game being left), never for a game
  // a command chose and has not applied yet.
  if (const int shown = WindowGameNumber(); IsKnownGame(shown)) StoreGameWindow(shown);
  // Leaving a running game asks first (a replay does not).
  if (b.GameStarted() == 1 && Settings.Confirm_New_Game && ReplayDeal == 0) {
    bool dontShow = false;
    const bool yes = ui_->Confirm(QStringLiteral("Do you want to start new game?"), QStringLiteral("Confirm New Game"),
                                 dontShow);
    Settings.Confirm_New_Game = !dontShow;
    if (!yes) {
      if (PreviousGameNumber != -1) GameNumber = PreviousGameNumber;
      return false;
    }
    ApplyChosenGameSettings();
  }
  // Demonstration mode is left first (it may ask).
  if (GameDealt && InDemoMode() && LeaveDemoHook && !LeaveDemoHook()) return KeepBoardGame();
  // A layout the screen cannot show is refused before anything changes.
  BaseGameNumber = BaseOf(GameNumber);
  const bool fits = ScreenFitsLayout(BaseGameNumber, GameNumber);
  if (WonSince(wins)) return false;
  if (!fits) return KeepBoardGame();
  // From here the game is left: it is remembered as played, its check handler goes and
  // a started game is counted as abandoned.
  if (known) AddToRecentlyPlayed(GameNumber);
  CheckTimerOff();
  CheckTimer().ClearOnTimer();
  b.MoveInProgress = true;
  if (b.GameStarted() == 1) {
    const int left = BoardGameNumber();
    if (IsKnownGame(left)) AccountAbandonedGame(left, BoardDealNumber);
  }
  // The board is emptied and the seed chosen (kept for a replay, fresh otherwise).
  b.MoveCount = 0;
  b.SetScore(-1000);
  ClearBoard();
  PrepareSeed(ReplayDeal);
  BoardDealNumber = DealNumber;
  // Every deal may be saved, unless its setup says otherwise (a game that keeps no
  // history).
  CanSave = true;
  SavedGameFile.clear();
  SnapshotMade = false;
  WonBoxResult = 0;
  b.SetRotation_Counter(-1);
  b.Rotation_Number = -1;
  GameDealt = 1;
  b.Recording = false;
  StatisticsOn = Settings.CollectStatistics;
  Won = false;
  if (Settings.PlayShuffle && ShuffleHook) ShuffleHook();
  // The dispatch. A base number that names no variation deals the fallback.
  if (!IsBuiltInGame(BaseGameNumber)) {
    BaseGameNumber = FallbackGameNumber;
    GameNumber = FallbackGameNumber;
  }
  const bool dealt = DispatchSetup(BaseGameNumber);
  if (!dealt) CheckTimer().ClearOnTimer();
  // The deal is the start of the history: automatic play runs from here.
  PreviousGameNumber = -1;
  if (CheckTimer().HasOnTimer()) CheckTimerOn();
  b.ClearUndo();
  b.Recording = true;
  ReplayDeal = 0;
  AutoPlayOff = IsKnownGame(GameNumber) ? StoredAutoPlayOff(GameNumber) : 0;
  b.MoveInProgress = false;
  SetYouAreStuck(false);
  ui_->StatusChanged();
  AfterDeal();
  return dealt;
}

bool GameSession::Replay1Click() {
  ReplayDeal = 1;
  if (ResumeHook) ResumeHook();
  Paused = false;
  if (Settings.Confirm_New_Game && Board1->GameStarted() == 1) {
    const int wins = WinsSoFar();
    bool dontShow = false;
    const bool yes = ui_->Confirm(QStringLiteral("Do you want to replay this game?"), QStringLiteral("Confirm"), dontShow);
    Settings.Confirm_New_Game = !dontShow;
    if (!yes) {
      // A replay of another deal (a logged one) had set its seed: the game on the
      // board keeps its own.
      ReplayDeal = 0;
      KeepBoardGame();
      return false;
    }
    if (WonSince(wins)) return false;
    ApplyChosenGameSettings();
  }
  // The confirmation was asked here; New Game asks nothing for a replay.
  return Deal_MIClick();
}

// --- seams ---

void GameSession::GameWon() {
  CheckTimerOff();
  // An emptied board has nothing to win, whatever check handler is still running.
  if (!GameDealt) return;
  Won = true;
  if (!InDemoMode()) {
    // The game won ends whatever a command chose to replace it and still waits for New
    // Game (Select Shuffle's deal, a game the screen's warning holds up): the won box
    // answers for the game won, its replay and its next deal.
    ++wins_;
    KeepBoardGame();
    PreviousGameNumber = -1;
  }
  // The game ends here: its time is stamped before the celebration, which is not
  // playing time.
  if (Records) StampWonGame();
  // Nothing of a won game can be taken back: the commands say so at once, also while
  // a won demonstration stays on the board.
  UpdateUndoButtons();
  if (WonHook) WonHook();
  if (Records) AccountWonGame();
}

void GameSession::SetYouAreStuck(bool Value) {
  if (Value == YouAreStuck) return;
  YouAreStuck = Value;
  ui_->StatusChanged();
}

}  // namespace orv
