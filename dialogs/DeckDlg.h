#pragma once

// "Decks (Card Backs)": the quick card back chooser: one of the twelve backs of the
// loaded card set, a custom picture, or the set's own back.

#include <functional>

#include <QDialog>
#include <QImage>

class QCheckBox;
class QLabel;
class QPushButton;
#include "dialogs/ThemedMembers.h"
namespace orv { class TEnhPageControl; class TEnhTabSheet; }

namespace orv {

// The four-by-three grid of the standard backs; its current cell is the choice.
class TBackGrid : public QWidget {
  Q_OBJECT
 public:
  explicit TBackGrid(QWidget* Parent = nullptr);
  static constexpr int Columns = 4, Rows = 3, CellWidth = 73, CellHeight = 98;
  int Row = 0, Col = 0;
  void SetCurrent(int R, int C);
  std::function<void()> OnDoubleClick;
 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
};

struct TDeckFormContext {
  QString CustBackFile;      // the custom picture
  int CustomBackStyle = 0;   // 1: hide the border
  bool ResetToDefualtBack = false;
  QString PicturesFolder;    // the program's "Decks" folder the chooser starts in
};

class TDeckForm : public QDialog {
  Q_OBJECT
 public:
  explicit TDeckForm(TDeckFormContext Context, QWidget* Parent = nullptr);
  ~TDeckForm() override;

  // The page for Back (1..13, 100; out of range counts as 1) — Back becomes 1 when it is
  // 100 without a custom picture loaded.
  void OpenOn(int& Back);
  // The back the dialog stands on: 100 Custom (with a picture), 13 Default, else the cell.
  int ChosenBack() const;

  // "Select Picture...": false when nothing changed.
  bool BitBtn1Click();
  // Redraws the custom preview from CustBackFile and the border box.
  bool MakeCustomPreview();
  // Closing, whatever the result: the engine's custom back takes the preview when it
  // holds a picture.
  void FormClose();

  std::function<QString(const QString& Start)> AskFile;
  std::function<void(const QString& Text)> ShowMessage;

  QString CustBackFile() const { return Ctx.CustBackFile; }
  int CustomBackStyle() const;
  bool ResetToDefualtBack() const;
  const QImage& CustomPreview() const { return preview_; }

  orv::TEnhPageControl* PageControl1 = nullptr;
  orv::TEnhTabSheet *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr;
  TBackGrid* DrawGrid1 = nullptr;
  TEnhPopupButton* BitBtn1 = nullptr;  // "Select Picture..."
  QLabel *Image1 = nullptr, *Image2 = nullptr;
  TEnhLabel *EnhLabel1 = nullptr, *lbNoDefCardBack = nullptr;
  TEnhCheckBox *cbHideBorder = nullptr, *cbAutoSelDef = nullptr;
  QPushButton *Button1 = nullptr, *Button2 = nullptr;

 public slots:
  void done(int Result) override;

 private:
  void showCustomPreview();
  void pageChanged();
  TDeckFormContext Ctx;
  QImage preview_;
  bool closed_ = false;
};

// The card-shape mask (image 69) ORed on the button face, then the picture ANDed: only
// the card's rounded shape shows the picture.
QImage CardShaped(const QImage& Picture, const QColor& Face);

}  // namespace orv
