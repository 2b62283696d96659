#pragma once

// "Clear statistics": resets one player's statistics for chosen games or for all
// games, and can delete the matching log records. The caller writes the statistics
// files afterwards. And the small warning box with "Don't show this message again"
// that goes with the Show Next Move button.

#include <functional>
#include <optional>

#include <QDialog>

#include "session/records/LogProc.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

#include "dialogs/ThemedMembers.h"

namespace orv {

class TCustomGamesList;
struct TPlayerList;
struct GameStatRecord;

// Zeroes lost, won, score and best time of all three periods; the Today stamp stays.
void ClearGameStats(GameStatRecord& Rec);

struct TClearStatsContext {
  TPlayerList* Players = nullptr;      // required
  TCustomGamesList* Custom = nullptr;
  std::optional<LogFiles> Log;
  int GameNumber = -1;                 // preselected
  double Today = 0;
};

class TCStatF : public QDialog {
  Q_OBJECT
 public:
  explicit TCStatF(TClearStatsContext Context, QWidget* Parent = nullptr);

  // The question before anything is cleared; No keeps the dialog open.
  std::function<bool(const QString& Text)> AskClear;
  // A log whose records could not be removed is told of here.
  std::function<void(const QString& Text)> Inform;
  // OK: false (the dialog stays) when the answer was No.
  bool Ok_BtnClick();

  QComboBox* Player_CB = nullptr;
  QListWidget* GamesLB = nullptr;     // sorted names; data: the game number
  TEnhRadioGroup* ClearMethod_RG = nullptr;  // "Clear statistics": 0 "for selected games", 1 "for all games"
  QCheckBox* cbClearLog = nullptr;
  QPushButton *Ok_Btn = nullptr, *Cancel_Btn = nullptr;

 public slots:
  void done(int Result) override;

 private:
  TClearStatsContext Ctx;
};

class TStatWarnD : public QDialog {
  Q_OBJECT
 public:
  explicit TStatWarnD(QWidget* Parent = nullptr);
  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QPushButton* Button1 = nullptr;
 public slots:
  // Its one button is the cancel button too.
  void reject() override;
};

}  // namespace orv
