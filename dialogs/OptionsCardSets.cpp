// The options' "Card Sets" page: the installed sets, a preview of the chosen one at the
// chosen size, the size, automatic sizing and the random set; removing a set's file.
#include "dialogs/OptionsDlg.h"

#include "cardtable/CardSetLoader.h"
#include "dialogs/CardSetPreview.h"
#include "dialogs/DialogCommon.h"
#include "session/Settings.h"
#include "widgets/themed/EnhCheckItemGrp.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orv {

namespace {

constexpr int kSetNumberRole = Qt::UserRole;
constexpr int kColourBitsRole = Qt::UserRole + 1;

// No item reads as set 0, the built-in one, and in the next function as 8 bits, which a palette
// display accepts.
int setNumberOf(const QListWidgetItem* Item) { return Item ? Item->data(kSetNumberRole).toInt() : 0; }
int colourBitsOf(const QListWidgetItem* Item) { return Item ? Item->data(kColourBitsRole).toInt() : 8; }

// The built-in set is the item of set number 0, wherever the names sort it.
QListWidgetItem* defaultItem(QListWidget* List) {
  // Falls back to the first row if no item has number 0, and to null for an empty list, which
  // callers have to expect.
  for (int i = 0; i < List->count(); ++i)
    if (setNumberOf(List->item(i)) == 0) return List->item(i);
  return List->count() > 0 ? List->item(0) : nullptr;
}

// Lines joined by a semicolon and a line break.
QString joined(const QStringList& Lines) {
  // Empty lines leave no separator behind: "A", "" and "B" give "A;", a line break and "B".
  QString text;
  for (const QString& l : Lines) {
    if (l.isEmpty()) continue;
    if (!text.isEmpty()) text += QStringLiteral(";\n");
    text += l;
  }
  return text;
}

}  // namespace

// Builds the page and its connections without listing any sets; FillCardSets does that. The list
// sorts itself, so rows say nothing about set numbers and items are found by the number stored in
// them.
TEnhTabSheet* TOptions::makeCardSets() {
  auto* page = new TEnhTabSheet;
  lbSetList = new QListWidget(page);
  lbSetList->setSortingEnabled(true);
  lbSetList->setContextMenuPolicy(Qt::CustomContextMenu);
  lbSetList->setFixedWidth(180);
  mpCardSetList = new QMenu(lbSetList);
  miRemovecardset = mpCardSetList->addAction(QStringLiteral("Remove selected card set"));
  // Del on the list removes the selected set as the popup's command does.
  miRemovecardset->setShortcut(QKeySequence(Qt::Key_Delete));
  // A widget shortcut works while its widget has the focus, so the action must also be added to
  // the list itself; being in the menu is not enough.
  miRemovecardset->setShortcutContext(Qt::WidgetShortcut);
  lbSetList->addAction(miRemovecardset);
  Label1 = new QLabel(page);
  Label1->setWordWrap(true);
  Label1->setFrameShape(QFrame::StyledPanel);  // Bevel1
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1->setMinimumHeight(48);
  ScrollBox1 = new QScrollArea(page);
  PaintBox1 = new TCardSetPreview;
  ScrollBox1->setWidget(PaintBox1);
  ScrollBox1->setMinimumSize(540, 300);
  rgCardSize = new TEnhRadioGroup(page);
  rgCardSize->SetCaption(QStringLiteral("Card Size"));
  for (const char* item : {"Small size", "Normal size", "Large size"}) rgCardSize->Items().Add(QLatin1String(item));
  rgCardSize->SetColumns(3);  // the three sizes side by side
  rgCardSize->setMinimumSize(360, 44);
  cbAutoCardSizing = ThemedCheckBox(QStringLiteral("Automatic card sizing"), page);
  cbRandomCardSet = ThemedCheckBox(QStringLiteral("Select random card set"), page);

  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Select a card set"), page));
  left->addWidget(lbSetList, 1);
  left->addWidget(Label1);
  auto* right = new QVBoxLayout;
  right->addWidget(ScrollBox1, 1);
  right->addWidget(rgCardSize);
  auto* boxes = new QHBoxLayout;
  boxes->addWidget(cbAutoCardSizing);
  boxes->addWidget(cbRandomCardSet);
  boxes->addStretch();
  right->addLayout(boxes);
  auto* layout = new QHBoxLayout(page);
  layout->addLayout(left);
  layout->addLayout(right, 1);

  // The set is taken however it became the current one: a click, the arrow keys, Home,
  // End or the page keys.
  connect(lbSetList, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* Now) {
    // The flag is up while ShowCardSet runs, because that method may change the current item
    // itself and would otherwise be entered again from here.
    if (Now && !showingCardSet_) ShowCardSet(true);
  });
  rgCardSize->OnClick = [this](QObject*) { CardSizeClick(); };
  connect(cbAutoCardSizing, &QCheckBox::clicked, this, [this] { Ctx.Values.CardSetChanged = true; });
  connect(lbSetList, &QWidget::customContextMenuRequested, this, [this](QPoint At) {
    miRemovecardset->setEnabled(CanRemoveCardSet());
    mpCardSetList->popup(lbSetList->viewport()->mapToGlobal(At));
  });
  connect(miRemovecardset, &QAction::triggered, this, &TOptions::miRemovecardsetClick);
  return page;
}

// Lists the built-in set and the files found, selects the stored set and shows it once. Signals
// are blocked meanwhile, so selecting does not count as a click by the player.
void TOptions::FillCardSets() {
  cardSetsFilled_ = true;
  const bool palette = IsPaletteDisplay(Ctx.ScreenColorBits);
  const auto add = [&](const QString& Text, int Set, int Bits) {
    auto* item = new QListWidgetItem(Text);
    item->setData(kSetNumberRole, Set);
    item->setData(kColourBitsRole, Bits);
    // A palette display greys the sets it cannot show.
    if (palette) item->setForeground(Bits > 8 ? QColor(128, 128, 128) : QColor(Qt::black));
    lbSetList->addItem(item);
  };
  {
    const QSignalBlocker block(lbSetList);
    lbSetList->clear();
    add(QStringLiteral("<Default>"), 0, 8);
    for (const CardSetEntry& e : ListCardSetLibraries(Ctx.CardSetFolder)) {
      const auto lib = CardSetLibrary::Open(e.Path);
      // A file that cannot be opened is taken as 24 bits, so a palette display greys it.
      add(e.DisplayName, e.SetNumber, lib ? lib->ColourBits() : 24);
    }
    QListWidgetItem* chosen = nullptr;
    for (int i = 0; i < lbSetList->count() && !chosen; ++i)
      if (setNumberOf(lbSetList->item(i)) == Ctx.Values.CardSet) chosen = lbSetList->item(i);
    // If the stored set is no longer installed, the built-in one is selected.
    lbSetList->setCurrentItem(chosen ? chosen : defaultItem(lbSetList));
  }
  // The built-in set counts as one of the two needed, so a single installed file is enough.
  cbRandomCardSet->setEnabled(lbSetList->count() >= 2 && !palette);
  ShowCardSet(false);
}

int TOptions::SelectedSetNumber() const { return setNumberOf(lbSetList->currentItem()); }

bool TOptions::CanRemoveCardSet() const {
  const QListWidgetItem* item = lbSetList->currentItem();
  return item && setNumberOf(item) != 0;
}

// Settles which item is current, then opens its set, fits the size buttons to it and hands the
// pictures to the preview. The card backs page depends on the results as well: shownSet_ for the
// "Standard" backs and previewCard_ for the size of a new back.
void TOptions::ShowCardSet(bool UserClick) {
  // The fall-backs below change the current item themselves.
  const QScopedValueRollback<bool> showing(showingCardSet_, true);
  Ctx.Values.CardSetChanged = true;
  if (!lbSetList->currentItem()) lbSetList->setCurrentItem(defaultItem(lbSetList));
  if (!lbSetList->currentItem()) return;
  // A set with more than 8 bits gives way to the built-in one on a palette display. The message is
  // kept for a choice made in the list; filling the page or changing the size falls back silently.
  if (IsPaletteDisplay(Ctx.ScreenColorBits) && colourBitsOf(lbSetList->currentItem()) > 8) {
    if (UserClick) message(CardSetColourMessageText());
    lbSetList->setCurrentItem(defaultItem(lbSetList));
  }
  const int set = SelectedSetNumber();
  shownSet_.reset();
  // The preview only borrows the pictures that shownSet_ owns, so its pointer is cleared together
  // with them and set again once the new ones exist.
  PaintBox1->Pictures = nullptr;

  std::optional<CardSetLibrary> lib = CardSetLibrary::Open(FindCardSetFile(Ctx.CardSetFolder, set));
  Label1->clear();
  if (lib) {
    const QStringList lines = lib->InformationLines();  // 6718, 6722, 6719
    // A numbered set shows its information lines as long as the first is not empty. The built-in
    // set shows the first and third, and needs both. A line that is not there reads as empty.
    if (set > 0) {
      if (!lines.value(0).isEmpty()) Label1->setText(joined(lines));
    } else if (!lines.value(0).isEmpty() && !lines.value(2).isEmpty()) {
      Label1->setText(joined({lines.value(0), lines.value(2)}));
    }
  }

  // The sizes the set has; a chosen size it lacks moves to the largest it has.
  const bool has[3] = {lib && lib->HasSize(SmallCardSize), set == 0 || (lib && lib->HasSize(NormalCardSize)),
                       lib && lib->HasSize(LargeCardSize)};
  // The size constants serve both as index into has and as button number, so their order must
  // match the radio buttons.
  for (int s = SmallCardSize; s <= LargeCardSize; ++s) rgCardSize->Button(s)->setEnabled(has[s]);
  int size = rgCardSize->ItemIndex();
  if (size < 0 || !has[size]) {
    // Searches downwards: with Large chosen and a set that has Small and Normal, Normal is taken.
    // If the set has none, the loop changes nothing.
    for (int s = LargeCardSize; s >= SmallCardSize; --s)
      if (has[s]) {
        size = s;
        rgCardSize->SetItemIndex(s);
        break;
      }
  }
  if (size < 0) size = NormalCardSize;

  // The library is moved into the pictures object here, so whatever is needed from lib has to be
  // read before this line.
  shownSet_ = std::make_unique<TCardSetPictures>(std::move(lib), set, size);
  const QSize card = shownSet_->CardShapeSize();
  // An empty size keeps the previous card size, which the preview and the back editor go on using.
  if (!card.isEmpty()) previewCard_ = card;
  PaintBox1->resize(CardSetPreviewSize(previewCard_, ScrollBox1->viewport()->size() + QSize(2, 2)));
  PaintBox1->Pictures = shownSet_.get();
  PaintBox1->update();
}

// Goes through the whole display again, since the sizes offered and the pictures are worked out
// there; false because no set was picked in the list.
void TOptions::CardSizeClick() { ShowCardSet(false); }

void TOptions::miRemovecardsetClick() {
  // Tested again because Del gets here without passing through the popup's own check.
  if (!CanRemoveCardSet()) return;
  QListWidgetItem* item = lbSetList->currentItem();
  const QString text = item->text();
  if (!question(QStringLiteral("You are going to permanently remove '%1' card set. Are you sure you want to proceed?")
                    .arg(text),
                QMessageBox::Information, QMessageBox::Ok | QMessageBox::Cancel))
    return;
  // The preview holds the bundle open.
  PaintBox1->Pictures = nullptr;
  shownSet_.reset();
  const QString file = FindCardSetFile(Ctx.CardSetFolder, setNumberOf(item));
  if (!file.isEmpty() && QFile::remove(file)) {
    // The set shown next is decided below, not by the item that happens to follow.
    const QSignalBlocker block(lbSetList);
    // takeItem hands the item over to the caller, so it has to be deleted here; item must not be
    // used after this.
    delete lbSetList->takeItem(lbSetList->row(item));
    // With no current item left, ShowCardSet below picks the built-in set.
    lbSetList->setCurrentItem(nullptr);
  } else {
    message(QStringLiteral("'%1' card set is used by other application or you do not have permissions to delete "
                           "this file")
                .arg(text));
  }
  // Runs after a failure too: the preview was emptied before the attempt, and the set that is
  // still selected has to be opened again.
  ShowCardSet(false);
}

}  // namespace orv
