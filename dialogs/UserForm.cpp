/*
 * Keeps the player list editable through a sorted working copy, with two small forms that ask for
 * a player name and a shortcut name. The list box shows that copy row for row, so a selected row
 * number is also an index into it. Adding, renaming and deleting write the copy back to the
 * caller's player list and then reload and sort it again. Log records, custom statistics and
 * desktop links are matched by player name, so a rename or delete carries the old name to them.
 * Closing writes the list back once more, together with the index of the selected player.
 */
#include "dialogs/UserForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QCollator>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "dialogs/RecordTextField.h"
#include "dialogs/DialogCommon.h"
#include "platform/Resources.h"
#include "platform/ShellLinks.h"
#include "session/records/CustomProc.h"

namespace orv {

namespace {

const QString kProduct = QStringLiteral("ORV Derazaduv Uzozezuzod");

// The program's icon with a small link arrow in its corner, as the desktop will show it.
QPixmap ShortcutPreview() {
  QImage icon = ResourceModule::program().icon(QStringLiteral("MAINICON"));
  QPixmap pm(48, 48);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // With no icon to load, a green rounded square stands in, so the preview is not blank under the
  // arrow.
  if (!icon.isNull()) p.drawImage(QRect(0, 0, 48, 48), icon);
  else {
    p.setBrush(QColor(0, 110, 40));
    p.drawRoundedRect(QRectF(4, 4, 40, 40), 6, 6);
  }
  const QRectF box(0, 32, 16, 16);
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(Qt::white);
  // The half-unit inset puts the one-pixel outline on pixel centres: the box from (0, 32) to (16,
  // 16 + 32) is drawn from (0.5, 32.5) to (15.5, 47.5), wholly inside the pixmap.
  p.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
  p.setPen(QPen(QColor(0, 70, 180), 2));
  p.drawLine(QPointF(4, 44), QPointF(11, 37));
  p.drawLine(QPointF(7, 36.5), QPointF(11.5, 36.5));
  p.drawLine(QPointF(11.5, 36.5), QPointF(11.5, 41));
  return pm;
}

int DefaultExec(QDialog& Dialog) { return Dialog.exec(); }

}  // namespace

// --- the name form ---

TEditPlayer_Form::TEditPlayer_Form(const QString& Caption, const QString& Prompt, QWidget* Parent) : QDialog(Parent) {
  setWindowTitle(Caption);
  Label1 = new QLabel(Prompt, this);
  Edit1 = new QLineEdit(this);
  MakeRecordTextField(Edit1, MaxNameBytes);
  Label1->setBuddy(Edit1);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("Cancel"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Edit1);
  layout->addLayout(buttons);
  // Both buttons end through done(), so OK passes the empty-name check there.
  connect(Button1, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });
  setMinimumWidth(280);
}

// Blanks around the name are dropped: "  Ann " gives "Ann", and a text of blanks alone gives an
// empty name.
QString TEditPlayer_Form::Name() const { return Edit1->text().trimmed(); }

// The form closes either way; just the result changes. OK with "   " in the edit reports Cancel,
// so a caller that tests for Ok does not go on with an empty name.
void TEditPlayer_Form::done(int Result) {
  QDialog::done(Result == ModalResult::Ok && Name().isEmpty() ? ModalResult::Cancel : Result);
}

// --- the shortcut form ---

TNamedShortcutDlg::TNamedShortcutDlg(QWidget* Parent) : QDialog(Parent) {
  setWindowTitle(QStringLiteral("Player Shortcut"));
  Label1 = new QLabel(QStringLiteral("You can create desktop shortcut for selected player. Use this shortcut to have "
                                     "desired player name automatically selected at startup of the ") +
                          kProduct + QLatin1Char('.'),
                      this);
  Label1->setWordWrap(true);
  Label2 = new QLabel(QStringLiteral("Type a name for this shortcut:"), this);
  Edit1 = new QLineEdit(this);
  Label2->setBuddy(Edit1);
  Image1 = new QLabel(this);
  Image1->setPixmap(ShortcutPreview());
  Image1->setAlignment(Qt::AlignHCenter);
  Label3 = new QLabel(this);
  Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label3->setWordWrap(true);
  Label3->setFixedWidth(120);
  OKBtn = new QPushButton(QStringLiteral("Create"), this);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  auto* preview = new QVBoxLayout;
  preview->addWidget(Image1, 0, Qt::AlignHCenter);
  preview->addWidget(Label3, 0, Qt::AlignHCenter);
  preview->addStretch();
  auto* left = new QVBoxLayout;
  left->addWidget(Label1);
  left->addWidget(Label2);
  left->addWidget(Edit1);
  left->addStretch();
  auto* top = new QHBoxLayout;
  top->addLayout(left, 1);
  top->addLayout(preview);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);
  connect(OKBtn, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });
  // Text set by code also raises textChanged, so a name filled in by the caller updates the
  // caption and the Create button just as typing does.
  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  setMinimumWidth(420);
  // The empty edit has not signalled a change yet, so the first state of the button is set by
  // hand. It must come after Label3 and OKBtn are created, as both are used.
  Edit1Change();
}

void TNamedShortcutDlg::Edit1Change() {
  Label3->setText(Edit1->text());
  // The name becomes a file name: one that would leave the desktop folder, hide the
  // link or cannot be stored makes no shortcut.
  OKBtn->setEnabled(IsValidLinkName(Edit1->text()));
}

// --- the players dialog ---

TUser_Form::TUser_Form(TUserFormContext Context, int Selected, QWidget* Parent)
    : QDialog(Parent), Ctx(std::move(Context)) {
  // Players is used without a further check from fill() onwards, so the caller must pass a list
  // that outlives the dialog.
  Q_ASSERT(Ctx.Players);
  setWindowTitle(QStringLiteral("Edit player list"));
  ListBox1 = new QListWidget(this);
  Add_Btn = new QPushButton(QStringLiteral("Add..."), this);
  Edit_Btn = new QPushButton(QStringLiteral("Edit..."), this);
  Delete_Btn = new QPushButton(QStringLiteral("Delete"), this);
  Button1 = new QPushButton(QStringLiteral("&Shortcut..."), this);
  Button2 = new QPushButton(QStringLiteral("Close"), this);
  Button2->setDefault(true);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {Add_Btn, Edit_Btn, Delete_Btn, Button1}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(Button2);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(ListBox1, 1);
  layout->addLayout(buttons);
  connect(Add_Btn, &QPushButton::clicked, this, [this] { Add_BtnClick(); });
  connect(Edit_Btn, &QPushButton::clicked, this, [this] { Edit_BtnClick(); });
  connect(Delete_Btn, &QPushButton::clicked, this, [this] { Delete_BtnClick(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { Edit_BtnClick(); });
  // Del on the list does what "Delete" does.
  auto* deleteKey = new QAction(ListBox1);
  deleteKey->setShortcut(QKeySequence(Qt::Key_Delete));
  // The key works just while the list itself has the focus.
  deleteKey->setShortcutContext(Qt::WidgetShortcut);
  ListBox1->addAction(deleteKey);
  connect(deleteKey, &QAction::triggered, this, [this] { Delete_BtnClick(); });
  // Exec, Inform and AskDelete are plain members with these defaults; a caller may replace them
  // after construction. The handlers go through them for each form and message they show.
  Exec = DefaultExec;
  Inform = [this](const QString& Text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), Text, QMessageBox::Ok, this);
    box.exec();
  };
  AskDelete = [this](const QString& Text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Delete player"), Text, QMessageBox::Yes | QMessageBox::No,
                    this);
    // Enter alone therefore answers No and the player stays.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
  };
  resize(360, 260);
  fill(Selected);
}

// Selected is an index into the caller's list, in its present order, not a row of the list box.
// Sorting can move the player, so the name is remembered first and looked up afterwards. With
// players "Zoe", "adam" and Selected 0, the name is "Zoe", the sorted rows are "adam", "Zoe", and
// row 1 is chosen. An index out of range, such as -1, chooses nobody.
void TUser_Form::fill(int Selected) {
  QString chosen;
  if (Selected >= 0 && Selected < Ctx.Players->PlayerCount())
    chosen = Ctx.Players->Players[static_cast<size_t>(Selected)].Name;
  // Just the copy is sorted; the caller's list keeps its order until the copy is written back.
  blocks_ = Ctx.Players->Players;
  QCollator collator{QLocale()};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  // Names the collator holds equal keep the order they came in.
  std::stable_sort(blocks_.begin(), blocks_.end(),
                   [&](const PlayerStats& a, const PlayerStats& b) { return collator.compare(a.Name, b.Name) < 0; });
  ListBox1->clear();
  // Items are added in the order of blocks_, which is what lets a row serve as an index into it.
  for (const PlayerStats& p : blocks_) ListBox1->addItem(p.Name);
  if (!chosen.isEmpty()) select(chosen);
}

// Finds a name in the working copy whatever its letter case, so "anna" finds "Anna"; -1 when there
// is none. It guards against two players whose names differ in case alone.
int TUser_Form::indexOfNoCase(const QString& Name) const {
  for (size_t i = 0; i < blocks_.size(); ++i)
    if (blocks_[i].Name.compare(Name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

// Unlike indexOfNoCase(), this needs the exact letter case. A name that is not in the list leaves
// the selection as it was.
void TUser_Form::select(const QString& Name) {
  for (size_t i = 0; i < blocks_.size(); ++i)
    if (blocks_[i].Name == Name) ListBox1->setCurrentRow(static_cast<int>(i));
}

// A current item can remain while nothing is highlighted, so both are checked. The result is an
// index into blocks_, or -1, on which the button handlers do nothing.
int TUser_Form::SelectedIndex() const {
  const QListWidgetItem* item = ListBox1->currentItem();
  return item && item->isSelected() ? ListBox1->row(item) : -1;
}

QStringList TUser_Form::Names() const {
  QStringList out;
  for (const PlayerStats& p : blocks_) out << p.Name;
  return out;
}

// For Ann this gives -u"Ann". FindPlayerShortcut() compares the whole string, so with another
// format here, links already on the desktop would no longer be found.
QString TUser_Form::ShortcutArguments(const QString& Player) {
  return QStringLiteral("-u\"") + Player + QLatin1Char('"');
}

void TUser_Form::Add_BtnClick() {
  TEditPlayer_Form form(QStringLiteral("Add a player"), QStringLiteral("Enter player name"), this);
  if (Exec(form) != ModalResult::Ok) return;
  const QString name = form.Name();
  // done() has turned an empty name into Cancel already, but a replaced Exec can return Ok without
  // passing through it.
  if (name.isEmpty()) return;
  if (indexOfNoCase(name) >= 0) {
    Inform(QStringLiteral("Player with this name already exists"));
    return;
  }
  // The sorted copy goes back first and the new player is put at its end, so the last index is the
  // new one. fill() then sorts it into place and selects it: added to three players, it has index
  // 3 here, whatever row it ends up on.
  Ctx.Players->Players = blocks_;
  Ctx.Players->Players.push_back(NewPlayerStats(name, Ctx.Today));
  if (Ctx.Custom) Ctx.Custom->AddStatsForAllGames(name, Ctx.Today);
  fill(Ctx.Players->PlayerCount() - 1);
}

void TUser_Form::Edit_BtnClick() {
  const int i = SelectedIndex();
  if (i < 0) return;
  // A copy, not a reference: the entry is overwritten below while the old name is still needed for
  // the log, the statistics and the shortcut.
  const QString old = blocks_[static_cast<size_t>(i)].Name;
  TEditPlayer_Form form(QStringLiteral("Edit player"), QStringLiteral("Edit player name"), this);
  form.Edit1->setText(old);
  if (Exec(form) != ModalResult::Ok) return;
  const QString name = form.Name();
  // An unchanged name ends here, before the search below would find the player's own entry and
  // report it as a duplicate.
  if (name.isEmpty() || name == old) return;
  if (indexOfNoCase(name) >= 0) {
    Inform(QStringLiteral("Player with this name already exists"));
    return;
  }
  blocks_[static_cast<size_t>(i)].Name = name;
  if (Ctx.Log) RenameLogPlayer(*Ctx.Log, old, name);
  if (Ctx.Custom) Ctx.Custom->RenamePlayer(old, name);
  // The link's arguments hold the old name, so it would start the program with a player who no
  // longer exists. It is removed and no new one is made.
  const QString link = FindPlayerShortcut(old);
  if (!link.isEmpty()) QFile::remove(link);
  // This must come before fill(), which reloads blocks_ from the caller's list and would otherwise
  // bring the old name back.
  Ctx.Players->Players = blocks_;
  fill(0);
  // The new name may sort to another row, so the player is found again by name; fill(0) has chosen
  // whoever was first before sorting.
  select(name);
}

void TUser_Form::Delete_BtnClick() {
  const int i = SelectedIndex();
  if (i < 0) return;
  // At least one player must remain, so that index 0, used by FormClose() when nothing is
  // selected, is a valid one.
  if (blocks_.size() <= 1) {
    Inform(QStringLiteral("You cannot delete the last player"));
    return;
  }
  // Copied because the entry is erased below, after the name has been used for the other records.
  const QString name = blocks_[static_cast<size_t>(i)].Name;
  if (!AskDelete(QStringLiteral("Are you sure you want to delete player '%1' ?").arg(name))) return;
  // A failure here brings up a message but does not stop the deletion; the player still leaves the
  // list.
  if (Ctx.Log && !DeleteLogRecords(*Ctx.Log, name, -1)) Inform(LogRecordsKeptText(*Ctx.Log, name));
  if (Ctx.Custom) Ctx.Custom->DeletePlayerStats(name);
  const QString link = FindPlayerShortcut(name);
  if (!link.isEmpty()) QFile::remove(link);
  blocks_.erase(blocks_.begin() + i);
  Ctx.Players->Players = blocks_;
  fill(-1);
  // No neighbour takes over the selection, so a second press of Delete does nothing until a row is
  // chosen. Closing in this state makes player 0 active.
  ListBox1->setCurrentRow(-1);
  ListBox1->clearSelection();
}

void TUser_Form::Button1Click() {
  const int i = SelectedIndex();
  if (i < 0) return;
  const QString player = blocks_[static_cast<size_t>(i)].Name;
  TNamedShortcutDlg dlg(this);
  dlg.Edit1->setText(player + QStringLiteral("'s ") + kProduct);
  // The name is checked again because a replaced Exec can return Ok although the Create button is
  // disabled.
  if (Exec(dlg) != ModalResult::Ok || !IsValidLinkName(dlg.Edit1->text())) return;
  // The launcher's icon is a file of its own; made once from the program's icon.
  if (!Ctx.IconPath.isEmpty() && !QFileInfo::exists(Ctx.IconPath))
    ResourceModule::program().icon(QStringLiteral("MAINICON")).save(Ctx.IconPath, "PNG");
  // The player is carried by the arguments, not by the link's name, so the user may name the link
  // freely and it can still be found for a rename or delete.
  CreateSpecialFolderLinkWithArgs(Ctx.ProgramPath, dlg.Edit1->text(), ShortcutArguments(player),
                                  SpecialFolder::Desktop, Ctx.IconPath);
}

// Reads the links on the desktop one by one and returns the first whose target and arguments both
// match. The link's file name plays no part, and a link that cannot be read is passed over.
QString TUser_Form::FindPlayerShortcut(const QString& Player) const {
  const QString args = ShortcutArguments(Player);
  for (const QString& file : LinkFilesIn(GetSpecialFolderPath(SpecialFolder::Desktop))) {
    TShellLink link;
    if (ReadShellLink(file, link) && link.Path == Ctx.ProgramPath && link.Arguments == args) return file;
  }
  return {};
}

// Runs its body once. Closing the window can reach it twice, from closeEvent() and again through
// done(), and the flag makes the later call do nothing. The list is stored in sorted order, so the
// row is the right index for Active_Player: row 2 gives 2.
void TUser_Form::FormClose() {
  if (closed_) return;
  closed_ = true;
  const int selected = SelectedIndex();
  Ctx.Players->Players = blocks_;
  Ctx.Players->Active_Player = selected < 0 ? 0 : selected;
}

void TUser_Form::done(int Result) {
  // The caller's list is brought up to date before the dialog ends, so it is complete when the
  // modal call returns.
  FormClose();
  QDialog::done(Result);
}

void TUser_Form::closeEvent(QCloseEvent* Event) {
  FormClose();
  QDialog::closeEvent(Event);
}

}  // namespace orv
