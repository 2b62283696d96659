// The dialogs' own push buttons draw with the desktop's look: with a theme (the
// application's style), every themed button of every dialog paints its face as the
// style paints a push button, the button Enter clicks carries the style's default mark,
// and without a theme they are old-styled (a raised two-ring frame). Every group box
// shows its caption.
#include <functional>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include "dialogs/DeckDlg.h"
#include "dialogs/GameDlg.h"
#include "dialogs/GamePreview.h"
#include "dialogs/OptionsDlg.h"
#include "dialogs/ScoreHistoryDlg.h"
#include "dialogs/StatFormDlg.h"
#include "dialogs/TipDlg.h"
#include "dialogs/WebPubDlg.h"
#include "dialogs/WonDlg.h"
#include "session/GameInfo.h"
#include "session/records/CustomProc.h"
#include "session/records/Groups.h"
#include "tests/dialogs/OptionsContextFixture.h"
#include "tests/dialogs/RecordDialogsFixture.h"
#include "widgets/themed/EnhGroupBox.h"
#include "widgets/themed/EnhPopBtn.h"

namespace orv::test {
namespace {

// The style a button is drawn with; it notes every push-button face it is asked for.
class FaceRecorder : public QProxyStyle {
 public:
  FaceRecorder() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
  struct Face {
    const QWidget* Button;
    bool Default;
  };
  void drawControl(ControlElement Element, const QStyleOption* Option, QPainter* P,
                   const QWidget* Widget) const override {
    if (Element == CE_PushButtonBevel)
      if (const auto* b = qstyleoption_cast<const QStyleOptionButton*>(Option))
        Faces.push_back({Widget, b->features.testFlag(QStyleOptionButton::DefaultButton)});
    QProxyStyle::drawControl(Element, Option, P, Widget);
  }
  // How the last face of Button was drawn: 0 none, 1 plain, 2 with the default mark.
  int LastFace(const QWidget* Button) const {
    for (auto it = Faces.rbegin(); it != Faces.rend(); ++it)
      if (it->Button == Button) return it->Default ? 2 : 1;
    return 0;
  }
  mutable std::vector<Face> Faces;
};

class NoPreviews final : public GamePreviewSource {
 public:
  QImage Preview(int) const override { return {}; }
};

class DialogButtonsLookTest : public RecordDialogsTest {
 protected:
  void SetUp() override {
    RecordDialogsTest::SetUp();
    AddPlayers({QStringLiteral("Ann")});
  }

  // The themed buttons of one kind in Dlg (the button classes carry no meta-object of
  // their own: they are told apart by their C++ type).
  template <class Button>
  static std::vector<Button*> buttonsOf(QDialog& Dlg) {
    std::vector<Button*> found;
    for (QAbstractButton* b : Dlg.findChildren<QAbstractButton*>())
      if (auto* t = dynamic_cast<Button*>(b)) found.push_back(t);
    return found;
  }

  // Composes every themed push button of Dlg with the recording style.
  template <class Button>
  int composeAll(QDialog& Dlg, const char* Name) {
    int seen = 0;
    for (Button* b : buttonsOf<Button>(Dlg)) {
      SCOPED_TRACE(::testing::Message() << Name << " \"" << b->Caption().toStdString() << "\"");
      b->setStyle(&faces);
      EXPECT_TRUE(b->ThemeApplied()) << "no theme data for the button";
      b->Compose();
      EXPECT_NE(faces.LastFace(b), 0) << "not drawn as the style draws a push button";
      ++seen;
    }
    return seen;
  }

  // Every dialog these tests look at, made anew.
  std::vector<std::function<std::unique_ptr<QDialog>()>> everyDialog() {
    return {
        [] { return std::make_unique<TfmTipOfTheDay>(); },
        [this] {
          TGameDlgContext c;
          c.Info = &info;
          c.Groups = &groups;
          c.Custom = &custom;
          c.Players = &recs->Players;
          c.WindowOptions = &windows;
          c.Previews = &previews;
          return std::make_unique<TGameDlg>(c);
        },
        [this] { return std::make_unique<TOptions>(options.context()); },
        [this] { return std::make_unique<TStatForm>(Context(), 1); },
        [] { return std::make_unique<TWinDlg>(TWinDlgOptions{}); },
        [] { return std::make_unique<TWebPubForm>(); },
        [] { return std::make_unique<TDeckForm>(TDeckFormContext{}); },
        [this] { return std::make_unique<TdgGraph>(Context()); },
    };
  }

  FaceRecorder faces;
  OptionsTables options;
  GameInfoTable info;
  TGameGroups groups = DefaultGameGroups();
  TCustomGamesList custom;
  TGameWindowOptions windows = DefaultGameWindowOptions();
  NoPreviews previews;
};

TEST_F(DialogButtonsLookTest, EveryDialogsButtonsDrawWithTheStyle) {
  const auto makers = everyDialog();
  int buttons = 0, graphic = 0;
  for (const auto& make : makers) {
    const std::unique_ptr<QDialog> dlg = make();
    dlg->show();
    const char* name = dlg->metaObject()->className();
    buttons += composeAll<TEnhPopupButton>(*dlg, name);
    graphic += composeAll<TEnhGraphicButton>(*dlg, name);
    for (TEnhPopupButton* b : buttonsOf<TEnhPopupButton>(*dlg))
      EXPECT_TRUE(b->OldStyled()) << name << " \"" << b->Caption().toStdString() << "\"";
  }
  EXPECT_GE(buttons, 20);
  EXPECT_GE(graphic, 4);
}

// Every frame of every dialog that groups choices names them: a group box left without
// its caption leaves the player to guess what its buttons choose.
TEST_F(DialogButtonsLookTest, EveryGroupBoxShowsItsCaption) {
  int boxes = 0;
  for (const auto& make : everyDialog()) {
    const std::unique_ptr<QDialog> dlg = make();
    dlg->show();
    for (QGroupBox* g : dlg->findChildren<QGroupBox*>()) {
      const auto* themed = dynamic_cast<TCustomEnhGroupBox*>(g);
      const QString caption = themed ? themed->Caption() : g->title();
      QStringList inside;
      for (const QAbstractButton* b : g->findChildren<QAbstractButton*>()) inside << b->text();
      EXPECT_FALSE(caption.trimmed().isEmpty())
          << dlg->metaObject()->className() << ": the group of " << inside.join(QStringLiteral(", ")).toStdString();
      ++boxes;
    }
  }
  EXPECT_GE(boxes, 10);
}

// Tip of the Day: Close is the button Enter clicks, and shows it while the focus is on
// the check box; the mark goes to Next Tip while that holds the focus.
TEST_F(DialogButtonsLookTest, TheDefaultButtonCarriesTheMark) {
  TfmTipOfTheDay tip;
  tip.show();
  tip.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&tip));
  for (TEnhPopupButton* b : {tip.NextBtn, tip.OkBtn}) b->setStyle(&faces);
  tip.cbNextTime->setFocus();
  ASSERT_TRUE(tip.cbNextTime->hasFocus());
  tip.OkBtn->Compose();
  tip.NextBtn->Compose();
  EXPECT_EQ(faces.LastFace(tip.OkBtn), 2);
  EXPECT_EQ(faces.LastFace(tip.NextBtn), 1);
  tip.NextBtn->setFocus();
  ASSERT_TRUE(tip.NextBtn->hasFocus());
  tip.OkBtn->Compose();
  tip.NextBtn->Compose();
  EXPECT_EQ(faces.LastFace(tip.OkBtn), 1);
  EXPECT_EQ(faces.LastFace(tip.NextBtn), 2);
}

}  // namespace
}  // namespace orv::test
