#pragma once

// "Congratulations!!!": the box shown after a won game, while the win animation runs.
// It shows the time of the game, the best times, the player's wins and losses for the
// game and the best ratio of all players, names the records this game set, lets the
// player attach a comment to the game's log record (Alt+M) and hands back what to do
// next: 6 a new game, 4 replay a chosen deal, 2 nothing more.
//
// The texts come from the figures the main window gathers around its accounting
// (TWinFacts); the box computes nothing about statistics itself.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QDialog>
#include <QString>
#include <QStringList>

#include "session/WinLabels.h"
#include "session/records/LogProc.h"

class QFrame;
class QLabel;
class QPushButton;

#include "dialogs/ThemedMembers.h"

namespace orv {

struct TWinDlgOptions {
  int StatisticsOn = 1;  // the four statistics rows show only when 1
  // The log whose last record is this game's (written just before the box opens);
  // without it Alt+M does nothing.
  std::optional<LogFiles> Log;
  int GameNumber = -1;
  std::uint32_t DealNumber = 0;
  bool OldTBStyle = false;  // the glyph look of the buttons
};

class TWinDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TWinDlg(TWinDlgOptions Options, QWidget* Parent = nullptr);

  void SetGameName(const QString& Name) { setWindowTitle(Name); }
  void SetLabels(const TWinLabels& Labels);

  // Alt+M: the comment of this game's log record. Nothing happens unless the log's
  // last record is this game's win; Cancel leaves the comment as it was.
  void EditComment();

  // The comment box: the current comment in, the new one out, nothing on Cancel.
  std::function<std::optional<QString>(const QString& Current)> AskComment;
  // "Select Direzuvev...": the main window's command; the box then closes with 2.
  // Without it the button is disabled.
  void SetSelectGameCommand(std::function<void()> Command);
  // "&Statistics...": the statistics dialog, returning its result; 4 or 6 close this
  // box with the same result. "&Hi-Scores...": the hi-scores dialog. Disabled until set.
  void SetStatisticsCommand(std::function<int()> Command);
  void SetHiScoresCommand(std::function<void()> Command);
  // "More information..." (statistics switched off): the help page about it. The
  // program's help viewer unless set otherwise.
  std::function<bool(int Context)> ShowHelp;
  void StatDisabledButtonClick();

  QLabel* Label1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* TimeLabel1 = nullptr;
  QLabel* TimeLabel2 = nullptr;
  QLabel* StaticText1 = nullptr;
  QLabel* TimeLabel4 = nullptr;
  QLabel* StaticText2 = nullptr;
  QLabel* TimeLabel6 = nullptr;
  QLabel* StaticText3 = nullptr;
  QLabel* WonLabel = nullptr;
  QLabel* StaticText5 = nullptr;
  QLabel* LostLabel = nullptr;
  QLabel* StaticText7 = nullptr;
  QLabel* TotalLabel = nullptr;
  QLabel* StaticText4 = nullptr;
  QLabel* BestWLLabel = nullptr;
  QLabel* lbBest1 = nullptr;
  QLabel* lbBest2 = nullptr;
  QLabel* lbBest3 = nullptr;
  QLabel* StatDisabledLabel = nullptr;
  QPushButton* StatDisabledButton = nullptr;  // "More information..."
  QPushButton* NewGameBtn = nullptr;          // 6
  QPushButton* CancelBtn = nullptr;           // 2
  TEnhPopupButton* StatBtn = nullptr;             // "&Statistics..."
  QPushButton* BitBtn1 = nullptr;             // "&Hi-Scores..."
  QPushButton* BitBtn2 = nullptr;             // "Select Direzuvev...", 2
  QFrame* Bevel6 = nullptr;                   // frames the statistics-disabled notice

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void reject() override;  // Esc and the close box answer like "&Cancel"

 private:
  TWinDlgOptions Opts;
  std::function<void()> SelectGame;
  std::function<int()> Statistics;
  std::function<void()> HiScores;
  QList<QWidget*> StatisticsRows;
};

}  // namespace orv
