// The options' pages of look, background, card sets and card backs, on generated
// card-set bundles and pictures in scratch folders.
#include "dialogs/CardBacksPage.h"
#include "dialogs/CardSetPreview.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/MakeBackDlg.h"
#include "dialogs/OptionsDlg.h"
#include "dialogs/PictureDlg.h"
#include "tests/dialogs/DialogKeys.h"
#include "tests/support/BuiltInCards.h"
#include "widgets/themed/EnhPgCtl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

#include "OrvResources.h"
#include "cardtable/CardImages.h"
#include "cardtable/CardSetFixture.h"
#include "cardtable/CardSetLoader.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "platform/Jpeg.h"
#include "platform/Resources.h"
#include "session/GameInfo.h"
#include "session/GameSession.h"
#include "session/OptionsExchange.h"
#include "session/Settings.h"

using namespace orv;
using orv::testing::BundleBuilder;
using orv::testing::bmpBytes;

namespace {

QImage filled(QSize Size, QColor Colour) {
  QImage img(Size, QImage::Format_RGB32);
  img.fill(Colour);
  return img;
}

bool writeFile(const QString& Path, const QByteArray& Bytes) {
  QFile f(Path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  return f.write(Bytes) == Bytes.size();
}

// A dialog over scratch folders; every question answered, every message recorded.
class OptionsPages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { orvInitResources(); }
  void SetUp() override {
    test::LoadBuiltInNormalCards();
    sets = dir.filePath(QStringLiteral("program"));
    decks = dir.filePath(QStringLiteral("program/Decks"));
    custom = dir.filePath(QStringLiteral("data/Decks"));
    QDir().mkpath(decks);
    QDir().mkpath(custom);
  }
  std::unique_ptr<TOptions> open(int ScreenColorBits = 32) {
    TOptionsContext c;
    c.Values = values;
    c.Live = &live;
    c.ScreenColorBits = ScreenColorBits;
    c.CardSetFolder = sets;
    c.DecksFolder = decks;
    c.CustomDecksFolder = custom;
    c.PictureSources.AddOnFolder = sets;
    c.ApplyBackgroundPicture = [this](const QImage& P, const QString& N) { applied.push_back({P, N}); };
    auto d = std::make_unique<TOptions>(std::move(c));
    d->ShowMessage = [this](const QString& m) { messages << m; };
    d->AskQuestion = [this](const QString& q) {
      questions << q;
      return answer;
    };
    d->AskColor = [this](const QColor& Start) {
      colourStarts.push_back(Start);
      return colour;
    };
    d->AskPictureFile = [this](const QString&) { return pictureFile; };
    d->PopupBackMenu = [this](QPoint) { ++popups; };
    d->ExecChild = [this](QDialog& D) { return child ? child(D) : int(ModalResult::Cancel); };
    return d;
  }
  // A card set bundle "cdeck<N>.rcc" with the sizes given (by SizeBase) and its name.
  void bundle(int N, const QString& Name, std::initializer_list<int> SizeBases, const QString& ColourBits = {}) {
    BundleBuilder b;
    for (int base : SizeBases) {
      const QSize card = base == 11000 ? QSize(55, 74) : base == 12000 ? QSize(89, 120) : QSize(71, 96);
      b.addSize(base, card);
    }
    b.string(6717, Name);
    if (!ColourBits.isEmpty()) b.string(6721, ColourBits);
    ASSERT_TRUE(b.build(QDir(sets).filePath(QStringLiteral("cdeck%1.rcc").arg(N))));
  }
  static QListWidgetItem* item(TOptions& D, const QString& Text) {
    const auto found = D.lbSetList->findItems(Text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
  }
  static void click(TOptions& D, const QString& Text) {
    D.lbSetList->setCurrentItem(item(D, Text));
    D.ShowCardSet(true);
  }
  static QVector<bool> sizesEnabled(TOptions& D) {
    return {D.rgCardSize->Button(0)->isEnabled(), D.rgCardSize->Button(1)->isEnabled(),
            D.rgCardSize->Button(2)->isEnabled()};
  }
  static QStringList backNames(TOptions& D) {
    QStringList names;
    for (const TNamedBitmap& e : D.BackList()) names << e.Name;
    return names;
  }

  ScopedEngineContext ctx;
  QTemporaryDir dir;
  QString sets, decks, custom;
  TOptionsValues values;
  TSettings live;
  QStringList messages, questions;
  bool answer = true;
  QColor colour;
  std::vector<QColor> colourStarts;
  QString pictureFile;
  int popups = 0;
  std::function<int(QDialog&)> child;
  std::vector<std::pair<QImage, QString>> applied;
};

// --- Card Sets ---

TEST_F(OptionsPages, SizeItemsFollowWhatTheShownSetHolds) {
  bundle(2, QStringLiteral("Normal Only"), {0});
  bundle(4, QStringLiteral("Small And Large"), {11000, 12000});
  struct Case {
    const char* Set;
    int Chosen;
    QVector<bool> Enabled;
    int Taken;
  };
  // Without "sdeck.rcc" the built-in set offers only the normal size.
  for (const Case& c : {Case{"Normal Only", 2, {false, true, false}, 1}, Case{"Normal Only", 0, {false, true, false}, 1},
                        Case{"Small And Large", 1, {true, false, true}, 2}, Case{"<Default>", 2, {false, true, false}, 1}}) {
    SCOPED_TRACE(c.Set);
    values.CardSize = c.Chosen;
    auto d = open();
    d->FillCardSets();
    click(*d, QLatin1String(c.Set));
    EXPECT_EQ(sizesEnabled(*d), c.Enabled);
    EXPECT_EQ(d->rgCardSize->ItemIndex(), c.Taken);
  }
  // A chosen size the set has stays chosen, and its card shape sizes the preview.
  values.CardSize = 0;
  values.CardSet = 4;
  auto d = open();
  d->FillCardSets();
  click(*d, QStringLiteral("Small And Large"));
  EXPECT_EQ(d->rgCardSize->ItemIndex(), 0);
  EXPECT_EQ(d->PreviewCardSize(), QSize(55, 74));
  EXPECT_EQ(d->PaintBox1->size().width(), std::max(13 * 55 + 56, d->ScrollBox1->viewport()->width() + 2));
}

// The arrow keys walk the card sizes the shown set holds: Down from small passes over
// the normal size the set lacks, and every size reached is taken as a click would.
TEST_F(OptionsPages, ArrowKeysWalkTheSizesTheSetHolds) {
  bundle(4, QStringLiteral("Small And Large"), {11000, 12000});
  bundle(5, QStringLiteral("All Three"), {11000, 0, 12000});
  values.CardSize = 0;
  values.CardSet = 4;
  auto d = open();
  d->FillCardSets();
  d->show();
  d->activateWindow();
  QApplication::setActiveWindow(d.get());
  d->PageControl1->SetActivePage(dynamic_cast<TEnhTabSheet*>(d->rgCardSize->parentWidget()));
  click(*d, QStringLiteral("Small And Large"));
  ASSERT_EQ(d->rgCardSize->ItemIndex(), 0);
  d->rgCardSize->Button(0)->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(d->rgCardSize->Button(0)->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(d->rgCardSize->ItemIndex(), 2);
  EXPECT_EQ(d->PreviewCardSize(), QSize(89, 120));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(d->rgCardSize->ItemIndex(), 0) << "round the end";

  click(*d, QStringLiteral("All Three"));
  d->rgCardSize->Button(d->rgCardSize->ItemIndex())->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(d->rgCardSize->ItemIndex(), 1);
  EXPECT_EQ(d->PreviewCardSize(), QSize(71, 96));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_EQ(d->rgCardSize->ItemIndex(), 0);
}

// A set reached with the arrow keys is taken as a click takes it: its preview, its
// information and its sizes show, and OK stores the set with a size it has.
TEST_F(OptionsPages, ASetChosenByTheKeysIsTakenAsAClickTakesIt) {
  bundle(2, QStringLiteral("Normal Only"), {0});
  bundle(4, QStringLiteral("Small And Large"), {11000, 12000});
  values.CardSize = NormalCardSize;
  values.CardSet = 2;
  auto d = open();
  orv::test::showActive(*d);
  d->PageControl1->SetActivePageIndex(TOptions::CardSetsPage);
  ASSERT_EQ(d->lbSetList->currentItem(), item(*d, QStringLiteral("Normal Only")));
  d->lbSetList->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(d->lbSetList->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  ASSERT_EQ(d->lbSetList->currentItem(), item(*d, QStringLiteral("Small And Large")));
  EXPECT_EQ(sizesEnabled(*d), (QVector<bool>{true, false, true}));
  EXPECT_EQ(d->rgCardSize->ItemIndex(), LargeCardSize);
  EXPECT_EQ(d->PreviewCardSize(), QSize(89, 120));
  ASSERT_NE(d->ShownSet(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
  EXPECT_EQ(d->lbSetList->currentItem(), item(*d, QStringLiteral("<Default>")));
  EXPECT_EQ(sizesEnabled(*d), (QVector<bool>{false, true, false}));
  EXPECT_EQ(d->PreviewCardSize(), QSize(71, 96));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
  d->done(ModalResult::Ok);
  EXPECT_EQ(d->Values().CardSet, 4);
  EXPECT_EQ(d->Values().CardSize, LargeCardSize);
}

// Del on the list removes the selected set, as the popup's command does.
TEST_F(OptionsPages, DelRemovesTheSelectedSetAfterAsking) {
  bundle(2, QStringLiteral("Normal Only"), {0});
  auto d = open();
  orv::test::showActive(*d);
  d->PageControl1->SetActivePageIndex(TOptions::CardSetsPage);
  d->lbSetList->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
  EXPECT_TRUE(questions.isEmpty()) << "the built-in set cannot be removed";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
  EXPECT_EQ(questions.size(), 1);
  EXPECT_FALSE(QFile::exists(QDir(sets).filePath(QStringLiteral("cdeck2.rcc"))));
  EXPECT_EQ(d->lbSetList->count(), 1);
}

TEST_F(OptionsPages, PaletteDisplayGreysDeepSetsAndFallsBackToTheBuiltInSetWhereverItSorts) {
  bundle(2, QStringLiteral("Deep"), {0});
  bundle(3, QStringLiteral("Shallow"), {0}, QStringLiteral("8"));
  // Sorts before "<Default>": the built-in set is found by its number, not its place.
  bundle(5, QStringLiteral("!First"), {0});
  values.CardSet = 3;
  auto d = open(8);
  d->FillCardSets();
  ASSERT_EQ(d->lbSetList->item(0)->text(), QStringLiteral("!First"));
  EXPECT_EQ(d->SelectedSetNumber(), 3);
  EXPECT_EQ(item(*d, QStringLiteral("Deep"))->foreground().color(), QColor(128, 128, 128));
  EXPECT_EQ(item(*d, QStringLiteral("Shallow"))->foreground().color(), QColor(Qt::black));
  EXPECT_FALSE(d->cbRandomCardSet->isEnabled());
  EXPECT_TRUE(messages.isEmpty());

  for (const char* deep : {"Deep", "!First"}) {
    messages.clear();
    click(*d, QLatin1String(deep));
    EXPECT_EQ(messages, QStringList{CardSetColourMessageText()});
    EXPECT_EQ(d->lbSetList->currentItem()->text(), QStringLiteral("<Default>"));
    EXPECT_EQ(d->SelectedSetNumber(), 0);
  }
  // More than 8 bits: the random box needs only two sets.
  auto deep = open(32);
  deep->FillCardSets();
  EXPECT_TRUE(deep->cbRandomCardSet->isEnabled());
}

TEST_F(OptionsPages, RemovingASetDeletesItsFileAndLeavesTheBuiltInSetShown) {
  bundle(2, QStringLiteral("Normal Only"), {0});
  bundle(5, QStringLiteral("!First"), {0});
  values.CardSet = 2;
  auto d = open();
  d->FillCardSets();
  ASSERT_TRUE(d->CanRemoveCardSet());
  answer = false;
  d->miRemovecardsetClick();
  EXPECT_TRUE(QFile::exists(QDir(sets).filePath(QStringLiteral("cdeck2.rcc"))));
  EXPECT_EQ(questions, QStringList{QStringLiteral(
                           "You are going to permanently remove 'Normal Only' card set. Are you sure you want to proceed?")});
  answer = true;
  d->miRemovecardsetClick();
  EXPECT_FALSE(QFile::exists(QDir(sets).filePath(QStringLiteral("cdeck2.rcc"))));
  EXPECT_EQ(item(*d, QStringLiteral("Normal Only")), nullptr);
  EXPECT_EQ(d->lbSetList->currentItem()->text(), QStringLiteral("<Default>"));
  ASSERT_NE(d->ShownSet(), nullptr);
  EXPECT_EQ(d->ShownSet()->SetNumber(), 0);
  // The built-in set is never offered for removal, though "!First" sorts before it.
  EXPECT_FALSE(d->CanRemoveCardSet());
  questions.clear();
  d->miRemovecardsetClick();
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_TRUE(QFile::exists(QDir(sets).filePath(QStringLiteral("cdeck5.rcc"))));

  // A file that cannot be deleted (here: gone already) keeps its item, with the message.
  d->lbSetList->setCurrentItem(item(*d, QStringLiteral("!First")));
  d->ShowCardSet(false);
  ASSERT_TRUE(QFile::remove(QDir(sets).filePath(QStringLiteral("cdeck5.rcc"))));
  messages.clear();
  d->miRemovecardsetClick();
  EXPECT_EQ(messages, QStringList{QStringLiteral(
                          "'!First' card set is used by other application or you do not have permissions to delete "
                          "this file")});
  EXPECT_NE(item(*d, QStringLiteral("!First")), nullptr);
}

// The look of a question box while it is up; it is then closed without a yes.
struct ShownBox {
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons Buttons;
};
ShownBox boxShownBy(const std::function<void()>& Ask) {
  ShownBox seen;
  QTimer once;  // gone with this call, whether a box came or not
  once.setSingleShot(true);
  QObject::connect(&once, &QTimer::timeout, [&seen] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      seen = {box->icon(), box->standardButtons()};
      box->reject();
    }
  });
  once.start(0);
  Ask();
  return seen;
}

TEST_F(OptionsPages, RemovalQuestionsShowTheIconAndButtonsOfTheirOwn) {
  bundle(2, QStringLiteral("Normal Only"), {0});
  values.CardSet = 2;
  const QString old = QDir(custom).filePath(QStringLiteral("old.bmp"));
  ASSERT_TRUE(writeFile(old, bmpBytes(filled(QSize(40, 50), Qt::red))));
  values.CardBackText = old;
  auto d = open();
  d->AskQuestion = nullptr;  // the real boxes
  d->FillCardSets();
  const ShownBox set = boxShownBy([&] { d->miRemovecardsetClick(); });
  EXPECT_EQ(set.Icon, QMessageBox::Information);
  EXPECT_EQ(set.Buttons, QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_TRUE(QFile::exists(QDir(sets).filePath(QStringLiteral("cdeck2.rcc"))));

  d->FillCardBacks();
  ASSERT_EQ(d->ChosenBack(), old);
  d->BackRightClick(d->DrawGrid1->Selected, {});
  const ShownBox back = boxShownBy([&] { d->miDeleteBackClick(); });
  EXPECT_EQ(back.Icon, QMessageBox::Question);
  EXPECT_EQ(back.Buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_TRUE(QFile::exists(old));
}

TEST_F(OptionsPages, OkLoadsACardSetOnlyOnceAPageShowedOne) {
  bundle(2, QStringLiteral("Normal Only"), {0});
  values.CardSet = 2;
  values.CardSize = 1;
  values.AutoCardSizing = false;
  values.RandomCardSet = false;
  {
    auto d = open();
    d->cbAutoCardSizing->setChecked(true);
    d->cbRandomCardSet->setChecked(true);
    d->done(ModalResult::Ok);
    // Size, automatic sizing and the random set are taken; no set is loaded.
    EXPECT_FALSE(d->Values().CardSetChanged);
    EXPECT_TRUE(d->Values().AutoCardSizing);
    EXPECT_TRUE(d->Values().RandomCardSet);
  }
  // Showing the Card Backs page fills and shows the Card Sets page first.
  for (auto page : {TOptions::CardSetsPage, TOptions::CardBacksPage}) {
    auto d = open();
    d->PageControl1->SetActivePageIndex(page);
    click(*d, QStringLiteral("<Default>"));
    d->done(ModalResult::Ok);
    EXPECT_TRUE(d->Values().CardSetChanged);
    EXPECT_EQ(d->Values().CardSet, 0);
  }
}

TEST_F(OptionsPages, PreviewShowsSuitRowsKingToAceOnGreen) {
  BundleBuilder b;
  b.addSize(12000, QSize(89, 120));
  b.rcdata(12000 + 69, bmpBytes(filled(QSize(89, 120), Qt::white)));  // the shape lets every face show
  b.remove(12000 + 52);                                                // the King of Spades from the program
  ASSERT_TRUE(b.build(QDir(sets).filePath(QStringLiteral("cdeck7.rcc"))));
  TCardSetPictures set(CardSetLibrary::Open(QDir(sets).filePath(QStringLiteral("cdeck7.rcc"))), 7, LargeCardSize);
  ASSERT_EQ(set.CardShapeSize(), QSize(89, 120));
  const QSize card(89, 120);
  const QRect all(QPoint(0, 0), CardSetPreviewSize(card, {}));
  QImage out(all.size(), QImage::Format_RGB32);
  PaintCardSetPreview(out, all, set);
  const auto at = [&](int Row, int Column) { return out.copy(QRect(CardSetPreviewCorner(Row, Column, card), card)); };
  // Rows Clubs, Diamonds, Spades, Hearts; the King leftmost, the Ace rightmost.
  EXPECT_EQ(orv::testing::tagOf(at(1, 0)), 12000 + 13);
  EXPECT_EQ(orv::testing::tagOf(at(2, 12)), 12000 + 14);
  EXPECT_EQ(orv::testing::tagOf(at(3, 1)), 12000 + 51);
  EXPECT_EQ(orv::testing::tagOf(at(4, 0)), 12000 + 39);
  // A face the bundle lacks comes from the program's own pictures.
  EXPECT_EQ(orv::testing::tagOf(at(3, 12)), 12000 + 40);
  EXPECT_EQ(orv::testing::tagOf(at(3, 0)), -1);
  EXPECT_EQ(at(3, 0).pixel(44, 60), ResourceModule::program().bitmap(QStringLiteral("52")).pixel(44, 60) | 0xFF000000);
  EXPECT_EQ(out.pixel(2, 2), CardSetPreviewGreen);
  EXPECT_EQ(out.pixel(4 + 89 + 1, 50), CardSetPreviewGreen);

  // A clip paints the same pixels at its own origin.
  const QRect clip(200, 130, 150, 90);
  QImage part(clip.size(), QImage::Format_RGB32);
  PaintCardSetPreview(part, clip, set);
  EXPECT_EQ(part, out.copy(clip));
}

// --- Card Backs ---

TEST(CardBackFolders, JpegNamesAreCheckedOnlyForDotJpg) {
  orvInitResources();
  QTemporaryDir dir;
  const QByteArray good = encodeJpeg(filled(QSize(30, 40), Qt::blue));
  ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("good.JPG")), good));
  ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("broken.jpg")), QByteArray("\xFF\xD8 cut short", 12)));
  ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("untested.jpeg")), QByteArray("not a picture")));
  ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("plain.bmp")), bmpBytes(filled(QSize(20, 20), Qt::red))));
  ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("my.back.BMP")), bmpBytes(filled(QSize(20, 20), Qt::red))));
  ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("other.png")), QByteArray("png")));
  QStringList names;
  for (const TNamedBitmap& e : ListBackFolder(dir.path())) {
    names << e.Name;
    EXPECT_EQ(QFileInfo(e.FileName).absolutePath(), dir.path());
    EXPECT_EQ(e.FileSize, QFileInfo(e.FileName).size());
  }
  names.sort();
  EXPECT_EQ(names, (QStringList{"Good", "My", "Plain", "Untested"}));

  // Previews: the picture inside the card, the window colour outside its shape; an
  // unreadable file gives none.
  const TCardBackFrames frames = LoadCardBackFrames();
  QSize size;
  const QImage preview =
      LoadCardBackPicture(dir.filePath(QStringLiteral("good.JPG")), true, frames, QColor(10, 200, 10), &size);
  ASSERT_EQ(preview.size(), QSize(71, 96));
  EXPECT_EQ(size, QSize(30, 40));
  EXPECT_GT(qBlue(preview.pixel(35, 48)), 200);
  EXPECT_LT(qRed(preview.pixel(35, 48)), 50);
  EXPECT_EQ(preview.pixel(0, 0), qRgb(10, 200, 10));
  EXPECT_TRUE(LoadCardBackPicture(dir.filePath(QStringLiteral("untested.jpeg")), true, frames, Qt::white).isNull());
}

TEST_F(OptionsPages, ChosenBackIsFoundAndChoosingGivesTheBackNumberOrThePicture) {
  ASSERT_TRUE(writeFile(QDir(custom).filePath(QStringLiteral("mine.bmp")), bmpBytes(filled(QSize(40, 50), Qt::red))));
  QDir(decks).mkpath(QStringLiteral("Photos"));
  const QString photo = QDir(decks).filePath(QStringLiteral("Photos/sea.bmp"));
  ASSERT_TRUE(writeFile(photo, bmpBytes(filled(QSize(40, 50), Qt::blue))));

  values.CardBackText = QStringLiteral("13");
  values.HideBorder = true;
  auto d = open();
  d->PageControl1->SetActivePageIndex(TOptions::CardBacksPage);
  EXPECT_EQ(d->TreeView1->currentItem(), d->StandardNode());
  EXPECT_FALSE(d->cbHideBorder->isEnabled());
  EXPECT_EQ(backNames(*d), (QStringList{"Card set back", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
  EXPECT_EQ(d->DrawGrid1->Selected, 0);
  // Selecting a folder makes its first picture the chosen back.
  d->TreeView1->setCurrentItem(d->CustomNode());
  EXPECT_TRUE(d->cbHideBorder->isEnabled());
  EXPECT_EQ(d->ChosenBack(), QDir(custom).filePath(QStringLiteral("mine.bmp")));
  d->done(ModalResult::Ok);

  // Applied as the Options command does: a picture is back 100 with its path.
  TBoard board;
  CardSetHost cards;
  TSessionSettings session;
  TOptionsLive liveState{live, board, *ctx, cards, session};
  TOptionsHooks hooks;
  hooks.LoadCardSet = [](CardSetHost&, int, int, int, int) { return false; };
  hooks.LoadCustomBack = [](const QString&, int) { return true; };
  GameInfoTable info;
  const auto apply = [&](const TOptionsValues& V) {
    const TBackBefore before = PrepareBackForOptions(cards, *ctx);
    ApplyOptionsValues(V, liveState, before, TFavoritesTarget{info, nullptr, 0}, QString(), hooks);
  };
  apply(d->Values());
  EXPECT_EQ(cards.Back, 100);
  EXPECT_EQ(cards.CustBackFile, QDir(custom).filePath(QStringLiteral("mine.bmp")));
  EXPECT_EQ(ctx->CustomBackStyle, 1);

  // Found again in its folder, and back 13 chosen from "Standard".
  values.CardBackText = photo;
  auto again = open();
  again->FillCardBacks();
  EXPECT_EQ(again->TreeView1->currentItem()->text(0), QStringLiteral("Photos"));
  EXPECT_EQ(backNames(*again), QStringList{QStringLiteral("Sea")});
  EXPECT_EQ(again->DrawGrid1->Selected, 0);
  again->TreeView1->setCurrentItem(again->StandardNode());
  again->ChooseBack(0);
  again->done(ModalResult::Ok);
  apply(again->Values());
  EXPECT_EQ(cards.Back, 13);
  EXPECT_EQ(cards.CustBackFile, QStringLiteral("13"));

  // A chosen back in no known folder selects nothing and stays.
  values.CardBackText = dir.filePath(QStringLiteral("elsewhere.bmp"));
  auto lost = open();
  lost->FillCardBacks();
  EXPECT_EQ(lost->TreeView1->currentItem(), nullptr);
  EXPECT_EQ(lost->ChosenBack(), values.CardBackText);
}

// The grid of backs is used from the keyboard: the arrows, Home, End and the page keys
// move the selection and choose the back, Space chooses the cell the keys stand on, a
// focused cell that is not the chosen one is framed in red, and Del deletes a back of
// the player's own after asking.
TEST_F(OptionsPages, TheGridOfBacksIsUsedFromTheKeyboard) {
  for (const char* n : {"aa", "bb", "cc", "dd", "ee", "ff"})
    ASSERT_TRUE(writeFile(QDir(custom).filePath(QStringLiteral("%1.bmp").arg(QLatin1String(n))),
                          bmpBytes(filled(QSize(40, 50), Qt::red))));
  values.CardBackText = QStringLiteral("3");
  auto d = open();
  orv::test::showActive(*d);
  d->PageControl1->SetActivePageIndex(TOptions::CardBacksPage);
  ASSERT_EQ(d->TreeView1->currentItem(), d->StandardNode());
  // Backs: "Card set back", "1".."12"; back 3 is the fourth cell.
  ASSERT_EQ(d->DrawGrid1->Selected, 3);
  QTest::keyClick(d->TreeView1, Qt::Key_Tab);
  ASSERT_TRUE(d->DrawGrid1->hasFocus()) << "Tab goes from the folders to the grid";
  struct Step {
    Qt::Key Key;
    int Cell;
    const char* Back;
  };
  for (const Step& s : {Step{Qt::Key_Left, 2, "2"}, Step{Qt::Key_Down, 6, "6"}, Step{Qt::Key_End, 12, "12"},
                        Step{Qt::Key_Right, 12, "12"}, Step{Qt::Key_Home, 0, "13"}, Step{Qt::Key_Up, 0, "13"}}) {
    QTest::keyClick(QApplication::focusWidget(), s.Key);
    EXPECT_EQ(d->DrawGrid1->Selected, s.Cell) << s.Key;
    EXPECT_EQ(d->ChosenBack(), QLatin1String(s.Back)) << s.Key;
  }
  // The page keys move by the rows the grid shows.
  const int page = std::max(1, d->DrawGrid1->parentWidget()->height() / TBackCellGrid::CellHeight) * 4;
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
  EXPECT_EQ(d->DrawGrid1->Selected, std::min(page, 12));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
  EXPECT_EQ(d->DrawGrid1->Selected, 0);
  d->done(ModalResult::Ok);
  EXPECT_EQ(d->Values().CardBackText, QStringLiteral("13"));

  // A chosen back that is not in its folder: nothing is selected, and the first cell,
  // where the keys stand, is framed in red while the grid has the focus.
  values.CardBackText = QDir(custom).filePath(QStringLiteral("gone.bmp"));
  auto lost = open();
  orv::test::showActive(*lost);
  lost->PageControl1->SetActivePageIndex(TOptions::CardBacksPage);
  ASSERT_EQ(lost->TreeView1->currentItem(), lost->CustomNode());
  ASSERT_EQ(lost->DrawGrid1->Selected, -1);
  const auto redAtEdge = [&] {
    const QImage shot = lost->DrawGrid1->grab().toImage();
    const QRect cell = lost->DrawGrid1->CellRect(0);
    return QColor(shot.pixel(cell.left() + cell.width() / 2, cell.top())) == QColor(Qt::red);
  };
  EXPECT_FALSE(redAtEdge());
  lost->DrawGrid1->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(redAtEdge());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(lost->DrawGrid1->Selected, 0);
  EXPECT_EQ(lost->ChosenBack(), lost->BackList().front().FileName);
  EXPECT_FALSE(redAtEdge()) << "the chosen cell has the selection frame only";

  // Del deletes the back the keys stand on, after asking.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  const TNamedBitmap second = lost->BackList().at(1);
  answer = false;
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
  EXPECT_TRUE(QFile::exists(second.FileName));
  answer = true;
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
  EXPECT_EQ(questions.last(), QStringLiteral("Are you sure you want to delete card back '%1'?").arg(second.Name));
  EXPECT_FALSE(QFile::exists(second.FileName));
  EXPECT_EQ(backNames(*lost).size(), 5);
  EXPECT_FALSE(backNames(*lost).contains(second.Name));
}

TEST_F(OptionsPages, CustomBacksAreMadeDeletedAndOnlyTheyHaveThePopup) {
  ASSERT_TRUE(writeFile(QDir(custom).filePath(QStringLiteral("old.bmp")), bmpBytes(filled(QSize(40, 50), Qt::red))));
  const QString source = dir.filePath(QStringLiteral("photo.bmp"));
  ASSERT_TRUE(writeFile(source, bmpBytes(filled(QSize(200, 100), Qt::darkCyan))));
  values.CardBackText = QStringLiteral("3");
  auto d = open();
  d->FillCardBacks();
  d->BackRightClick(2, {});
  EXPECT_EQ(popups, 0);
  EXPECT_EQ(d->ChosenBack(), QStringLiteral("2"));

  // A broken ".JPG" is refused before the editor opens.
  const QString broken = dir.filePath(QStringLiteral("broken.JPG"));
  ASSERT_TRUE(writeFile(broken, QByteArray("\xFF\xD8 no end", 9)));
  pictureFile = broken;
  int editors = 0;
  child = [&](QDialog& D) {
    auto* editor = dynamic_cast<TMakeBackDlg*>(&D);
    if (!editor) return int(ModalResult::Cancel);
    ++editors;
    EXPECT_EQ(editor->SourceFile, source);
    EXPECT_EQ(QSize(editor->CardWidth, editor->CardHeight), QSize(71, 96));
    EXPECT_TRUE(editor->LoadPicture());
    editor->Edit1->setText(QStringLiteral("Seaside"));
    editor->done(ModalResult::Ok);
    return editor->result();
  };
  d->CardBackBtnClick();
  EXPECT_EQ(messages, QStringList{QStringLiteral("Invalid JPEG file")});
  EXPECT_EQ(editors, 0);
  EXPECT_EQ(live.PicturesFolder, dir.path());

  pictureFile = source;
  d->CardBackBtnClick();
  EXPECT_EQ(editors, 1);
  EXPECT_EQ(d->TreeView1->currentItem(), d->CustomNode());
  EXPECT_EQ(d->ChosenBack(), QDir(custom).filePath(QStringLiteral("Seaside.bmp")));

  // Under "Custom" the right click opens the popup; deleting asks first.
  const int seaside = d->DrawGrid1->Selected;
  d->BackRightClick(seaside, {});
  EXPECT_EQ(popups, 1);
  answer = false;
  d->miDeleteBackClick();
  EXPECT_TRUE(QFile::exists(QDir(custom).filePath(QStringLiteral("Seaside.bmp"))));
  answer = true;
  d->miDeleteBackClick();
  EXPECT_EQ(questions.last(), QStringLiteral("Are you sure you want to delete card back 'Seaside'?"));
  EXPECT_FALSE(QFile::exists(QDir(custom).filePath(QStringLiteral("Seaside.bmp"))));
  EXPECT_EQ(backNames(*d), QStringList{QStringLiteral("Old")});
  EXPECT_EQ(d->ChosenBack(), QDir(custom).filePath(QStringLiteral("old.bmp")));

  // "Properties" of the remaining back.
  d->BackRightClick(0, {});
  QString sizeShown, dimensions;
  child = [&](QDialog& D) {
    if (auto* prop = dynamic_cast<TCardBackProp*>(&D)) {
      sizeShown = prop->lbSize->text();
      dimensions = prop->lbDimensions->text();
    }
    return int(ModalResult::Cancel);
  };
  d->Properties1Click();
  EXPECT_EQ(dimensions, QStringLiteral("40 x 50 pixels"));
  EXPECT_EQ(sizeShown, QStringLiteral("%1 KB").arg(std::llround(QFileInfo(QDir(custom).filePath("old.bmp")).size() / 1024.0)));
}

// --- Graphics and Background ---

TEST_F(OptionsPages, ShadowPreviewUsesTheEnginesOffsetsAndTheChosenStyle) {
  ctx->ShadowOffsetX = 10;
  ctx->ShadowOffsetY = 6;
  const QSize size(308, 141);
  const QColor page(200, 200, 200);
  const int x0 = (308 - 71) / 2, y0 = (141 - 98) / 2;
  // Right of the card, inside where the offset shadow lies.
  const QPoint beside(x0 + 71 + 5, y0 + 50);
  struct Case {
    bool Shadow;
    int Style;
    QRgb Beside;
  };
  for (const Case& c : {Case{false, 1, page.rgb()}, Case{true, 1, qRgb(80, 80, 80)}, Case{true, 0, qRgb(80, 80, 80)}}) {
    SCOPED_TRACE(c.Style);
    const QImage img = ShadowPreviewImage(size, page, c.Shadow, c.Style, {ctx->ShadowOffsetX, ctx->ShadowOffsetY});
    EXPECT_EQ(img.pixel(beside), c.Beside);
    // The card itself: white inside its shape.
    EXPECT_EQ(img.pixel(x0 + 10, y0 + 40), qRgb(255, 255, 255));
  }
  // Blurred and sharp differ only along the edge; dotted leaves every other pixel.
  const QImage sharp = ShadowPreviewImage(size, page, true, 1, {10, 6});
  const QImage blurred = ShadowPreviewImage(size, page, true, 0, {10, 6});
  EXPECT_NE(sharp.pixel(x0 + 71 + 10, y0 + 50), blurred.pixel(x0 + 71 + 10, y0 + 50));
  const QImage dotted = ShadowPreviewImage(size, page, true, 2, {10, 6});
  EXPECT_NE(dotted.pixel(beside), dotted.pixel(beside + QPoint(1, 0)));

  auto d = open(8);
  // Palette displays: only the dotted shadow, no mouse highlight.
  EXPECT_FALSE(d->rgCardShadow->Button(0)->isEnabled());
  EXPECT_FALSE(d->rgCardShadow->Button(1)->isEnabled());
  EXPECT_TRUE(d->rgCardShadow->Button(2)->isEnabled());
  EXPECT_FALSE(d->cbMouseHighlight->isEnabled());
  d->tbDragSpeed->setValue(1);
  d->tbClickSpeed->setValue(7);
  d->btnDragSteps->click();
  d->btnClickSteos->click();
  d->done(ModalResult::Ok);
  EXPECT_EQ(d->Values().DropSlideSpeed, 5);
  EXPECT_EQ(d->Values().MoveSpeed, 4);
}

TEST_F(OptionsPages, BackgroundColourFadeAndAGonePictureFile) {
  values.Pattern_Type = 2;
  values.Pattern_File = dir.filePath(QStringLiteral("gone.jpg"));
  values.GradientOn = true;
  values.GradientDirection = 0;
  auto d = open();
  d->PageControl1->SetActivePageIndex(TOptions::BackgroundPage);
  EXPECT_EQ(messages, QStringList{QStringLiteral("Cannot open file ") + values.Pattern_File});
  EXPECT_TRUE(d->FadeCB->isEnabled());
  EXPECT_TRUE(d->DirectionRG->isEnabled());

  colour = QColor(255, 0, 0);
  d->Color_BtnClick();
  d->Color_BtnClick();
  // The colour dialog starts green, then at its last colour.
  EXPECT_EQ(colourStarts, (std::vector<QColor>{QColor(0, 128, 0), QColor(255, 0, 0)}));
  const QImage& fade = d->BackgroundPreview();
  EXPECT_EQ(fade.pixel(5, 0), qRgb(255, 0, 0));
  EXPECT_EQ(fade.pixel(5, fade.height() - 1), qRgb(0, 0, 0));
  EXPECT_EQ(fade.pixel(0, 10), fade.pixel(fade.width() - 1, 10));
  d->DirectionRG->Button(1)->click();
  EXPECT_EQ(d->BackgroundPreview().pixel(0, 10), qRgb(255, 0, 0));
  d->FadeCB->click();
  EXPECT_FALSE(d->DirectionRG->isEnabled());
  EXPECT_EQ(d->BackgroundPreview().pixel(200, 190), qRgb(255, 0, 0));
  d->done(ModalResult::Ok);
  EXPECT_EQ(d->Values().Pattern_Type, 0);
  EXPECT_EQ(d->Values().BoardColor, 0x0000FF);
  EXPECT_FALSE(d->Values().GradientOn);
  EXPECT_EQ(d->Values().GradientDirection, 1);
}

// The picture that is gone is something the player must choose again: the box warns.
TEST_F(OptionsPages, AGonePictureFileIsToldWithTheExclamationIcon) {
  values.Pattern_Type = 2;
  values.Pattern_File = dir.filePath(QStringLiteral("gone.jpg"));
  auto d = open();
  d->ShowMessage = nullptr;  // the real box
  const ShownBox box = boxShownBy([&] { d->PageControl1->SetActivePageIndex(TOptions::BackgroundPage); });
  EXPECT_EQ(box.Icon, QMessageBox::Warning);
  EXPECT_EQ(box.Buttons, QMessageBox::Ok);
}

// The previews of a picture file keep no more than they show, and show what they showed
// with the whole picture: its left part and, of a taller picture, its middle rows.
TEST_F(OptionsPages, PicturePreviewsKeepOnlyWhatTheyShow) {
  for (const QSize size : {QSize(900, 1401), QSize(1000, 150), QSize(120, 90)}) {
    SCOPED_TRACE(size.width());
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) picture.setPixel(x, y, qRgb(x & 255, y & 255, (x + 3 * y) & 255));
    const QString file = dir.filePath(QStringLiteral("picture%1.bmp").arg(size.width()));
    ASSERT_TRUE(writeFile(file, bmpBytes(picture)));
    QImage tiled;  // what a preview held before: the whole picture, tiled when small
    TilePicture(picture, tiled, BackgroundTileWidth, BackgroundTileHeight, false);
    // The label as it shows Shown, and as it shows the whole picture.
    const auto sameLook = [&tiled](QLabel& Label) {
      Label.show();
      const QImage shown = Label.grab().toImage();
      Label.setPixmap(QPixmap::fromImage(tiled));
      return shown == Label.grab().toImage();
    };

    values.Pattern_Type = 2;
    values.Pattern_File = file;
    auto d = open();
    d->PageControl1->SetActivePageIndex(TOptions::BackgroundPage);
    const bool small = size.width() < BackgroundTileWidth && size.height() < BackgroundTileHeight;
    const QSize most = small ? tiled.size() : QSize(BackgroundTileWidth, BackgroundTileHeight + 1);
    EXPECT_LE(d->BackgroundPreview().width(), most.width());
    EXPECT_LE(d->BackgroundPreview().height(), most.height());
    EXPECT_TRUE(sameLook(*d->Image1)) << "options page";

    TPictureFormContext c;
    c.PatternType = 2;
    c.PatternFile = file;
    TPictureForm form(c);
    EXPECT_TRUE(sameLook(*form.Image1)) << "chooser, opened on the file";
    TPictureForm chooser(TPictureFormContext{});
    chooser.AskFile = [&file](const QString&) { return file; };
    ASSERT_TRUE(chooser.Button1Click());
    EXPECT_TRUE(sameLook(*chooser.Image1)) << "chooser, file chosen";
  }
}

TEST_F(OptionsPages, PictureChooserAppliesAtOnceAndItsChoiceBecomesTheWorkingKind) {
  values.Pattern_Type = 0;
  values.Pattern_Name = QStringLiteral("Wood2");
  auto d = open();
  d->PageControl1->SetActivePageIndex(TOptions::BackgroundPage);
  child = [&](QDialog& D) {
    auto* form = dynamic_cast<TPictureForm*>(&D);
    if (!form) return int(ModalResult::Cancel);
    EXPECT_EQ(form->SelectedName(), QStringLiteral("Wood2"));
    form->cbRandomBG->setChecked(true);
    form->ListBox1->setCurrentRow(0);  // Cloth1
    form->ListBox1Click();
    form->Button2Click();
    return int(ModalResult::Cancel);
  };
  d->Picture_BtnClick();
  // "&Apply" put the picture on the board and set the random box, whatever followed.
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].second, QStringLiteral("Cloth1"));
  EXPECT_TRUE(live.RandomBackground);
  EXPECT_FALSE(d->FadeCB->isEnabled());

  QImage chosen;
  child = [&](QDialog& D) {
    auto* form = dynamic_cast<TPictureForm*>(&D);
    if (!form) return int(ModalResult::Cancel);
    form->cbRandomBG->setChecked(false);
    form->ListBox1->setCurrentRow(14);  // Wood4
    form->ListBox1Click();
    chosen = form->Preview;
    return int(ModalResult::Ok);
  };
  d->Picture_BtnClick();
  EXPECT_FALSE(live.RandomBackground);
  EXPECT_FALSE(chosen.isNull());
  EXPECT_EQ(d->BackgroundPreview(), chosen);
  EXPECT_EQ(d->Values().Pattern_Type, 1);
  EXPECT_EQ(d->Values().Pattern_Name, QStringLiteral("Wood4"));

  // A picture file chosen in the chooser closes it and makes the working kind 2.
  const QString file = dir.filePath(QStringLiteral("lake.bmp"));
  ASSERT_TRUE(writeFile(file, bmpBytes(filled(QSize(100, 100), Qt::darkBlue))));
  child = [&](QDialog& D) {
    auto* form = dynamic_cast<TPictureForm*>(&D);
    if (!form) return int(ModalResult::Cancel);
    form->AskFile = [&](const QString&) { return file; };
    EXPECT_TRUE(form->Button1Click());
    return form->result();
  };
  d->Picture_BtnClick();
  EXPECT_EQ(d->BackgroundPreview().size(), QSize(300, 200));
  d->done(ModalResult::Ok);
  EXPECT_EQ(d->Values().Pattern_Type, 2);
  EXPECT_EQ(d->Values().Pattern_File, file);
  EXPECT_EQ(d->Values().Pattern_Name, QStringLiteral("Wood4"));
}


// Ctrl+Tab walks the eight pages in order; each page that fills itself does so the first
// time it comes up, and the walk wraps back to "Preferences".
TEST_F(OptionsPages, CtrlTabWalksThePagesAndFillsEachOnFirstShow) {
  auto d = open();
  d->show();
  QCoreApplication::processEvents();
  ASSERT_EQ(d->PageControl1->PageCount(), 8);
  EXPECT_EQ(d->lbSetList->count(), 0);
  EXPECT_EQ(d->TreeView1->topLevelItemCount(), 0);
  EXPECT_FALSE(d->FavoritesLoaded());
  QList<int> seen;
  for (int i = 0; i < 8; ++i) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    QApplication::sendEvent(d->PageControl1, &key);
    seen << d->PageControl1->ActivePageIndex();
    switch (seen.last()) {
      case TOptions::CardSetsPage: EXPECT_GT(d->lbSetList->count(), 0); break;
      case TOptions::CardBacksPage: EXPECT_GT(d->TreeView1->topLevelItemCount(), 0); break;
      case TOptions::FavoritesPage: EXPECT_TRUE(d->FavoritesLoaded()); break;
      default: break;
    }
  }
  EXPECT_EQ(seen, (QList<int>{1, 2, 3, 4, 5, 6, 7, 0}));
  d->done(ModalResult::Cancel);
}

}  // namespace
