#pragma once

// "Select Background Picture": the board's background among the program's pictures (and
// those of the add-on bundle), or any picture file, with a tiled preview.

#include <functional>

#include <QDialog>
#include <QImage>

#include "platform/Jpeg.h"
#include "platform/PictureResources.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace orv {

// What the previews of a background picture keep of a picture file: the previews show
// its left part and, of a taller picture, its middle rows, never more than the tile.
inline const PictureCut BackgroundPreviewCut =
    PictureCut::LeftMiddle(QSize(BackgroundTileWidth, BackgroundTileHeight));

struct TPictureFormContext {
  PictureResourceSources Sources;
  int PatternType = 0;        // the board's background kind now: 2 a picture file
  QString PatternFile;        // "Pattern_File"
  QString PatternName;        // the options' working "Pattern_Name"
  bool RandomBackground = false;
  QString ProgramFolder;      // where the file chooser starts without a file
  // "&Apply": the selected picture goes on the board at once (with the random box).
  std::function<void(const QImage& Picture, const QString& Name, bool Random)> Apply;
};

class TPictureForm : public QDialog {
  Q_OBJECT
 public:
  explicit TPictureForm(TPictureFormContext Context, QWidget* Parent = nullptr);

  enum Choice { ResourcePicture = 1, PictureFile = 2 };
  int Chosen = ResourcePicture;
  QString FileName;      // the picture file chosen
  QImage Preview;        // the tiled picture shown
  QString SelectedName() const;
  bool RandomChecked() const;

  // A click on a list entry.
  void ListBox1Click();
  // "&Select File...": false when the form stays open.
  bool Button1Click();
  void Button2Click();  // "&Apply"

  // The file chooser and the message box (tests answer them).
  std::function<QString(const QString& Start)> AskFile;
  std::function<void(const QString& Text)> ShowMessage;

  QListWidget* ListBox1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton *Button1 = nullptr, *Button2 = nullptr, *Btn_Ok = nullptr, *Btn_Cancel = nullptr;
  QCheckBox* cbRandomBG = nullptr;

 private:
  void showPreview(const QImage& Picture);
  TPictureFormContext Ctx;
};

}  // namespace orv
