#include "session/Demo.h"

#include "cardtable/AutoPlay.h"
#include "cardtable/EngineContext.h"
#include "cardtable/Position.h"
#include "cardtable/TBoard.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Clock.h"
#include "session/GameSession.h"
#include "session/PlayCommands.h"
#include "session/SessionRecords.h"

#include <array>

namespace orv {

namespace {

// Nothing stays selected while the demonstration points at a move.
void DropSelection(TBoard& b) {
  if (b.SelectedDeck) {
    if (b.SelectedDeck->TopCard) b.SelectedDeck->TopCard->SetSelected(false);
    b.SelectedDeck = nullptr;
  }
}

}  // namespace

TDemo::TDemo(PlayCommands& Commands) : c_(Commands), timer_(nullptr, StepInterval) {
  timer_.SetEnabled(false);
  timer_.SetOnTimer([this] { DemoTimerTimer(); });
}

bool TDemo::RunDemoAllowed(int Base) { return Base != 63 && Base != 178 && Base != 193 && Base != 271; }

void TDemo::changed() { c_.Ui().DemoChanged(); }

void TDemo::flashDestination(TDeck* Dest) {
  if (TCard* top = Dest->TopCard) {
    top->SetSelected(true);
    pause(250);
    top->SetSelected(false);
  } else {
    const int look = Dest->ShowEmpty();
    Dest->SetShowEmpty(5);
    pause(350);
    Dest->SetShowEmpty(look);
  }
}

void TDemo::pause(int Ms) {
  c_.Ui().PaintNow();
  Clock::current().sleepMs(Ms);
}

bool TDemo::warnEnter() const {
  const TSessionRecords* r = c_.Session().Records;
  return r ? r->S.DemoMW : localWarnEnter_;
}
bool TDemo::warnLeave() const {
  const TSessionRecords* r = c_.Session().Records;
  return r ? r->S.DemoMEW : localWarnLeave_;
}
void TDemo::setWarnEnter(bool On) {
  if (TSessionRecords* r = c_.Session().Records) r->S.DemoMW = On;
  localWarnEnter_ = On;
}
void TDemo::setWarnLeave(bool On) {
  if (TSessionRecords* r = c_.Session().Records) r->S.DemoMEW = On;
  localWarnLeave_ = On;
}

bool TDemo::RunDemo1Click() {
  GameSession& s = c_.Session();
  TBoard& b = s.Board();
  if (b.GameStarted() == 1 && s.GameCounts && !DemoMode && warnEnter()) {
    const TWarnReply r = c_.Ui().DemoWarning(QString::fromLatin1(EnterWarning));
    setWarnEnter(!r.DontShowAgain);
    if (!r.Yes) return false;
  }
  c_.ResumeIfPaused();
  DemoMoveCount = 0;
  Status.clear();
  seen_.clear();
  lastRedealScore_.reset();
  idleRedeals_ = 0;
  lastGround_.reset();
  idleSteps_ = 0;
  // The game left for the demonstration is counted lost now: the demonstration goes
  // on from its position and is never counted itself.
  if (b.GameStarted() == 1 && !DemoMode) s.AccountAbandonedGame(s.GameNumber, s.BoardDealNumber);
  timer_.SetEnabled(true);
  PlayDown = true;
  PauseDown = false;
  DemoMode = true;
  changed();
  if (!s.GameDealt) c_.NewGame();
  changed();
  return true;
}

void TDemo::tbtnPlayClick() {
  PlayDown = true;
  PauseDown = false;
  timer_.SetEnabled(true);
  changed();
}

void TDemo::tbtnPauseClick() {
  PauseDown = true;
  PlayDown = false;
  Status = QString::fromLatin1(PausedText);
  timer_.SetEnabled(false);
  changed();
}

bool TDemo::DemoToolbarClose() {
  if (!DemoMode) return true;
  timer_.SetEnabled(false);
  if (warnLeave()) {
    const TWarnReply r = c_.Ui().DemoWarning(QString::fromLatin1(LeaveWarning));
    setWarnLeave(!r.DontShowAgain);
    if (!r.Yes) {
      if (!PauseDown) timer_.SetEnabled(true);
      return false;
    }
  }
  PauseDown = PlayDown = false;
  DemoMode = false;
  seen_.clear();
  GameSession& s = c_.Session();
  // Emptying the board ends the demonstration game without counting it.
  s.ClearBoard();
  if (s.IsKnownGame(s.GameNumber)) s.ApplyGameSettings(s.GameNumber);
  changed();
  return true;
}

void TDemo::DemoLost() {
  timer_.SetEnabled(false);
  Status = QString::fromLatin1(StoppedText);
  PauseDown = false;
  PlayDown = false;
  changed();
}

void TDemo::DemoWon() {
  timer_.SetEnabled(false);
  Status = QString::fromLatin1(WonText);
  changed();
}

bool TDemo::CardSitsProperly(TCard* Card) {
  TCard* below = Card ? Card->CardBelow : nullptr;
  if (!below || !below->Face()) return false;
  TDeck* pile = Card->HostDeck;
  if (!pile || !pile->OnAddWithRule) return false;
  // The pile is asked as it stands with Card and the cards on it picked up, its count
  // with them, so a rule that counts the pile or looks under its top card reads the
  // pile the card would go back onto.
  TCard* asked = Card;
  bool action = false;
  {
    const TLiftedPile lifted(pile, Card);
    pile->OnAddWithRule(pile, asked, action, false);
  }
  return action && asked == Card;
}

bool TDemo::DeckTopTakeable(TDeck* Deck) {
  if (TBoard::IsRefuseSelect(Deck->OnSelect)) return false;
  if (!Deck->OnSelect) return true;
  if (!Deck->TopCard) return false;
  TCard* top = Deck->TopCard;
  bool action = false, clickable = false, onClick = false;
  Deck->OnSelect(Deck, top, action, false, clickable, onClick);
  return action && clickable;
}

bool TDemo::FindMove(TCard*& Card, TDeck*& Dest) { return findMove(Card, Dest, {}); }

bool TDemo::findMove(TCard*& Card, TDeck*& Dest, const std::set<std::pair<TCard*, TDeck*>>& Tried) {
  GameSession& s = c_.Session();
  TBoard& b = s.Board();
  const int base = s.BaseGameNumber;
  int first = -1;
  for (;;) {
    TCard* card = nullptr;
    TDeck* dest = nullptr;
    if (!b.NextCandidateMove(card, dest, true) || !card || !dest || !card->HostDeck) return false;
    if (first == -1) first = b.CandidateIndex;
    else if (b.CandidateIndex == first) return false;  // the list was gone through once
    const int S = card->HostDeck->ShowEmpty();
    const int D = dest->ShowEmpty();
    if (S == 1) continue;  // nothing is taken off a foundation
    TCard* below = card->CardBelow;
    const auto lastTest = [&] {
      return (below && CardHasMove(&b, below)) || (below && !CardSitsProperly(card)) || !DeckTopTakeable(dest) ||
             (!below && dest->TopCard);
    };
    bool take;
    if (S != D || D == 2 || D >= 5 || base == 264 || base == 265 || base == 266) {
      if (S == D) take = true;
      else take = !below || !CardHasMove(&b, below) || lastTest();
    } else {
      take = lastTest();
    }
    if (!take || Tried.count({card, dest})) continue;
    // A move back to a position the demonstration has left would let it go round for ever.
    if (dest != card->HostDeck && seen_.count(PositionOf(b, card, dest))) continue;
    Card = card;
    Dest = dest;
    return true;
  }
}

bool TDemo::DemoTimerTimer() {
  timer_.SetEnabled(false);
  GameSession& s = c_.Session();
  TBoard& b = s.Board();
  if (!DemoMode) return false;
  if (c_.Paused()) {  // the pause cover hides the table: the demonstration waits
    timer_.SetEnabled(true);
    return false;
  }
  LastStep = {};
  bool done = false;    // the step changed the board
  bool ended = false;   // and it is the last
  bool redeal = false;  // and its resort was a redeal: the spent stock's click, the board's button
  if (s.GameDealt && !b.MoveInProgress) {
    const int score = b.Score();
    const TPosition before = PositionOf(b);
    seen_.insert(before);
    // Only what changes the board is a step: a move that comes to nothing is not tried
    // again here, and the stock and then the board's button are the player's next resorts.
    const auto boardMoved = [&] { return s.GameDealt && PositionOf(b) != before; };
    std::set<std::pair<TCard*, TDeck*>> tried;
    TCard* card = nullptr;
    TDeck* dest = nullptr;
    while (!done && s.GameDealt && !b.MoveInProgress && findMove(card, dest, tried)) {
      tried.insert({card, dest});
      showMove(card, dest);
      LastStep = {TStepKind::Move, card->CardID(), card->HostDeck->DeckID(), dest->DeckID()};
      // A click move the game refuses after all is passed over without a message box,
      // and leaves nothing selected for the stock's click that may follow.
      const bool warn = b.WarnEnabled;
      b.WarnEnabled = false;
      card->PlayMoveTo(dest);
      b.WarnEnabled = warn;
      done = boardMoved();
      if (!done) DropSelection(b);
      b.CandidateCount = 0;
    }
    // The stock is the pile whose click deals or redeals, the standard stock or a pass
    // stock of the game's own.
    TDeck* stock = !done && s.GameDealt && !b.MoveInProgress ? s.DealingPile() : nullptr;
    if (stock && (stock->TopCard || (redeal = redealGains(score)))) {
      Status = QString::fromLatin1(stock->TopCard ? "  Deal card(s) from the stock"
                                                   : "  Click on empty stock to redeal");
      changed();
      LastStep = {TStepKind::Stock, 0, stock->DeckID(), stock->DeckID()};
      stock->Click();
      b.CandidateCount = 0;
      pause(300);
      done = boardMoved();
    }
    TBoardButton* button = s.RedealButton;
    if (!done && s.GameDealt && !b.MoveInProgress && button && button->Visible() && button->Enabled() &&
        button->OnClick && (redeal = redealGains(score))) {
      Status = QStringLiteral("  Press ") + QString(button->Caption).remove(QLatin1Char('&'));
      changed();
      LastStep = {TStepKind::Button, 0, 0, 0};
      button->Click();
      b.CandidateCount = 0;
      pause(300);
      done = boardMoved();
    }
    if (!done) LastStep = {};
    if (done && redeal) countRedeal(score);
    // A position seen before is one the demonstration has been round from already: the
    // same resorts would take it round again. A long run of steps that changes nothing
    // but the places of face-up cards is a walk through new positions that gets nowhere.
    if (done && s.GameDealt) {
      const bool cameBack = !seen_.insert(PositionOf(b)).second;
      recordGround(b);
      ended = cameBack || idleSteps_ >= IdleStepsAllowed;
    }
  }
  if (done) ++DemoMoveCount;
  if (done && !ended) {
    // A win found by the move's own check stops the demonstration (DemoWon).
    if (Status != QLatin1String(WonText)) timer_.SetEnabled(true);
  } else {
    PlayDown = false;
    if (Status != QLatin1String(WonText)) Status = QString::fromLatin1(StoppedText);
  }
  changed();
  return done;
}

void TDemo::recordGround(const TBoard& b) {
  // The score, the cards still face down, the cards in the stock and those built on
  // foundations: any of them changing is the game moving on.
  std::array<int, 4> ground{b.Score(), 0, 0, 0};
  for (const TDeck* d : b.Decks()) {
    for (const TCard* c = d->TopCard; c; c = c->CardBelow)
      if (!c->Face()) ++ground[1];
    if (d == c_.Session().Stock) ground[2] += d->DuzizCount();
    if (d->ShowEmpty() == 1) ground[3] += d->DuzizCount();
  }
  idleSteps_ = lastGround_ == ground ? idleSteps_ + 1 : 0;
  lastGround_ = ground;
}

// A game that redeals without limit, or whose redeal rearranges what is left, can go
// through new positions for a very long time without getting anywhere: a pass that
// left the score where the last one did is the last but one the demonstration makes.
int TDemo::idleRedealsAfter(int Score) const { return lastRedealScore_ == Score ? idleRedeals_ + 1 : 0; }

bool TDemo::redealGains(int Score) const { return idleRedealsAfter(Score) < IdleRedealsAllowed; }

void TDemo::countRedeal(int Score) {
  idleRedeals_ = idleRedealsAfter(Score);
  lastRedealScore_ = Score;
}

void TDemo::showMove(TCard* card, TDeck* dest) {
  TBoard& b = c_.Session().Board();
  DropSelection(b);
  Status = QString::fromLatin1(card == card->HostDeck->TopCard ? "  Move card" : "  Move group of cards");
  changed();
  card->SelectGroup(true);
  pause(350);
  card->SelectGroup(false);
  pause(150);
  flashDestination(dest);
}

bool TDemo::ShowNextMove1Click() {
  c_.ResumeIfPaused();
  GameSession& s = c_.Session();
  TBoard& b = s.Board();
  if (!s.GameDealt || b.MoveInProgress) return false;
  TCard* card = nullptr;
  TDeck* dest = nullptr;
  if (!b.NextCandidateMove(card, dest, true) || !card || !dest) return false;
  DropSelection(b);
  if (EngineContext::current().HoverHighlight) b.SetHighLightedDeck(nullptr);
  card->SelectGroup(true);
  pause(350);
  card->SelectGroup(false);
  pause(100);
  const bool emptyDest = !dest->TopCard;
  flashDestination(dest);
  if (emptyDest) {
    // A hint shows an empty destination twice: an outline is easy to miss.
    const int look = dest->ShowEmpty();
    pause(200);
    dest->SetShowEmpty(5);
    pause(300);
    dest->SetShowEmpty(look);
  }
  c_.Ui().PaintNow();
  LastHint = {card, dest};
  return true;
}

}  // namespace orv
