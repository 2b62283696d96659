#pragma once

// The rules sheet of a custom game: the game it is based on and, rule by rule, the
// custom game's setting beside the base game's, the changed ones in bold, with a button
// that opens the base game's own rules page.

#include <functional>

#include <QDialog>

class QLabel;
class QPushButton;

namespace orv {

class TCustomGamesList;

class TCustomHelp : public QDialog {
  Q_OBJECT
 public:
  TCustomHelp(const TCustomGamesList& Custom, bool OldTBStyle, QWidget* Parent = nullptr);

  int GameNumber = 1000;  // 1000 + n, set before showing
  // Fills the sheet (also run when it is shown).
  void FormShow();
  // "Original rules": the help page of the base game's rules.
  void BitBtn1Click();
  // How the sheet asks for a help page; the program's help viewer by default.
  std::function<bool(int Context)> ShowHelp;

  QLabel* Label2 = nullptr;  // the base game's name
  // Custom and base value of each row, in the order of the sheet: redeals, stock
  // deal, tableau direction, method, group, empty pile, foundation direction, method.
  static constexpr int RowCount = 8;
  QLabel* CustomValue[RowCount] = {};
  QLabel* BaseValue[RowCount] = {};
  QPushButton* Button1 = nullptr;  // "&OK"
  QPushButton* BitBtn1 = nullptr;  // "Original rules"

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  const TCustomGamesList& Custom;
  int baseGame_ = 0;
};

}  // namespace orv
