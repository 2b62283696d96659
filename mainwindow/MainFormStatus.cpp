// The caption, the status bar and the board background of the main window.

#include "mainwindow/MainForm.h"

#include "cardtable/BoardScrollBox.h"
#include "cardtable/BoardView.h"
#include "cardtable/CardSetLoader.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "mainwindow/StatusBar.h"

namespace orv {

void TMain_F::UpdateCaption(int Number) {
  // The deal on the board: a command may have chosen the next one already (Select
  // Shuffle deals it later), and New Game may still refuse to leave this one.
  setWindowTitle(GameCaption(GameNameOf(Number), GameDealt != 0, BoardDealNumber, DemoMode));
}

void TMain_F::UpdateStatusBar() {
  if (!StatusBar1) return;
  const TBoard& b = Board();
  StatusBarInput in;
  if (Players.PlayerCount() > 0) in.PlayerName = ActivePlayerName();
  in.Rotation_Number = b.Rotation_Number;
  in.Rotation_Counter = b.Rotation_Counter();
  in.Score = b.Score();
  in.YouAreStuck = YouAreStuck;
  in.Paused = Paused;
  in.TipsInStatus = b.TipsInStatus;
  in.StatusTip = b.StatusTip();
  in.Timer = S.Timer;
  StatusBar1->UpdateStatusBar(in);
}

void TMain_F::ScoreChange() { UpdateStatusBar(); }

void TMain_F::TipStringChange() {
  if (Board().TipsInStatus) UpdateStatusBar();
}

void TMain_F::ApplyBackground() {
  TBoard& b = Board();
  Background.setBoardColour(BoardColourFromSetting(S.BoardColor));
  Background.setGradient(S.GradientOn, S.GradientDirection);
  b.Pattern_Type = Background.load(S.Pattern_Type, S.Pattern_Name, S.Pattern_File);
  Background.setVisibleOrigin(VisibleBoardOrigin(b));
  ScrollBox1->view().setBackgroundPainter(&Background.painter());
  FullRepaintPending = true;
}

void TMain_F::FollowLargestBoardView() {
  if (Background.setLargestView(LargestBoardView())) ApplyBackground();
}

void TMain_F::PickRandomCardSet() { SelectRandomCardSet(*this); }

void TMain_F::PickRandomBackground() {
  const QString name = Background.PickRandomBackground();
  if (!name.isEmpty()) S.Pattern_Name = name;
  Board().Pattern_Type = Background.patternType();
  ScrollBox1->view().setBackgroundPainter(&Background.painter());
}

}  // namespace orv
