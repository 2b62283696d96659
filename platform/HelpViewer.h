#pragma once

// The program's help: one HTML page per context number, bundled as resources under
// ":/orv/help/<context>.html", shown in one reused, non-modal window with Contents,
// Back and Forward. A context without a page does nothing, so a command may ask for
// any number.
//
// The window never keeps the program alive on its own (closing the main window ends
// the program), and a page asked for from inside a modal dialog (a rules button) goes
// with that dialog, so it can be read, scrolled and followed while the dialog is open.

#include <QPointer>
#include <QString>
#include <QUrl>

class QTextBrowser;
class QWidget;

namespace orv {

namespace HelpContext {
inline constexpr int Contents = 1;
inline constexpr int QuickStart = 22;
inline constexpr int HowTo = 3402;
inline constexpr int StatisticsDisabled = 1029;
inline constexpr int FirstGameRules = 100;
// The rules page of a built-in game.
constexpr int GameRules(int Game) { return FirstGameRules + Game; }
inline constexpr int GameDialogControls = 1000;  // 1000..1006
}  // namespace HelpContext

class HelpViewer {
 public:
  // The one viewer of the program; its window is made on the first page shown.
  static HelpViewer& Instance();

  static QUrl PageUrl(int Context);
  static bool HasPage(int Context);

  // Shows the page of Context, raising the window; false (and nothing shown) when
  // there is no such page.
  bool ShowContext(int Context);

  // The window and its browser, once a page was shown (tests look at them).
  QWidget* Window() const { return window_; }
  QTextBrowser* Browser() const { return browser_; }
  // The context of the page on show, or 0.
  int CurrentContext() const;
  // Closes and forgets the window (tests, and the program's end).
  void Reset();

 private:
  HelpViewer() = default;
  void makeWindow();
  // Ties the window to the modal dialog open now, or unties it when there is none.
  void followModal();

  QWidget* window_ = nullptr;
  QTextBrowser* browser_ = nullptr;
  QPointer<QObject> modalWatch_;  // lives with the dialog it watches
};

}  // namespace orv
