// Every file dialog of the program, reached by the command a player uses, starts in its
// folder (or on the file it proposes) and offers its filters: Save As and Open Game in
// the Games folder, Open Game on the saved game that is open, the background picture on
// the picture chosen before or in the program's folder, the card back pictures in the
// folder last used for pictures and in the program's card back folder. A dialog that
// starts in a folder that is not there shows the working folder instead.
#include "MainWindowHome.h"
#include "OrvResources.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TDeck.h"
#include "dialogs/DeckDlg.h"
#include "dialogs/MakeBackDlg.h"
#include "dialogs/OptionsDlg.h"
#include "dialogs/PictureDlg.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenus.h"
#include "session/PlayCommands.h"
#include "session/records/PlayerStats.h"
#include "session/records/RecordFiles.h"
#include "widgets/themed/EnhPgCtl.h"
#include "widgets/themed/EnhPopBtn.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace orv::test {
namespace {

// What a file dialog showed as it opened.
struct TFileDialogSeen {
  QString Folder;     // the folder it lists
  QString Proposed;   // the file it proposes; empty: none
  QStringList Filters;
  bool Saves = false;
};

// Reads the file dialog the program shows, once it is on the screen, and closes it:
// cancelled, or answered with the file put in Choose.
class FileDialogReader : public QObject {
 public:
  std::vector<TFileDialogSeen> Seen;
  QString Choose;
  void watch() {
    QTimer::singleShot(5, this, [this] { poll(); });
  }

 private:
  void poll() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
        TFileDialogSeen s;
        s.Folder = QDir::cleanPath(d->directory().absolutePath());
        for (const QString& f : d->selectedFiles())
          if (!QFileInfo(f).isDir()) s.Proposed = QDir::cleanPath(f);
        s.Filters = d->nameFilters();
        s.Saves = d->acceptMode() == QFileDialog::AcceptSave;
        Seen.push_back(s);
        if (Choose.isEmpty()) {
          d->reject();
        } else {
          d->selectFile(std::exchange(Choose, QString()));
          QMetaObject::invokeMethod(d, "accept");  // the dialog's OK
        }
        return;
      }
    watch();
  }
};

// A window whose own dialogs the test steps through to the file dialog behind them;
// the file dialogs themselves are shown, and read by the reader.
class FilesMain : public TMain_F {
 public:
  explicit FilesMain(TMainEnvironment Env) : GameSession(static_cast<GameUiPort&>(*this)), TMain_F(std::move(Env)) {}
  int ExecModal(QDialog& Dialog) override {
    if (qobject_cast<QFileDialog*>(&Dialog)) return TMain_F::ExecModal(Dialog);
    if (auto* options = qobject_cast<TOptions*>(&Dialog)) {
      if (OnOptions) OnOptions(*options);
      return 2;
    }
    if (auto* chooser = qobject_cast<TPictureForm*>(&Dialog)) {
      chooser->Button1->click();  // "&Select File..."
      return 2;
    }
    if (auto* backs = qobject_cast<TDeckForm*>(&Dialog)) {
      backs->PageControl1->SetActivePage(backs->TabSheet2);
      backs->BitBtn1->click();  // "Select Picture..."
      return 2;
    }
    return 2;  // the card back editor and anything else: cancelled
  }
  std::function<void(TOptions&)> OnOptions;
};

const QStringList SavedGameFilters = {QStringLiteral("ORV Direzuvev game (*.orv)")};
const QStringList PictureFilters = {QStringLiteral("All (*.bmp;*.jpg) (*.jpg *.jpeg *.bmp)"),
                                    QStringLiteral("Bitmaps (*.bmp) (*.bmp)"), QStringLiteral("JPEG (*.jpg *.jpeg)")};
const QStringList CardBackFilters = {QStringLiteral("Pictures (*.jpg *.jpeg *.bmp *.png)"), QStringLiteral("All files (*)")};

class FileDialogs : public ::testing::Test, protected MainWindowHome {
 protected:
  static void SetUpTestSuite() { orvInitResources(); }
  FilesMain& start(std::map<QString, QString> Stored = {}) {
    Stored[QStringLiteral("TipShowAtStartup")] = QStringLiteral("0");
    Stored[QStringLiteral("Confirm_New_Game")] = QStringLiteral("0");
    store(Stored);
    TPlayerList players;
    players.Players.push_back(NewPlayerStats(QStringLiteral("Default"), TodayAsDays()));
    EXPECT_TRUE(SaveStatistics(dataDir() + QStringLiteral("/orvstat.dat"), players));
    win = std::make_unique<FilesMain>(environment());
    return *win;
  }
  // Runs the command with the reader watching; what the one dialog it showed showed.
  TFileDialogSeen shown(const std::function<void()>& Command, const QString& Choose = QString()) {
    reader.Choose = Choose;
    const size_t before = reader.Seen.size();
    reader.watch();
    Command();
    EXPECT_EQ(reader.Seen.size(), before + 1) << "one file dialog";
    return reader.Seen.size() > before ? reader.Seen.back() : TFileDialogSeen{};
  }
  QString picture(const QString& Folder, const QString& Name) {
    QDir().mkpath(Folder);
    QImage pic(40, 60, QImage::Format_RGB32);
    pic.fill(QColor(30, 90, 160));
    const QString file = QDir(Folder).filePath(Name);
    EXPECT_TRUE(pic.save(file));
    return QDir::cleanPath(file);
  }
  QString folder(const QString& Name) const { return QDir::cleanPath(tmp.filePath(Name)); }

  ScopedEngineContext ctx;
  FileDialogReader reader;
  std::unique_ptr<FilesMain> win;
};

TEST_F(FileDialogs, SaveAsAndOpenGameStartInTheGamesFolderOrOnTheSavedGameOpen) {
  FilesMain& w = start();
  const QString games = QDir::cleanPath(dataDir() + QStringLiteral("/Games"));
  ASSERT_FALSE(QFileInfo::exists(games));
  TMainMenus& m = *w.Menus;

  // Open Game before anything was saved: the Games folder, made for it.
  TFileDialogSeen s = shown([&] { m.OpenGame1->trigger(); });
  EXPECT_EQ(s.Folder, games);
  EXPECT_TRUE(QFileInfo(games).isDir());
  EXPECT_EQ(s.Proposed, QString());
  EXPECT_EQ(s.Filters, SavedGameFilters);
  EXPECT_FALSE(s.Saves);

  // Save As on a played Klondike: the Games folder and the game's own name.
  ASSERT_TRUE(QDir(games).removeRecursively());
  w.GameNumber = 108;
  ASSERT_TRUE(m.Commands().NewGame());
  w.Stock->Click();
  s = shown([&] { m.SaveAs1->trigger(); });
  EXPECT_EQ(s.Folder, games);
  EXPECT_TRUE(QFileInfo(games).isDir());
  EXPECT_EQ(s.Proposed, games + QStringLiteral("/Klondike_%1.orv").arg(w.DealNumber));
  EXPECT_EQ(s.Filters, SavedGameFilters);
  EXPECT_TRUE(s.Saves);

  // Saved elsewhere, the game is the one open: Open Game proposes it.
  QDir().mkpath(folder(QStringLiteral("elsewhere")));
  const QString mine = folder(QStringLiteral("elsewhere")) + QStringLiteral("/mine.orv");
  s = shown([&] { m.SaveAs1->trigger(); }, mine);
  ASSERT_TRUE(QFileInfo::exists(mine));
  ASSERT_EQ(QDir::cleanPath(w.SavedGameFile), mine);
  s = shown([&] { m.OpenGame1->trigger(); });
  EXPECT_EQ(s.Folder, folder(QStringLiteral("elsewhere")));
  EXPECT_EQ(s.Proposed, mine);
  EXPECT_EQ(s.Filters, SavedGameFilters);

  // The game kept at the close is no file of the player's: Open Game starts in the
  // Games folder again.
  w.SavedGameFile = w.Paths().AutosaveFileName;
  s = shown([&] { m.OpenGame1->trigger(); });
  EXPECT_EQ(s.Folder, games);
  EXPECT_EQ(s.Proposed, QString());
}

TEST_F(FileDialogs, TheBackgroundPictureStartsOnThePictureChosenBeforeOrInTheProgramsFolder) {
  struct Case {
    const char* What;
    bool ChosenBefore;
  };
  for (const Case c : {Case{"no picture file chosen before", false}, Case{"a picture file chosen before", true}}) {
    SCOPED_TRACE(c.What);
    std::map<QString, QString> stored;
    QString before;
    if (c.ChosenBefore) {
      before = picture(folder(QStringLiteral("pictures")), QStringLiteral("lake.jpg"));
      stored = {{QStringLiteral("Pattern_Type"), QStringLiteral("2")}, {QStringLiteral("Pattern_File"), before}};
    }
    FilesMain& w = start(stored);
    w.OnOptions = [](TOptions& o) {
      o.PageControl1->SetActivePage(o.Back_TS);
      o.Picture_Btn->click();  // "Set Picture...", then the chooser's "&Select File..."
    };
    const TFileDialogSeen s = shown([&] { w.Menus->Options1->trigger(); });
    EXPECT_EQ(s.Folder, c.ChosenBefore ? folder(QStringLiteral("pictures")) : QDir::cleanPath(programDir()));
    EXPECT_EQ(s.Proposed, before);
    EXPECT_EQ(s.Filters, PictureFilters);
    EXPECT_FALSE(s.Saves);
    win.reset();
  }
}

TEST_F(FileDialogs, CardBackPicturesStartInTheFolderLastUsedForPicturesAndInTheCardBackFolder) {
  FilesMain& w = start();
  // The options' "Add Card Back...": the folder last used for pictures, the documents
  // folder at first; a picture chosen elsewhere makes its folder the next start.
  w.OnOptions = [](TOptions& o) {
    o.PageControl1->SetActivePage(o.EnhTabSheet1);
    o.CardBackBtn->click();
  };
  TFileDialogSeen s = shown([&] { w.Menus->Options1->trigger(); });
  EXPECT_EQ(s.Folder, QDir::cleanPath(tmp.path()));
  EXPECT_EQ(s.Filters, PictureFilters);
  const QString painted = picture(folder(QStringLiteral("painted")), QStringLiteral("sky.png"));
  s = shown([&] { w.Menus->Options1->trigger(); }, painted);
  s = shown([&] { w.Menus->Options1->trigger(); });
  EXPECT_EQ(s.Folder, folder(QStringLiteral("painted")));

  // The card back command's "Select Picture...": the program's card back folder, made
  // for it, while no custom back is chosen; on the custom back's file once there is one.
  const QString decks = QDir::cleanPath(programDir() + QStringLiteral("/Decks"));
  ASSERT_FALSE(QFileInfo::exists(decks));
  s = shown([&] { w.Menus->Deck1_MI->trigger(); });
  EXPECT_EQ(s.Folder, decks);
  EXPECT_TRUE(QFileInfo(decks).isDir());
  EXPECT_EQ(s.Proposed, QString());
  EXPECT_EQ(s.Filters, CardBackFilters);
  EXPECT_FALSE(s.Saves);
  s = shown([&] { w.Menus->Deck1_MI->trigger(); }, painted);
  ASSERT_EQ(QDir::cleanPath(w.CustBackFile), painted);
  s = shown([&] { w.Menus->Deck1_MI->trigger(); });
  EXPECT_EQ(s.Folder, folder(QStringLiteral("painted")));
  EXPECT_EQ(s.Proposed, painted);
}

}  // namespace
}  // namespace orv::test
