#include "session/Demo.h"

#include "cardtable/AutoPlay.h"
#include "cardtable/EngineContext.h"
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

TDemo::TDemo(PlayCommands& Commands) : c_(Commands), timer_(nullptr, StepInterval), steer_(*this) {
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
    const int wins = s.WinsSoFar();
    const TWarnReply r = c_.Ui().DemoWarning(QString::fromLatin1(EnterWarning));
    setWarnEnter(!r.DontShowAgain);
    if (!r.Yes || s.WonSince(wins)) return false;
  }
  c_.ResumeIfPaused();
  DemoMoveCount = 0;
  Status.clear();
  steer_.Forget();
  lastRedealScore_.reset();
  idleRedeals_ = 0;
  lastGround_.reset();
  idleSteps_ = 0;
  // The game left for the demonstration is counted lost now: the demonstration goes
  // on from its position and is never counted itself.
  if (b.GameStarted() == 1 && !DemoMode) s.AccountAbandonedGame(s.BoardGameNumber(), s.BoardDealNumber);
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
  steer_.Forget();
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

bool TDemo::FindMove(TCard*& Card, TDeck*& Dest) { return steer_.FirstMove(Card, Dest); }

TDemo::TSteering::TSteering(TDemo& Demo) : TSessionSteer(Demo.c_.Session()), demo_(Demo) {}

bool TDemo::TSteering::allow(TCard* card, TDeck* dest) {
  TBoard& b = board();
  const int base = session_.BaseGameNumber;
  const int S = card->HostDeck->ShowEmpty();
  const int D = dest->ShowEmpty();
  TCard* below = card->CardBelow;
  const auto lastTest = [&] {
    return (below && CardHasMove(&b, below)) || (below && !demo_.CardSitsProperly(card)) ||
           !demo_.DeckTopTakeable(dest) || (!below && dest->TopCard);
  };
  if (S != D || D == 2 || D >= 5 || base == 264 || base == 265 || base == 266)
    return S == D || !below || !CardHasMove(&b, below) || lastTest();
  return lastTest();
}

bool TDemo::TSteering::play(TCard* card, TDeck* dest) {
  demo_.showMove(card, dest);
  demo_.LastStep = {TStepKind::Move, card->CardID(), card->HostDeck->DeckID(), dest->DeckID()};
  // A click move the game refuses after all is passed over without a message box.
  TBoard& b = board();
  const bool warn = b.WarnEnabled;
  b.WarnEnabled = false;
  card->PlayMoveTo(dest);
  b.WarnEnabled = warn;
  return inPlay();
}

// Nothing is left selected for the stock's click that may follow.
void TDemo::TSteering::passOver(TCard*, TDeck*) { DropSelection(board()); }

bool TDemo::TSteering::clickDealing(TDeck& Pile) {
  demo_.Status = QString::fromLatin1(Pile.TopCard ? "  Deal card(s) from the stock" : "  Click on empty stock to redeal");
  demo_.changed();
  demo_.LastStep = {TStepKind::Stock, 0, Pile.DeckID(), Pile.DeckID()};
  Pile.Click();
  demo_.pause(300);
  return inPlay();
}

void TDemo::TSteering::pressButton(TBoardButton& Button) {
  demo_.Status = QStringLiteral("  Press ") + QString(Button.Caption).remove(QLatin1Char('&'));
  demo_.changed();
  demo_.LastStep = {TStepKind::Button, 0, 0, 0};
  Button.Click();
  demo_.pause(300);
}

bool TDemo::TSteering::mayRedeal() { return demo_.redealGains(demo_.stepScore_); }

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
  bool done = false;   // the step changed the board
  bool ended = false;  // and it is the last
  if (s.GameDealt && !b.MoveInProgress) {
    // Only what changes the board is a step: a move that comes to nothing is not tried
    // again here, and the stock and then the board's button are the player's next resorts.
    stepScore_ = b.Score();
    const TSteer::TStep step = steer_.Step();
    done = step.Changed();
    if (!done) LastStep = {};
    if (done && step.Redeal) countRedeal(stepScore_);
    // A position seen before is one the demonstration has been round from already: the
    // same resorts would take it round again. A long run of steps that changes nothing
    // but the places of face-up cards is a walk through new positions that gets nowhere.
    if (done && s.GameDealt) {
      const bool cameBack = !steer_.StandOn();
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
    if (IsFoundation(*d)) ground[3] += d->DuzizCount();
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
