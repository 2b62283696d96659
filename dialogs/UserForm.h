#pragma once

// "Edit player list": adds, renames and deletes players and makes a desktop shortcut
// that starts the program with a player chosen. The list is the player list while the
// dialog is open (sorted by name, letter case ignored); renaming and deleting reach the
// game log, the custom-game statistics and the player's shortcut at once, and the
// statistics files are written later by the main window.

#include <functional>
#include <vector>

#include <QDialog>
#include <QString>

#include "session/records/LogProc.h"
#include "session/records/PlayerStats.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace orv {

class TCustomGamesList;

// "Add a player" / "Edit player": one trimmed name of at most 20 bytes of the records'
// 8-bit text.
class TEditPlayer_Form : public QDialog {
  Q_OBJECT
 public:
  TEditPlayer_Form(const QString& Caption, const QString& Prompt, QWidget* Parent = nullptr);
  static constexpr int MaxNameBytes = 20;
  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* Button1 = nullptr;  // "OK"
  QPushButton* Button2 = nullptr;  // "Cancel"
  QString Name() const;
 public slots:
  // OK with an empty name counts as Cancel.
  void done(int Result) override;
};

// "Player Shortcut": the shortcut's name with a preview of the icon and its caption.
class TNamedShortcutDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TNamedShortcutDlg(QWidget* Parent = nullptr);
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Image1 = nullptr, *Label3 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* OKBtn = nullptr;  // "Create"
  QPushButton* CancelBtn = nullptr;
  void Edit1Change();
};

struct TUserFormContext {
  TPlayerList* Players = nullptr;       // required; edited in place
  TCustomGamesList* Custom = nullptr;   // custom-game statistics follow the players
  std::optional<LogFiles> Log;          // the game log follows too
  QString ProgramPath;                  // the target of player shortcuts
  QString IconPath;                     // their icon (may be empty)
  double Today = 0;
};

class TUser_Form : public QDialog {
  Q_OBJECT
 public:
  // The list shows the players with Selected chosen (the caller's chosen player).
  TUser_Form(TUserFormContext Context, int Selected, QWidget* Parent = nullptr);

  void Add_BtnClick();
  void Edit_BtnClick();
  void Delete_BtnClick();
  void Button1Click();
  // Puts the list back into the player list: sorted order, Active_Player the selected
  // index (0 with none).
  void FormClose();
  // The player's desktop shortcut (target and arguments both exactly as made here), or empty.
  QString FindPlayerShortcut(const QString& Player) const;
  // "-u" + quote + name + quote.
  static QString ShortcutArguments(const QString& Player);

  // The name forms, the shortcut form and the boxes run here (tests answer them).
  std::function<int(QDialog& Dialog)> Exec;
  std::function<void(const QString& Text)> Inform;              // caption "Information"
  std::function<bool(const QString& Text)> AskDelete;           // caption "Delete player", No default

  QListWidget* ListBox1 = nullptr;
  QPushButton *Add_Btn = nullptr, *Edit_Btn = nullptr, *Delete_Btn = nullptr, *Button1 = nullptr, *Button2 = nullptr;

  int SelectedIndex() const;
  QStringList Names() const;

 protected:
  void closeEvent(QCloseEvent* Event) override;

 public slots:
  void done(int Result) override;

 private:
  void fill(int Selected);
  int indexOfNoCase(const QString& Name) const;
  void select(const QString& Name);

  TUserFormContext Ctx;
  std::vector<PlayerStats> blocks_;  // the list's items, sorted
  bool closed_ = false;
};

}  // namespace orv
