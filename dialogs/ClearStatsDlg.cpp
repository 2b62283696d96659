/*
 * Clears one player's statistics in memory and, on request, deletes the matching log records. The
 * constructor fills the player and game lists from the context and installs AskClear and Inform,
 * which a caller may replace to answer without a message box. OK and Cancel both go through
 * done(), and for OK that runs Ok_BtnClick, whose false keeps the dialog open. The work is done on
 * the caller's own player and custom game lists through the pointers in Ctx, so these must outlive
 * the dialog.
 */
#include "dialogs/ClearStatsDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "dialogs/DialogCommon.h"
#include "session/GameTables.h"
#include "session/records/CustomProc.h"
#include "session/records/PlayerStats.h"

namespace orv {

// Each counter is reset by name, so a counter added to the record later keeps its value unless it
// is added here too.
void ClearGameStats(GameStatRecord& Rec) {
  Rec.Lost = Rec.Won = 0;
  Rec.Score = 0;
  Rec.BestTime = 0;
  Rec.TodayLost = Rec.TodayWon = 0;
  Rec.TodayScore = 0;
  Rec.TodayBestTime = 0;
  Rec.SessionLost = Rec.SessionWon = 0;
  Rec.SessionScore = 0;
  Rec.SessionBestTime = 0;
}

// Players must be set: its names and active player are read here, and its records are changed on
// OK. Custom and Log may be left out, and are tested before use.
TCStatF::TCStatF(TClearStatsContext Context, QWidget* Parent) : QDialog(Parent, Qt::Tool), Ctx(std::move(Context)) {
  Q_ASSERT(Ctx.Players);
  setWindowTitle(QStringLiteral("Clear statistics"));
  Player_CB = new QComboBox(this);
  GamesLB = new QListWidget(this);
  GamesLB->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Sorted items move to their alphabetical place as they are added, so a row says nothing about
  // the game. Each item therefore carries its game number under Qt::UserRole.
  GamesLB->setSortingEnabled(true);
  ClearMethod_RG = new TEnhRadioGroup(this);
  ClearMethod_RG->SetCaption(QStringLiteral("Clear statistics"));
  ClearMethod_RG->Items().Add(QStringLiteral("for selected games"));
  ClearMethod_RG->Items().Add(QStringLiteral("for all games"));
  ClearMethod_RG->SetItemIndex(0);
  ClearMethod_RG->setMinimumSize(150, 62);
  cbClearLog = new QCheckBox(QStringLiteral("Clear log records"), this);
  Ok_Btn = new QPushButton(QStringLiteral("&OK"), this);
  Ok_Btn->setDefault(true);
  Cancel_Btn = new QPushButton(QStringLiteral("&Cancel"), this);

  auto* label1 = new QLabel(QStringLiteral("Player"), this);
  label1->setBuddy(Player_CB);
  auto* label2 = new QLabel(QStringLiteral("List of games"), this);
  label2->setBuddy(GamesLB);
  auto* right = new QVBoxLayout;
  right->addWidget(label1);
  right->addWidget(Player_CB);
  right->addWidget(ClearMethod_RG);
  right->addWidget(cbClearLog);
  right->addStretch();
  right->addWidget(Ok_Btn);
  right->addWidget(Cancel_Btn);
  auto* left = new QVBoxLayout;
  left->addWidget(label2);
  left->addWidget(GamesLB, 1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(right);
  connect(Ok_Btn, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
  connect(Cancel_Btn, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });
  AskClear = [this](const QString& Text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Clear Statistics"), Text, QMessageBox::Yes | QMessageBox::No,
                    this);
    // With No as the default, a stray Enter clears nothing.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
  };
  Inform = [this](const QString& Text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Clear Statistics"), Text, QMessageBox::Ok, this);
    box.exec();
  };

  for (int g = 0; g < GameCount; ++g) {
    auto* item = new QListWidgetItem(GameName(g), GamesLB);
    item->setData(Qt::UserRole, g);
  }
  if (Ctx.Custom)
    for (int i = 0; i < Ctx.Custom->GameCount(); ++i) {
      // Custom games are numbered from FirstCustomGameNumber: the one at index 2 gets
      // FirstCustomGameNumber + 2.
      auto* item = new QListWidgetItem(Ctx.Custom->CustomGameName(i), GamesLB);
      item->setData(Qt::UserRole, FirstCustomGameNumber + i);
    }
  Player_CB->addItems(Ctx.Players->Names());
  Player_CB->setCurrentIndex(Ctx.Players->Active_Player);
  // The row has to be searched for by game number because of the sorting. The default GameNumber
  // of -1 matches no item, so nothing is preselected then.
  for (int i = 0; i < GamesLB->count(); ++i)
    if (GamesLB->item(i)->data(Qt::UserRole).toInt() == Ctx.GameNumber) {
      GamesLB->setCurrentRow(i);
      GamesLB->scrollToItem(GamesLB->item(i));
    }
  resize(520, 380);
}

// Only OK has to pass Ok_BtnClick; any other result closes the dialog at once.
void TCStatF::done(int Result) {
  if (Result == ModalResult::Ok && !Ok_BtnClick()) return;
  QDialog::done(Result);
}

// The combo box index is used directly as the index into Players, so the box must keep the order
// Names() gave. Nothing is touched before the question is answered with Yes.
bool TCStatF::Ok_BtnClick() {
  const int p = Player_CB->currentIndex();
  if (p < 0 || p >= Ctx.Players->PlayerCount()) return false;
  PlayerStats& player = Ctx.Players->Players[static_cast<size_t>(p)];
  const bool all = ClearMethod_RG->ItemIndex() == 1;
  const QString text = all ? QStringLiteral("Are you sure you want to clear all statistics for player '%1'?")
                           : QStringLiteral("Are you sure you want to clear statistics for selected game(s) for player '%1'?");
  if (!AskClear(text.arg(player.Name))) return false;
  const bool clearLog = cbClearLog->isChecked();
  // Failures are gathered here so that the player is told once, after the loop, and not once for
  // each game.
  bool logKept = false;
  for (int i = 0; i < GamesLB->count(); ++i) {
    const QListWidgetItem* item = GamesLB->item(i);
    // "For all games" ignores the selection. With "for selected games" and nothing selected every
    // row is skipped, and the dialog still closes as done.
    if (!all && !item->isSelected()) continue;
    const int game = item->data(Qt::UserRole).toInt();
    // Statistics of custom games are looked up by game and player name, while those of the
    // built-in games sit in the player's Records at the game number.
    if (IsCustomGameNumber(game)) {
      if (!Ctx.Custom) continue;
      if (CustomStatsRecord* rec = Ctx.Custom->FindOrAddStats(item->text(), player.Name, Ctx.Today))
        ClearGameStats(rec->Stats);
    } else if (game >= 0 && game < StatRecordsPerPlayer) {
      ClearGameStats(player.Records[static_cast<size_t>(game)]);
    }
    // The log is handled game by game only for a selection: three selected games make three calls.
    // For all games one call with -1 after the loop replaces them.
    if (clearLog && !all && Ctx.Log && !DeleteLogRecords(*Ctx.Log, player.Name, game)) logKept = true;
  }
  if (clearLog && all && Ctx.Log && !DeleteLogRecords(*Ctx.Log, player.Name, -1)) logKept = true;
  // logKept is set only where Ctx.Log was found to hold a value, so the dereference needs no
  // further test.
  if (logKept) Inform(LogRecordsKeptText(*Ctx.Log, player.Name));
  return true;
}

// The message label starts empty: the text is set through Label1, and the answer to the check box
// is read from CheckBox1.
TStatWarnD::TStatWarnD(QWidget* Parent) : QDialog(Parent) {
  setWindowTitle(ProgramTitle());
  Image1 = new QLabel(this);
  Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  Label1 = new QLabel(this);
  Label1->setWordWrap(true);
  CheckBox1 = new QCheckBox(QStringLiteral("Don't show this message again"), this);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setDefault(true);
  auto* top = new QHBoxLayout;
  top->addWidget(Image1, 0, Qt::AlignTop);
  top->addWidget(Label1, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(CheckBox1);
  bottom->addStretch();
  bottom->addWidget(Button1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(bottom);
  connect(Button1, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
  setMinimumWidth(360);
}

// Escape and the window's close button arrive here, so exec() returns the same result as for the
// OK button.
void TStatWarnD::reject() { done(ModalResult::Ok); }

}  // namespace orv
