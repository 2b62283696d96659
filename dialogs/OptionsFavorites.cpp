// The "Favorites" page of the options: games move between "All games:" and "Favorite
// games:"; OK makes the favourites the members of the first game group.
#include "dialogs/DragListBox.h"
#include "dialogs/OptionsDlg.h"
#include "session/GameInfo.h"
#include "session/GameTables.h"
#include "session/records/CustomProc.h"
#include "session/records/Groups.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

// Builds the page with both lists empty and the arrow buttons disabled; FillFavorites fills the
// lists and SetButtons then decides the buttons. Double clicks and drops from one list onto the
// other end in the same two handlers as the single arrows, so they all go through MoveSelected.
TEnhTabSheet* TOptions::makeFavorites() {
  auto* page = new TEnhTabSheet;
  SrcLabel = new QLabel(QStringLiteral("All games:"), page);
  DstLabel = new QLabel(QStringLiteral("Favorite games:"), page);
  SrcList = new TDragListBox(page);
  DstList = new TDragListBox(page);
  for (TDragListBox* l : {SrcList, DstList}) {
    l->setSortingEnabled(true);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
  }
  IncludeBtn = new QPushButton(QStringLiteral("->"), page);
  IncAllBtn = new QPushButton(QStringLiteral("->>"), page);
  ExcludeBtn = new QPushButton(QStringLiteral("<-"), page);
  ExAllBtn = new QPushButton(QStringLiteral("<<-"), page);
  auto* grid = new QGridLayout(page);
  grid->addWidget(SrcLabel, 0, 0);
  grid->addWidget(DstLabel, 0, 2);
  grid->addWidget(SrcList, 1, 0);
  auto* arrows = new QVBoxLayout;
  arrows->addStretch();
  for (QPushButton* b : {IncludeBtn, IncAllBtn, ExcludeBtn, ExAllBtn}) arrows->addWidget(b);
  arrows->addStretch();
  grid->addLayout(arrows, 1, 1);
  grid->addWidget(DstList, 1, 2);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);

  connect(IncludeBtn, &QPushButton::clicked, this, &TOptions::IncludeBtnClick);
  connect(IncAllBtn, &QPushButton::clicked, this, &TOptions::IncAllBtnClick);
  connect(ExcludeBtn, &QPushButton::clicked, this, &TOptions::ExcludeBtnClick);
  connect(ExAllBtn, &QPushButton::clicked, this, &TOptions::ExAllBtnClick);
  connect(SrcList, &QListWidget::itemDoubleClicked, this, [this] { IncludeBtnClick(); });
  connect(DstList, &QListWidget::itemDoubleClicked, this, [this] { ExcludeBtnClick(); });
  // A list dropped onto the other one moves its selected items; onto itself nothing.
  SrcList->OnDrop = [this](QListWidget* source, int) {
    if (source == DstList) ExcludeBtnClick();
  };
  DstList->OnDrop = [this](QListWidget* source, int) {
    if (source == SrcList) IncludeBtnClick();
  };
  for (QPushButton* b : {IncludeBtn, IncAllBtn, ExcludeBtn, ExAllBtn}) b->setEnabled(false);
  return page;
}

// Puts each game into one of the two lists by its membership in the first group, whose category
// code is CodeOf(0). With a code of 0 no game counts as a member and they all go to the left list.
// It only appends, so both lists must be empty on entry.
void TOptions::FillFavorites() {
  Ctx.Values.FavoritesLoaded = true;
  if (!Ctx.Info || !Ctx.Groups) return SetButtons();
  const char code = Ctx.Groups->CodeOf(0);
  // Sorting is off during the fill to spare a sorted insertion per item. Turning it on again does
  // not reorder what is already there, hence the sortItems calls.
  SrcList->setSortingEnabled(false);
  DstList->setSortingEnabled(false);
  auto add = [&](int Game, bool Favorite) {
    auto* item = new QListWidgetItem(GameName(Game, Ctx.Custom));
    // The game number stays with the item through sorting and moving, so a row can be traced back
    // to its game without its text.
    item->setData(Qt::UserRole, Game);
    (Favorite ? DstList : SrcList)->addItem(item);
  };
  for (int g = 0; g < GameCount; ++g) add(g, code != 0 && Ctx.Info->InCategory(g, code));
  // A custom game's membership is its own record's, not its base game's.
  if (Ctx.Custom)
    for (int i = 0; i < Ctx.Custom->GameCount(); ++i) {
      const CustomGameRecord* rec = Ctx.Custom->GetGamePtr(i);
      add(FirstCustomGameNumber + i, rec && code != 0 && rec->Categories.contains(code));
    }
  SrcList->setSortingEnabled(true);
  DstList->setSortingEnabled(true);
  SrcList->sortItems();
  DstList->sortItems();
  SetButtons();
}

// The buttons follow the lists' counts, not the selection, so every change of the lists must end
// here.
void TOptions::SetButtons() {
  IncludeBtn->setEnabled(SrcList->count() > 0);
  IncAllBtn->setEnabled(SrcList->count() > 0);
  ExcludeBtn->setEnabled(DstList->count() > 0);
  ExAllBtn->setEnabled(DstList->count() > 0);
}

// Moves the selected items and leaves a new selection, so that repeated clicks work down the list.
// With rows 1 and 3 of five selected, first is 1, three rows remain and row 1, formerly row 2, is
// selected. With rows 3 and 4 selected, min(3, 2) gives the new last row. With nothing selected
// nothing moves and row 0 becomes selected.
void TOptions::MoveSelected(QListWidget* From, QListWidget* To) {
  // The first selected row is where the selection goes afterwards.
  int first = -1;
  for (int i = 0; i < From->count() && first < 0; ++i)
    if (From->item(i)->isSelected()) first = i;
  // Runs from the end because takeItem renumbers the rows after the one taken. It also gives up
  // ownership of the item, which addItem passes to the other list.
  for (int i = From->count() - 1; i >= 0; --i)
    if (From->item(i)->isSelected()) To->addItem(From->takeItem(i));
  From->setFocus();
  From->clearSelection();
  if (From->count() > 0) {
    const int at = first < 0 ? 0 : std::min(first, From->count() - 1);
    From->setCurrentRow(at);
    From->item(at)->setSelected(true);
  }
  for (int i = 0; i < To->count(); ++i) To->item(i)->setSelected(false);
  SetButtons();
}

void TOptions::IncludeBtnClick() { MoveSelected(SrcList, DstList); }
void TOptions::ExcludeBtnClick() { MoveSelected(DstList, SrcList); }

void TOptions::IncAllBtnClick() {
  while (SrcList->count() > 0) DstList->addItem(SrcList->takeItem(0));
  SetButtons();
}

void TOptions::ExAllBtnClick() {
  while (DstList->count() > 0) SrcList->addItem(DstList->takeItem(0));
  SetButtons();
}

}  // namespace orv
