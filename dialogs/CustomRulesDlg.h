#pragma once

// "Customize Rules": makes a custom game from the game being played. The user names it
// and changes the rules its base variation lets change; OK adds it to the custom games
// with cleared statistics for every player and lists it in the game selection dialog.

#include <functional>

#include <QDialog>
#include <QStringList>

#include "session/records/CustomProc.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

class TGameDlg;
struct TGameGroups;

struct TCustomRulesContext {
  int GameNumber = 0;                   // the game being played, built-in or custom
  TCustomGamesList* Custom = nullptr;   // required
  const GameInfoTable* Info = nullptr;  // required: the base game's categories
  const TGameGroups* Groups = nullptr;  // the favourites group is entry 0
  const TGameWindowOptions* WindowOptions = nullptr;
  QStringList Players;                  // every player gets the new game's statistics
  double Today = 0;
  TGameDlg* GameDlg = nullptr;          // lists the new game; none in tests
  // "Direzuvev with this name already exists"; defaults to a message box.
  std::function<void(const QString& Text)> ShowError;
};

class TCustomRulesForm : public QDialog {
  Q_OBJECT
 public:
  explicit TCustomRulesForm(TCustomRulesContext Context, QWidget* Parent = nullptr);

  // The record OK added; read after a result of 1.
  CustomGameRecord NewGame;
  int BaseGame() const { return Base; }

  // Selects the direction and method entries of a building-rule code; other codes
  // select nothing.
  static void SetRuleCombos(QComboBox* Direction, QComboBox* Method, int Code);

  // Adds the game; false (the dialog stays open) for an empty or existing name.
  bool BtnOKClick();

  QLineEdit* edSolName = nullptr;
  QComboBox *cbDeal = nullptr, *cbMD = nullptr;
  QComboBox *cbTabDirection = nullptr, *cbTabMethod = nullptr, *cbTabGrp = nullptr, *cbTabEmpty = nullptr;
  QComboBox *cbFDirection = nullptr, *cbFMethod = nullptr;
  QPushButton *BtnOK = nullptr, *btnCancel = nullptr;

  // The values the entries stand for, in list order.
  static const int DealValues[10];
  static const int DealCountValues[2];
  static const int DirectionValues[3];
  static const int GroupValues[7];
  static const int EmptyValues[3];

 public slots:
  // OK closes only when the game could be added.
  void done(int Result) override;

 private:
  void FormCreate();

  TCustomRulesContext Ctx;
  int Base = 0;
};

}  // namespace orv
