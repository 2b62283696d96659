// The options' "Card Backs" page: the backs of the chosen card set, the picture files of
// the program's card-back folders and the player's own backs; making a new back with the
// editor, deleting one, and its properties.
#include "dialogs/OptionsDlg.h"

#include "dialogs/CardSetPreview.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/MakeBackDlg.h"
#include "session/JpegCheck.h"
#include "session/Settings.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

namespace orv {

namespace {

// What a node stands for.
constexpr int kMarkRole = Qt::UserRole;
// The folder mark is 0 because a node without mark data reads as 0. The root node is never given a
// mark and counts as a folder that way.
constexpr int kFolderMark = 0, kStandardMark = 1, kCustomMark = 2;

int markOf(const QTreeWidgetItem* Node) { return Node ? Node->data(0, kMarkRole).toInt() : kFolderMark; }

QStringList subfolders(const QString& Folder) {
  // An empty path would make QDir list the current directory, so it is answered with no folders at
  // all.
  if (Folder.isEmpty()) return {};
  return QDir(Folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
}

// Text minus its Folder + "/" head (letter case ignored); nullopt when it lies elsewhere.
std::optional<QString> below(const QString& Text, const QString& Folder) {
  if (Folder.isEmpty()) return std::nullopt;
  QString head = QDir::cleanPath(Folder);
  // The closing slash keeps a neighbour with a longer name from matching: below "C:/Decks",
  // "c:/decks/Sea/a.bmp" gives "Sea/a.bmp", but "C:/Decks2/a.bmp" gives nullopt.
  if (!head.endsWith(QLatin1Char('/'))) head += QLatin1Char('/');
  if (!Text.startsWith(head, Qt::CaseInsensitive)) return std::nullopt;
  return Text.mid(head.size());
}

}  // namespace

// Builds the page's widgets and wires them up, leaving the tree empty; FillCardBacks puts the
// nodes in. The grid works directly on backs_ through a pointer, so a change of that vector has to
// be followed by Reset, as TreeNodeSelected does.
TEnhTabSheet* TOptions::makeCardBacks() {
  auto* page = new TEnhTabSheet;
  TreeView1 = new QTreeWidget(page);
  TreeView1->setHeaderHidden(true);
  TreeView1->setIndentation(19);
  TreeView1->setRootIsDecorated(false);
  TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeView1->setFixedWidth(160);
  DrawGrid1 = new TBackCellGrid;
  if (logicalDpiX() > 96) DrawGrid1->CellWidth = 92;
  DrawGrid1->Entries = &backs_;
  DrawGrid1->Reset();
  GridScroll = new QScrollArea(page);
  GridScroll->setWidget(DrawGrid1);
  GridScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  GridScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  GridScroll->setBackgroundRole(QPalette::Base);
  // Tab goes from the tree straight to the grid, which takes the keys.
  GridScroll->setFocusPolicy(Qt::NoFocus);
  // Computed from the cell width, which therefore has to be settled before this line.
  GridScroll->setFixedWidth(TBackCellGrid::Columns * DrawGrid1->CellWidth + 24);
  GridScroll->setMinimumHeight(2 * TBackCellGrid::CellHeight + 4);
  cbHideBorder = ThemedCheckBox(QStringLiteral("Hide border"), page);
  CardBackBtn = ThemedButton(QStringLiteral("Add Card Back..."), page);
  PopupMenu1 = new QMenu(page);
  miDeleteBack = PopupMenu1->addAction(QStringLiteral("Delete custom card back"));
  PopupMenu1->addSeparator();
  Properties1 = PopupMenu1->addAction(QStringLiteral("Properties"));

  auto* right = new QVBoxLayout;
  right->addWidget(cbHideBorder);
  right->addWidget(CardBackBtn);
  right->addStretch();
  auto* layout = new QHBoxLayout(page);
  layout->addWidget(TreeView1);
  layout->addWidget(GridScroll);
  layout->addLayout(right);

  DrawGrid1->MakePreview = [this](TNamedBitmap& E) {
    // Marked as made before loading, so a file that gives no picture still counts as done. The
    // "Hide border" box is read at this moment, which is why cbHideBorderClick clears the mark to
    // get new previews.
    E.Made = true;
    QSize size;
    E.Bitmap = LoadCardBackPicture(E.FileName, cbHideBorder->isChecked(), frames_,
                                   DrawGrid1->palette().color(QPalette::Base), &size);
    if (!E.Bitmap.isNull()) E.SizeText = QStringLiteral("%1 x %2 pixels").arg(size.width()).arg(size.height());
  };
  DrawGrid1->OnChoose = [this](int Index) { ChooseBack(Index); };
  DrawGrid1->OnRightClick = [this](int Index, QPoint Global) { BackRightClick(Index, Global); };
  // Del deletes the back the keys stand on, as the popup's "Delete custom card back" does.
  DrawGrid1->OnDeleteKey = [this](int Index) {
    // Other nodes hold backs that must not be deleted from here. The index goes into rightClicked_
    // because miDeleteBackClick takes its target from there.
    if (TreeView1->currentItem() != customNode_ || Index < 0 || Index >= static_cast<int>(backs_.size())) return;
    rightClicked_ = Index;
    miDeleteBackClick();
  };
  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* Node) {
    if (Node) TreeNodeSelected(Node);
  });
  // Folders are read when they are opened. The root is left out because fillNodeChildren would
  // accept its mark and delete the "Standard" and "Custom" nodes along with the rest.
  connect(TreeView1, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* Node) {
    if (Node != rootNode_) fillNodeChildren(Node);
  });
  connect(TreeView1, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* Node) {
    if (Node == rootNode_) TreeView1->expandItem(Node);  // the root stays open
  });
  connect(cbHideBorder, &QCheckBox::clicked, this, &TOptions::cbHideBorderClick);
  connect(CardBackBtn, &QPushButton::clicked, this, &TOptions::CardBackBtnClick);
  connect(miDeleteBack, &QAction::triggered, this, &TOptions::miDeleteBackClick);
  connect(Properties1, &QAction::triggered, this, &TOptions::Properties1Click);
  return page;
}

// Looks one level down just to decide on the expand sign; the child nodes themselves are made
// later by fillNodeChildren.
void TOptions::addBackNode(QTreeWidgetItem* Parent, const QString& Text, const QString& Folder) {
  auto* node = new QTreeWidgetItem(Parent, {Text});
  node->setData(0, kMarkRole, kFolderMark);
  node->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
  node->setChildIndicatorPolicy(subfolders(Folder).isEmpty() ? QTreeWidgetItem::DontShowIndicator
                                                            : QTreeWidgetItem::ShowIndicator);
}

// Replaces a folder node's children with what is on disk now. Pointers to the earlier children are
// invalid afterwards, and signals are held back so that removing a current item does not select
// another folder's backs.
void TOptions::fillNodeChildren(QTreeWidgetItem* Node) {
  if (!Node || markOf(Node) != kFolderMark) return;
  const QSignalBlocker block(TreeView1);
  qDeleteAll(Node->takeChildren());
  const QString folder = NodeFolder(Node);
  for (const QString& sub : subfolders(folder)) addBackNode(Node, sub, folder + QLatin1Char('/') + sub);
}

// Rebuilds the path from the node texts up to the root: "Deep" under "Sea" gives DecksFolder +
// "/Sea/Deep". The text of a folder node therefore has to remain the exact folder name. "Standard"
// has no folder, so callers check its mark first.
QString TOptions::NodeFolder(QTreeWidgetItem* Node) const {
  if (!Node || Node == rootNode_) return Ctx.DecksFolder;
  if (markOf(Node) == kCustomMark) return Ctx.CustomDecksFolder;
  QStringList parts;
  for (QTreeWidgetItem* n = Node; n && n != rootNode_; n = n->parent()) parts.prepend(n->text(0));
  return Ctx.DecksFolder + QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

QTreeWidgetItem* TOptions::childNamed(QTreeWidgetItem* Node, const QString& Text) const {
  for (int i = 0; i < Node->childCount(); ++i)
    if (Node->child(i)->text(0).compare(Text, Qt::CaseInsensitive) == 0) return Node->child(i);
  return nullptr;
}

// Builds the tree anew and then looks up the chosen back. Signals are blocked during the rebuild
// so that clearing and adding nodes cannot change the player's choice, and the block ends before
// the lookup.
void TOptions::FillCardBacks() {
  cardBacksFilled_ = true;
  frames_ = LoadCardBackFrames();
  {
    const QSignalBlocker block(TreeView1);
    TreeView1->clear();
    rootNode_ = new QTreeWidgetItem(TreeView1, {QStringLiteral("Card Backs")});
    rootNode_->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
    standardNode_ = new QTreeWidgetItem(rootNode_, {QStringLiteral("Standard")});
    standardNode_->setData(0, kMarkRole, kStandardMark);
    standardNode_->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    for (const QString& sub : subfolders(Ctx.DecksFolder))
      addBackNode(rootNode_, sub, Ctx.DecksFolder + QLatin1Char('/') + sub);
    customNode_ = new QTreeWidgetItem(rootNode_, {QStringLiteral("Custom")});
    customNode_->setData(0, kMarkRole, kCustomMark);
    customNode_->setIcon(0, style()->standardIcon(QStyle::SP_DriveHDIcon));
    TreeView1->expandItem(rootNode_);
  }
  // "Standard" shows the backs of the set chosen on the Card Sets page.
  if (!cardSetsFilled_) FillCardSets();
  locateChosenBack();
  TreeView1->setFocus();
}

// Finds the node for the stored choice, which is a path below one of the two backs folders or a
// number from 1 to 13 for a back of the card set. Any other text leaves the tree without a
// selection and the choice untouched.
void TOptions::locateChosenBack() {
  const QString text = Ctx.Values.CardBackText;
  QTreeWidgetItem* node = nullptr;
  QString rest;
  bool isNumber = false;
  const int n = text.toInt(&isNumber);
  if (const auto r = below(text, Ctx.DecksFolder)) {
    node = rootNode_;
    rest = *r;
  } else if (const auto c = below(text, Ctx.CustomDecksFolder)) {
    node = customNode_;
    rest = *c;
  } else if (isNumber && n >= 1 && n <= 13) {
    node = standardNode_;
  } else {
    return;  // nothing is selected; the chosen back stays
  }
  // Down the folders named before the file.
  QStringList parts = rest.split(QLatin1Char('/'));
  // Drops the file name: "Sea/Deep/a.bmp" leaves "Sea" and "Deep". For a numbered back rest is
  // empty, but splitting it still gives one empty part, so there is something to remove and no
  // folder to walk.
  parts.removeLast();
  for (const QString& part : parts) {
    if (markOf(node) != kFolderMark) break;
    if (node != rootNode_) {
      // Expanding fills the node through the itemExpanded slot, but an already open node sends no
      // such signal, hence the direct call. The child is looked up afterwards because filling
      // replaces the items.
      TreeView1->expandItem(node);
      fillNodeChildren(node);
    }
    QTreeWidgetItem* child = childNamed(node, part);
    // A folder that is gone ends the walk at the deepest node still found.
    if (!child) break;
    node = child;
  }
  {
    // Without the block the currentItemChanged slot would also run TreeNodeSelected, without the
    // Locating flag, and could replace the stored choice with the folder's first back.
    const QSignalBlocker block(TreeView1);
    TreeView1->setCurrentItem(node);
  }
  TreeNodeSelected(node, true);
  selectBackByFileName(text);
}

// The first match wins; without a match the grid's selection stays as the caller left it.
void TOptions::selectBackByFileName(const QString& FileName) {
  for (size_t i = 0; i < backs_.size(); ++i)
    if (backs_[i].FileName.compare(FileName, Qt::CaseInsensitive) == 0) {
      DrawGrid1->Select(static_cast<int>(i));
      return;
    }
}

// Reloads backs_ for the node, so indices and references into the old contents are void after this
// call. Locating tells a lookup of the stored choice from a move by the player: only the latter
// changes CardBackText.
void TOptions::TreeNodeSelected(QTreeWidgetItem* Node, bool Locating) {
  DrawGrid1->Selected = 0;
  backs_.clear();
  if (markOf(Node) == kStandardMark) {
    cbHideBorder->setEnabled(false);
    // shownSet_ is made by ShowCardSet, which FillCardSets runs at its end.
    if (!shownSet_) FillCardSets();
    if (shownSet_) backs_ = ListSetBacks(*shownSet_, DrawGrid1->palette().color(QPalette::Base));
  } else {
    cbHideBorder->setEnabled(true);
    backs_ = ListBackFolder(NodeFolder(Node));
  }
  // Moving to a folder takes its first back at once; an empty folder leaves the earlier choice in
  // force.
  if (!Locating && !backs_.empty()) Ctx.Values.CardBackText = backs_.front().FileName;
  DrawGrid1->Reset();
  if (Locating) {
    // Starts from no selection, so a stored file that is no longer in the folder does not leave
    // the first cell looking chosen.
    DrawGrid1->Selected = -1;
    selectBackByFileName(Ctx.Values.CardBackText);
  }
  GridScroll->ensureVisible(0, 0);
}

void TOptions::ChooseBack(int Index) {
  if (Index < 0 || Index >= static_cast<int>(backs_.size())) return;
  DrawGrid1->Select(Index);
  Ctx.Values.CardBackText = backs_[static_cast<size_t>(Index)].FileName;
}

void TOptions::BackRightClick(int Index, QPoint Global) {
  if (Index < 0 || Index >= static_cast<int>(backs_.size())) return;
  // Kept for the menu commands, which run later and are given no index. The back is also chosen,
  // whatever node is current, before the popup is considered.
  rightClicked_ = Index;
  ChooseBack(Index);
  // Only the player's own backs can be deleted or looked into.
  if (TreeView1->currentItem() != customNode_) return;
  if (PopupBackMenu) PopupBackMenu(Global);
  else PopupMenu1->popup(Global);
}

void TOptions::cbHideBorderClick() {
  // The previews are made again with the other frame.
  for (TNamedBitmap& e : backs_)
    if (!e.IsSetBack()) {
      // Clearing the mark is what lets MakePreview run again. Backs of the card set are skipped
      // because ListSetBacks supplies them and the border box is disabled for them.
      e.Bitmap = QImage();
      e.Made = false;
    }
  DrawGrid1->update();
}

void TOptions::miDeleteBackClick() {
  if (rightClicked_ < 0 || rightClicked_ >= static_cast<int>(backs_.size())) return;
  // A reference into backs_, good only until TreeNodeSelected below refills the vector.
  const TNamedBitmap& e = backs_[static_cast<size_t>(rightClicked_)];
  if (!question(QStringLiteral("Are you sure you want to delete card back '%1'?").arg(e.Name), QMessageBox::Question,
                QMessageBox::Yes | QMessageBox::No))
    return;
  QFile::remove(e.FileName);
  // The index is dropped before the folder is listed again, since it would then point at a
  // different back. The first back still there becomes the chosen one.
  rightClicked_ = -1;
  TreeNodeSelected(customNode_);
}

void TOptions::Properties1Click() {
  if (rightClicked_ < 0 || rightClicked_ >= static_cast<int>(backs_.size())) return;
  TNamedBitmap& e = backs_[static_cast<size_t>(rightClicked_)];
  // The entry may not have a preview yet. Making it here also fills in the size text, if the
  // picture loads.
  if (!e.Made && DrawGrid1->MakePreview) DrawGrid1->MakePreview(e);
  TCardBackProp prop(e, this);
  runChild(prop);
}

void TOptions::CardBackBtnClick() {
  // The editor saves into this folder, so it is created before the editor opens.
  if (!Ctx.CustomDecksFolder.isEmpty()) QDir().mkpath(Ctx.CustomDecksFolder);
  const QString file = askPictureFile(Ctx.Live->PicturesFolder);
  if (file.isEmpty()) return;
  Ctx.Live->PicturesFolder = QFileInfo(file).absolutePath();
  // A broken JPEG is turned away before the editor opens, though its folder is already remembered
  // for the next time.
  if (IsJpegFileName(file) && !IsValidJpegFile(file)) {
    message(QStringLiteral("Invalid JPEG file"));
    return;
  }
  TMakeBackDlg editor(Ctx.CustomDecksFolder, this);
  editor.SourceFile = file;
  // The size comes from the card set last previewed, so the new back gets the proportions of those
  // cards.
  editor.CardWidth = previewCard_.width();
  editor.CardHeight = previewCard_.height();
  if (runChild(editor) != ModalResult::Ok) return;
  {
    // TreeNodeSelected is called directly because the new file has to be listed even when "Custom"
    // is already current, a case that sends no signal. The block avoids a second run when it is
    // not.
    const QSignalBlocker block(TreeView1);
    TreeView1->setCurrentItem(customNode_);
  }
  TreeNodeSelected(customNode_);
  // The closed editor is still a live object here, so its name field can be read. If no entry has
  // that name, the first back, taken by TreeNodeSelected, stays chosen.
  const QString name = editor.Edit1->text();
  for (size_t i = 0; i < backs_.size(); ++i)
    if (backs_[i].Name.compare(name, Qt::CaseInsensitive) == 0) {
      ChooseBack(static_cast<int>(i));
      break;
    }
}

}  // namespace orv
