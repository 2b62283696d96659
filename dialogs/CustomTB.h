#pragma once

// "Customize toolbar": which buttons the main toolbar shows and in which order. Two
// lists, the available buttons (sorted, with one "Separator" that never leaves) and the
// toolbar's buttons; arrows, Up and Down, double clicks, drag and drop, and "Restore
// default". Putting Show Next Move on the toolbar switches statistics off (with a
// warning); taking it off switches them on again. On OK with a change the button
// lists are replaced and the caller builds the toolbar again.

#include <QDialog>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "widgets/toolbars/ToolbarEntries.h"

class QCheckBox;
class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

#include "dialogs/ThemedMembers.h"

namespace orv {

struct TSettings;
class TDragListBox;

struct TCustDlgContext {
  std::vector<TToolbarEntry>* ToolbarButtonList = nullptr;  // required
  std::vector<TToolbarEntry>* SpareButtonList = nullptr;    // required
  // "Large Buttons", "OldTBStyle", "CollectStatistics", DW and EW; required.
  TSettings* Live = nullptr;
};

inline constexpr const char* ShowNextMoveName = "Show Next Move";

class TCustDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TCustDlg(TCustDlgContext Context, QWidget* Parent = nullptr);
  ~TCustDlg() override;

  // A list was edited.
  bool Changed = false;
  // The working copy of "CollectStatistics", written back on OK.
  int CollectStatistics = 0;
  int ItemHeight() const { return itemHeight_; }

  // The warning box with "Don't show this message again"; answers that box's state.
  // Defaults to TStatWarnD.
  std::function<bool(const QString& Text)> ShowStatWarning;

  void IncludeBtnClick();
  void ExcludeBtnClick();
  void btnUpClick();
  void btnDownClick();
  void Button1Click();  // "Restore default"
  // Moves the selected item of From into To at Index (-1 counts as 0), as a drop or an
  // arrow does.
  void MoveItem(QListWidget* From, QListWidget* To, int Index);
  void UpdateButtons();
  QStringList Names(const QListWidget* List) const;

  TDragListBox* SrcList = nullptr;  // "Available toolbar buttons:"
  TDragListBox* DstList = nullptr;  // "Current toolbar buttons:"
  QPushButton *IncludeBtn = nullptr, *ExcludeBtn = nullptr, *btnUp = nullptr, *btnDown = nullptr,
              *Button1 = nullptr, *OKBtn = nullptr, *CancelBtn = nullptr;

 public slots:
  void done(int Result) override;

 private:
  QListWidgetItem* makeItem(const TToolbarEntry& Entry) const;
  TToolbarEntry entryOf(const QListWidgetItem* Item) const;
  void insertInto(QListWidget* List, int Index, QListWidgetItem* Item);
  void dropped(TDragListBox* Target, QListWidget* Source, int Row);
  void moveAcross(TDragListBox* From, TDragListBox* To);

  TCustDlgContext Ctx;
  int itemHeight_ = 18;
  // The glyph records by the key the items carry.
  std::map<quintptr, std::shared_ptr<TToolBmpRec>> records_;
};

// "Cusomize sounds": five boxes for the sound events.
class TSoundForm : public QDialog {
  Q_OBJECT
 public:
  explicit TSoundForm(QWidget* Parent = nullptr);
  TEnhGroupBox* GroupBox1 = nullptr;  // "Sound events"
  TEnhCheckBox *cbCardMove = nullptr, *cbCardDrag = nullptr, *cbDeckOver = nullptr, *cbShuffle = nullptr,
               *cbWinG = nullptr;
  QPushButton *btnOk = nullptr, *btnCancel = nullptr;
};

}  // namespace orv
