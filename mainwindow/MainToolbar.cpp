/*
 * Builds and runs the main window's button bar, the demonstration bar and the four docks around
 * the board. A table of thirteen commands gives each button its code, name, caption and hint. The
 * saved configuration string moves entries from the spare list to the toolbar list, and the
 * buttons are then made from that list, sized, styled and given glyphs for the current look. The
 * buttons, the menus and the window share the settings in m_.S, so a menu click changes a setting
 * first and then lays out or styles the bar again. Clicks leave through callbacks, while the bar's
 * size and dock feed the board's drawing offsets.
 */
#include "mainwindow/MainToolbar.h"

#include "cardtable/BoardScrollBox.h"
#include "cardtable/CardImages.h"
#include "cardtable/TBoard.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "mainwindow/MainForm.h"
#include "widgets/toolbars/DockBarTlbr.h"
#include "widgets/toolbars/PopupActionBarEx.h"
#include "widgets/toolbars/ToolWindowLayout.h"
#include "widgets/toolbars/ToolbarButton.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>

namespace orv {

namespace {

// Row order matters: the entry for a code is found at index code - 1, so the codes must run from 1
// without gaps. The names are keys as well, since both lists identify their entries by name.
constexpr std::array<TToolButtonInfo, ToolbarCodeCount> kCatalogue = {{
    {1, "Select Direzuvev", "Select", "Select Direzuvev|"},
    {2, "Undo", "Undo", "Undo|"},
    {3, "Redo", "Redo", "Redo|"},
    {4, "Show Next Move", "Next", "Show Next Move|"},
    {5, "Autoplay", "Autoplay", "Autoplay|"},
    {6, "Statistics", "Statistics", "Statistics|"},
    {7, "Options", "Options", "Options|"},
    {8, "Help", "Help", "Help|"},
    {9, "New Game", "New", "New Game|"},
    {10, "Restart Game", "Restart", "Restart Game|"},
    {11, "Open Game", "Open", "Open Game|"},
    {12, "Save Game", "Save", "Save Game|"},
    {13, "Exit", "Exit", "Exit|"},
}};

// The order the catalogue is made in: Exit first, then the rest by code.
constexpr int kCatalogueOrder[ToolbarCodeCount] = {13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// Pads with a zero, so 7 becomes "07" and 13 stays "13". Resource names and the saved
// configuration both use this form.
QString twoDigits(int Code) { return QStringLiteral("%1").arg(Code, 2, 10, QLatin1Char('0')); }

// Keeps the part before the bar: "New Game|" gives "New Game".
QString shortHint(const char* Hint) { return QString::fromLatin1(Hint).section(QLatin1Char('|'), 0, 0); }

// The demonstration buttons' glyphs, drawn here: play, pause and stop, normal and
// disabled cell side by side.
QImage demoGlyph(int Kind) {
  QImage img(32, 16, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  for (int cell = 0; cell < 2; ++cell) {
    // The second cell is grey whatever the kind, and any kind other than 0 or 1 is drawn as stop.
    const QColor fill = cell == 0 ? (Kind == 0 ? QColor(40, 150, 60) : Kind == 1 ? QColor(40, 90, 180) : QColor(190, 50, 40))
                                  : QColor(160, 160, 160);
    p.setPen(QPen(cell == 0 ? fill.darker(160) : QColor(120, 120, 120), 1));
    p.setBrush(fill);
    // The second cell starts at x = 16, so the first pause bar, 3.5 from the cell's edge, is drawn
    // there at 19.5. With a pen one pixel wide, half coordinates make straight edges cover whole
    // pixels and stay sharp under antialiasing.
    const int x = cell * 16;
    if (Kind == 0) {
      QPainterPath path;
      path.moveTo(x + 4.5, 2.5);
      path.lineTo(x + 13.5, 8);
      path.lineTo(x + 4.5, 13.5);
      path.closeSubpath();
      p.drawPath(path);
    } else if (Kind == 1) {
      p.drawRect(QRectF(x + 3.5, 2.5, 3.5, 11));
      p.drawRect(QRectF(x + 9.5, 2.5, 3.5, 11));
    } else {
      p.drawRect(QRectF(x + 3.5, 3.5, 9, 9));
    }
  }
  return img;
}

}  // namespace

const std::array<TToolButtonInfo, ToolbarCodeCount>& ToolButtonCatalogue() { return kCatalogue; }

// Returns null for a code outside the table, including 0, which the configuration uses for a
// separator.
const TToolButtonInfo* ToolButtonByCode(int Code) {
  return Code >= 1 && Code <= ToolbarCodeCount ? &kCatalogue[static_cast<size_t>(Code - 1)] : nullptr;
}

const TToolButtonInfo* ToolButtonByName(const QString& Name) {
  for (const auto& b : kCatalogue)
    if (Name == QLatin1String(b.Name)) return &b;
  return nullptr;
}

// Gives an empty string for a name that is not in the catalogue. In a joined configuration that
// leaves an empty part, which the parser skips.
QString ToolbarCodeOfName(const QString& Name) {
  if (Name == QLatin1String(SeparatorName)) return QStringLiteral("00");
  const TToolButtonInfo* b = ToolButtonByName(Name);
  return b ? twoDigits(b->Code) : QString();
}

// The palette display is tested first, so it overrides both the old style and the button size.
// Otherwise the old style has one set for both sizes, and the XP look has two: Undo, code 2, is
// "TB02" in the old style, "LXPTB02" large and "SXPTB02" small.
QString GlyphResourceName(int Code, const TGlyphLook& Look) {
  QString prefix;
  if (IsPaletteDisplay(Look.ScreenColorBits)) prefix = QStringLiteral("TD");
  else if (Look.OldStyle) prefix = QStringLiteral("TB");
  else prefix = Look.Large ? QStringLiteral("LXPTB") : QStringLiteral("SXPTB");
  return prefix + twoDigits(Code);
}

// Separate masks exist for the XP glyphs alone, such as "MLXPTB02" for a large Undo. An empty name
// tells the reader to load no mask.
QString MaskResourceName(int Code, const TGlyphLook& Look) {
  if (IsPaletteDisplay(Look.ScreenColorBits) || Look.OldStyle) return {};
  return (Look.Large ? QStringLiteral("MLXPTB") : QStringLiteral("MSXPTB")) + twoDigits(Code);
}

TToolBmpRec ReadToolBmp(int Code, const TGlyphLook& Look, const ResourceModule& Res) {
  TToolBmpRec r;
  r.Glyph = Res.bitmap(GlyphResourceName(Code, Look));
  const QString mask = MaskResourceName(Code, Look);
  if (!mask.isEmpty()) r.Mask = Res.bitmap(mask);
  // A bitmap wider than it is high is taken as two cells side by side: 32 by 16 counts as two
  // glyphs, 16 by 16 as one. A missing bitmap counts as one.
  r.NumGlyphs = !r.Glyph.isNull() && r.Glyph.width() > r.Glyph.height() ? 2 : 1;
  return r;
}

// Puts every button in the spare list and leaves the toolbar list empty. It has to run before a
// configuration is parsed, because parsing takes its entries from the spares. Without a loader the
// entries get empty pictures.
void TToolbarLists::InitializeToolbtns(const std::function<TToolBmpRec(int Code)>& Loader) {
  ToolbarButtonList.clear();
  SpareButtonList.clear();
  for (int code : kCatalogueOrder) {
    auto bmp = std::make_shared<TToolBmpRec>(Loader ? Loader(code) : TToolBmpRec{});
    SpareButtonList.push_back({QString::fromLatin1(kCatalogue[static_cast<size_t>(code - 1)].Name), bmp});
  }
}

// Moves the named entries from the spares to the end of the toolbar list, in the order written:
// "09,00,02" gives New Game, a separator and Undo. A button leaves the spares when it is taken, so
// a repeated code adds nothing the second time, while separators may repeat. Unknown and empty
// parts are skipped.
void TToolbarLists::ParseToolbarConfig(const QString& Config) {
  QString rest = Config;
  while (!rest.isEmpty()) {
    const int comma = rest.indexOf(QLatin1Char(','));
    const QString part = comma < 0 ? rest : rest.left(comma);
    rest = comma < 0 ? QString() : rest.mid(comma + 1);
    if (part == QLatin1String("00")) {
      ToolbarButtonList.push_back({QString::fromLatin1(SeparatorName), nullptr});
      continue;
    }
    // Codes are compared exactly, as they are written: "9" or " 09" name nothing.
    const TToolButtonInfo* info = nullptr;
    for (const auto& b : kCatalogue)
      if (part == twoDigits(b.Code)) info = &b;
    if (!info) continue;
    const QString name = QString::fromLatin1(info->Name);
    for (auto it = SpareButtonList.begin(); it != SpareButtonList.end(); ++it)
      if (it->Name == name) {
        // The copy shares its picture record with the entry it came from, so the pictures are not
        // loaded again. The erase invalidates the iterator, which is why the loop must end here.
        ToolbarButtonList.push_back(*it);
        SpareButtonList.erase(it);
        break;
      }
  }
}

// The reverse of parsing: a separator is written as "00", and an empty toolbar gives an empty
// string.
QString TToolbarLists::BuildToolbarConfig() const {
  QStringList codes;
  for (const auto& e : ToolbarButtonList) codes << ToolbarCodeOfName(e.Name);
  return codes.join(QLatin1Char(','));
}

bool TToolbarLists::OnToolbar(int Code) const {
  const TToolButtonInfo* info = ToolButtonByCode(Code);
  if (!info) return false;
  for (const auto& e : ToolbarButtonList)
    if (e.Name == QLatin1String(info->Name)) return true;
  return false;
}

// Adds 2 to the setting as a mark while the hint button is present and takes it off when the
// button goes: 1 becomes 3, and later 1 again. A value of 0 to 3 that already fits is returned
// unchanged, so the toolbar can be rebuilt repeatedly without the mark adding up.
int CollectStatisticsWithHintMark(int Value, bool HintButtonPresent) {
  if (HintButtonPresent && Value < 2) return Value + 2;
  if (!HintButtonPresent && Value >= 2) return Value - 2;
  return Value;
}

// At 96 dots per inch the size is 51; anything above that, such as 120, gives 59.
int LargeButtonSizeFor(double DotsPerInch) { return DotsPerInch > 96.0 ? 59 : 51; }

// --- the window's toolbars ---

TMainToolbar::TMainToolbar(TMain_F& Main) : QObject(&Main), m_(Main) {
  QScreen* screen = Main.screen();
  LargeButtonSize = LargeButtonSizeFor(screen ? screen->logicalDotsPerInch() : 96.0);

  // The docks around the board: the top dock across the first row, the left dock, the
  // board and the right dock in the second, the bottom dock across the third.
  QWidget* board = Main.takeCentralWidget();
  frame_ = new QWidget(&Main);
  auto* grid = new QGridLayout(frame_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  Dock1 = new TToolDock(frame_, dpTop);
  Dock1->setObjectName(QStringLiteral("Dock1"));
  Dock1->SetBoundLines(blTop);
  Dock2 = new TToolDock(frame_, dpBottom);
  Dock2->setObjectName(QStringLiteral("Dock2"));
  Dock2->SetBoundLines(blBottom);
  Dock3 = new TToolDock(frame_, dpRight);
  Dock3->setObjectName(QStringLiteral("Dock3"));
  Dock3->SetBoundLines(blRight);
  Dock4 = new TToolDock(frame_, dpLeft);
  Dock4->setObjectName(QStringLiteral("Dock4"));
  Dock4->SetBoundLines(blLeft);
  grid->addWidget(Dock1, 0, 0, 1, 3);
  grid->addWidget(Dock4, 1, 0);
  if (board) grid->addWidget(board, 1, 1);
  grid->addWidget(Dock3, 1, 2);
  grid->addWidget(Dock2, 2, 0, 1, 3);
  // The middle cell takes all the spare space, so the docks keep to the room they need and the
  // board grows with the window.
  grid->setRowStretch(1, 1);
  grid->setColumnStretch(1, 1);
  Main.setCentralWidget(frame_);

  Toolbar2 = new TToolbar();
  Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
  Toolbar2->SetCaption(QStringLiteral("Toolbar"));
  // A row of the top dock to itself, behind a single grip.
  Toolbar2->SetDragHandleStyle(dhSingle);
  Toolbar2->SetFullSize(true);
  Toolbar2->SetDockPos(0);
  Toolbar2->SetDefaultDock(Dock1);
  Toolbar2->SetDockedTo(Dock1);
  // Closing the bar by its own button must also clear the setting and tell the listener, as no
  // menu command was involved. The handlers are set after the first docking, so that step does not
  // reach them; the constructor works out the offsets itself at the end.
  Toolbar2->OnClose = [this](TCustomToolWindow*) {
    m_.S.ToolBar = false;
    if (OnToolbarClosed) OnToolbarClosed();
    UpdateBoardOffsets();
  };
  Toolbar2->OnDockChanged = [this](TCustomToolWindow*) { UpdateBoardOffsets(); };
  Toolbar2->OnResize = [this](TCustomToolWindow*) { UpdateBoardOffsets(); };

  buildDemoToolbar();
  buildContextMenus();

  // The order from here is fixed: fill the spares, move the configured entries, make the buttons,
  // then size and style them. Styling also touches the demonstration buttons, so that bar must
  // already exist.
  const TGlyphLook look = Look();
  Lists.InitializeToolbtns([look](int code) { return ReadToolBmp(code, look, ResourceModule::program()); });
  Lists.ParseToolbarConfig(m_.S.tbconf);
  CreateToolbar();
  LayoutBysetting();
  ApplyButtonStyle();
  Toolbar2->SetVisible(m_.S.ToolBar);
  UpdateBoardOffsets();
}

TMainToolbar::~TMainToolbar() = default;

TGlyphLook TMainToolbar::Look() const {
  TGlyphLook l;
  l.OldStyle = m_.S.OldTBStyle;
  l.Large = m_.S.LargeButtons;
  l.ScreenColorBits = EnsureDisplayColorBits();
  return l;
}

void TMainToolbar::buildDemoToolbar() {
  DemoToolbar = new TToolbar();
  DemoToolbar->setObjectName(QStringLiteral("DemoToolbar"));
  DemoToolbar->SetCaption(QStringLiteral("Run Demo"));
  // Under the board only, across the whole bottom dock.
  DemoToolbar->SetDockableTo(DockBit(dpBottom));
  DemoToolbar->SetDragHandleStyle(dhSingle);
  DemoToolbar->SetFullSize(true);
  DemoToolbar->SetDockPos(0);
  DemoToolbar->SetDefaultDock(Dock2);
  DemoToolbar->SetDockedTo(Dock2);
  DemoToolbar->DisableArrange();
  auto make = [this](int kind, const char* hint) {
    auto* b = new TToolbarButton(DemoToolbar);
    b->SetGlyph(demoGlyph(kind));
    b->SetNumGlyphs(2);
    b->SetHint(shortHint(hint));
    b->SetShowHint(true);
    b->SetFlat(true);
    b->resize(25, 24);
    return b;
  };
  tbtnPlay = make(0, "Start Demo|");
  tbtnPause = make(1, "Pause Demo|");
  tbtnStop = make(2, "Exit Demo Mode|");
  // Play and pause: one group in which no button need be down.
  for (TToolbarButton* b : {tbtnPlay, tbtnPause}) {
    b->SetGroupIndex(1);
    b->SetAllowAllUp(true);
  }
  tbtnPlay->OnClick = [this](TToolbarButton*) {
    if (OnDemoPlay) OnDemoPlay();
  };
  tbtnPause->OnClick = [this](TToolbarButton*) {
    if (OnDemoPause) OnDemoPause();
  };
  tbtnStop->OnClick = [this](TToolbarButton*) {
    if (OnDemoStop) OnDemoStop();
  };
  // Buttons, the moves and the step, set apart by separators.
  new TToolbarSep(DemoToolbar);
  lbMoves = new QLabel(QStringLiteral("  Moves: 0"), DemoToolbar);
  lbMoves->resize(90, 24);
  new TToolbarSep(DemoToolbar);
  lbStatus = new QLabel(DemoToolbar);
  lbStatus->resize(220, 24);
  DemoToolbar->EnableArrange();
  // Closing the bar counts as pressing stop, so the demonstration does not go on without its
  // controls.
  DemoToolbar->OnClose = [this](TCustomToolWindow*) {
    if (OnDemoStop) OnDemoStop();
  };
  DemoToolbar->SetVisible(false);
}

void TMainToolbar::buildContextMenus() {
  pmToolbar = new QMenu(&m_);
  pmExToolbar = new TPopupActionBarEx(&m_);
  // Fills either menu with the same items and handlers and returns the actions through the
  // references. Both menus stay alive, so changing the menu style is just a matter of attaching
  // the other one.
  auto fill = [this](QMenu* menu, QAction*& large, QAction*& flat, QAction*& tips, QAction*& old, QAction*& cust) {
    large = menu->addAction(QStringLiteral("Use large toolbar buttons"), this, &TMainToolbar::miUseLargeClick);
    flat = menu->addAction(QStringLiteral("Use flat toolbar buttons"), this, &TMainToolbar::miUseFlatClick);
    tips = menu->addAction(QStringLiteral("&Show tool tips"), this, &TMainToolbar::miShowTipsClick);
    old = menu->addAction(QStringLiteral("&Old-style toolbar"), this, &TMainToolbar::miOldStyleClick);
    menu->addSeparator();
    cust = menu->addAction(QStringLiteral("&Customize Toolbar..."), this, [this] {
      if (OnCustomizeToolbar) OnCustomizeToolbar();
    });
    for (QAction* a : {large, flat, tips, old}) a->setCheckable(true);
  };
  fill(pmToolbar, miUseLarge, miUseFlat, miShowTips, miOldStyle, miCustomizeToolbar);
  fill(pmExToolbar, miExUseLarge, miExUseFlat, miExShowTips, miExOldStyle, miExCustomizeToolbar);
  // Each menu refreshes its check marks just before it opens, the plain one through Qt's signal
  // and the other through its own callback.
  connect(pmToolbar, &QMenu::aboutToShow, this, &TMainToolbar::pmToolbarPopup);
  pmExToolbar->OnPopup = [this](TCustomPopupActionBarEx*) { pmToolbarPopup(); };
  SetXPContextMenu(m_.S.MenuXPStyle);
}

// The docks get the menu too, so a right click beside the toolbar opens the same menu as one on
// it.
void TMainToolbar::SetXPContextMenu(bool XP) {
  QMenu* menu = XP ? static_cast<QMenu*>(pmExToolbar) : pmToolbar;
  Toolbar2->SetPopupMenu(menu);
  for (TToolDock* d : {Dock1, Dock2, Dock3, Dock4}) d->SetPopupMenu(menu);
}

// Sets the marks of both menus from the settings, which are the one source of truth: a click
// toggles the setting, not the state of the action. The old style is disabled on a palette display
// because the glyph choice ignores it there.
void TMainToolbar::pmToolbarPopup() {
  const bool colour = !IsPaletteDisplay(EnsureDisplayColorBits());
  for (auto [large, flat, tips, old] : {std::array<QAction*, 4>{miUseLarge, miUseFlat, miShowTips, miOldStyle},
                                       std::array<QAction*, 4>{miExUseLarge, miExUseFlat, miExShowTips, miExOldStyle}}) {
    large->setChecked(m_.S.LargeButtons);
    flat->setChecked(m_.S.FlatButtons);
    tips->setChecked(m_.S.ShowHints);
    old->setChecked(m_.S.OldTBStyle);
    old->setEnabled(colour);
  }
}

// Needs a full layout, since size, display mode and glyph set all depend on this setting. The flat
// and tool tip settings change none of these and need the style step alone.
void TMainToolbar::miUseLargeClick() {
  m_.S.LargeButtons = !m_.S.LargeButtons;
  LayoutBysetting();
  ApplyButtonStyle();
  m_.update();
}

void TMainToolbar::miUseFlatClick() {
  m_.S.FlatButtons = !m_.S.FlatButtons;
  ApplyButtonStyle();
}

void TMainToolbar::miShowTipsClick() {
  m_.S.ShowHints = !m_.S.ShowHints;
  ApplyButtonStyle();
}

void TMainToolbar::miOldStyleClick() {
  m_.S.OldTBStyle = !m_.S.OldTBStyle;
  LayoutBysetting();  // reloads every glyph in the new look
  ApplyButtonStyle();
  if (OnOldStyleChanged) OnOldStyleChanged();
  m_.update();
}

// Overwrites the picture records in place, spares included, so a button added later already has
// the current look. Buttons on the bar keep their old glyphs until layoutButtons hands them the
// new records.
void TMainToolbar::ReloadToolbarImages() {
  const TGlyphLook look = Look();
  for (auto* list : {&Lists.SpareButtonList, &Lists.ToolbarButtonList})
    for (auto& e : *list) {
      if (e.IsSeparator() || !e.Bmp) continue;
      const TToolButtonInfo* info = ToolButtonByName(e.Name);
      if (info) *e.Bmp = ReadToolBmp(info->Code, look, ResourceModule::program());
    }
}

TToolbarButton* TMainToolbar::ButtonOfCode(int Code) const {
  switch (Code) {
    case 1: return SelectButton;
    case 2: return UndoButton;
    case 3: return RedoButton;
    case 4: return HintButton;
    case 5: return AutoplayButton;
    case 6: return StatisticsButton;
    case 7: return OptionsButton;
    case 8:
    case 9: {
      // Help and New Game share one field: whichever was made last.
      if (!NewOrHelpButton) return nullptr;
      const TToolButtonInfo* info = ToolButtonByCode(Code);
      // The caption, "Help" or "New", tells which of the two commands the shared field holds; a
      // request for the other one gets null.
      return NewOrHelpButton->Caption() == QLatin1String(info->Caption) ? NewOrHelpButton : nullptr;
    }
    case 10: return RestartButton;
    case 11: return OpenButton;
    case 12: return SaveButton;
    case 13: return ExitButton;
    default: return nullptr;
  }
}

void TMainToolbar::applyEntryGlyph(TToolbarButton* B, const TToolbarEntry& E) {
  if (!E.Bmp) return;
  B->SetGlyph(E.Bmp->Glyph);
  B->SetGlyphMask(E.Bmp->Mask);
  B->SetNumGlyphs(E.Bmp->NumGlyphs);
}

// The tag is the entry's index in the toolbar list, separators counted, and layoutButtons uses it
// to find the glyph again. If that list changes, the buttons must be made anew before the next
// layout.
TToolbarButton* TMainToolbar::makeButton(int Index, const TToolbarEntry& Entry, const TToolButtonInfo& Info) {
  auto* b = new TToolbarButton(Toolbar2);
  applyEntryGlyph(b, Entry);
  b->SetDisplayMode(TButtonDisplayMode::dmGlyphOnly);
  b->SetCaption(QString::fromLatin1(Info.Caption));
  b->SetHint(shortHint(Info.Hint));
  b->SetLayout(TButtonLayout::blGlyphTop);
  b->SetTag(Index);
  b->setObjectName(QString::fromLatin1(Info.Name));
  const int code = Info.Code;
  // The callback is looked up at the moment of the click, so buttons made in the constructor also
  // reach a handler that is assigned later.
  b->OnClick = [this, code](TToolbarButton*) {
    if (OnCommand) OnCommand(code);
  };
  return b;
}

// Rebuilds the bar from the toolbar list. New buttons show glyphs only and have neither their
// final size nor the flat and tool tip settings, so LayoutBysetting and ApplyButtonStyle have to
// follow.
void TMainToolbar::CreateToolbar() {
  for (QWidget* w : items_) delete w;
  items_.clear();
  // Cleared because the buttons were just deleted: a command missing from the new list must read
  // as null, not as a dangling pointer.
  SelectButton = UndoButton = RedoButton = HintButton = AutoplayButton = StatisticsButton = OptionsButton =
      NewOrHelpButton = RestartButton = OpenButton = SaveButton = ExitButton = nullptr;
  Toolbar2->DisableArrange();
  for (size_t i = 0; i < Lists.ToolbarButtonList.size(); ++i) {
    const TToolbarEntry& e = Lists.ToolbarButtonList[i];
    if (e.IsSeparator()) {
      auto* sep = new TToolbarSep(Toolbar2);
      sep->show();
      items_.push_back(sep);
      continue;
    }
    const TToolButtonInfo* info = ToolButtonByName(e.Name);
    if (!info) continue;
    TToolbarButton* b = makeButton(static_cast<int>(i), e, *info);
    b->show();
    items_.push_back(b);
    switch (info->Code) {
      case 1: SelectButton = b; break;
      case 2: UndoButton = b; b->setEnabled(false); break;
      case 3: RedoButton = b; b->setEnabled(false); break;
      case 4: HintButton = b; break;
      case 5:
        AutoplayButton = b;
        // A group of its own with all up allowed makes this a switch that can stay down while
        // autoplay is on.
        b->SetGroupIndex(1);
        b->SetAllowAllUp(true);
        break;
      case 6: StatisticsButton = b; break;
      case 7: OptionsButton = b; break;
      case 8:
      case 9: NewOrHelpButton = b; break;
      case 10: RestartButton = b; break;
      case 11: OpenButton = b; break;
      case 12: SaveButton = b; break;
      case 13: ExitButton = b; b->setEnabled(true); break;
      default: break;
    }
  }
  Toolbar2->EnableArrange();
  // Games played with the hint button at hand are not counted.
  m_.S.CollectStatistics = CollectStatisticsWithHintMark(m_.S.CollectStatistics, HintButton != nullptr);
  // The settings are held in two places; both must carry the same marked value.
  m_.Settings.CollectStatistics = m_.S.CollectStatistics;
}

void TMainToolbar::LayoutSmallButtons() {
  ReloadToolbarImages();
  layoutButtons(QSize(25, 24), TButtonDisplayMode::dmGlyphOnly);
}

void TMainToolbar::LayoutLargeButtons() {
  ReloadToolbarImages();
  // One width for all, wide enough for the longest caption in this font.
  int width = LargeButtonSize + 1;
  // Separators are passed over by the cast. At 96 dots per inch the width starts at 52; a caption
  // 60 pixels wide raises it to 70 for every button.
  for (QWidget* w : items_)
    if (auto* b = qobject_cast<TToolbarButton*>(w))
      width = std::max(width, b->fontMetrics().horizontalAdvance(b->Caption()) + 10);
  layoutButtons(QSize(width, LargeButtonSize), TButtonDisplayMode::dmBoth);
}

// Expects the picture records to be reloaded already, as both callers do. The glyphs are applied
// here so that size and picture change together while arranging is off.
void TMainToolbar::layoutButtons(QSize Size, TButtonDisplayMode Mode) {
  Toolbar2->DisableArrange();
  for (QWidget* w : items_)
    if (auto* b = qobject_cast<TToolbarButton*>(w)) {
      b->resize(Size);
      b->SetDisplayMode(Mode);
      applyEntryGlyph(b, Lists.ToolbarButtonList[static_cast<size_t>(b->Tag())]);
    }
  Toolbar2->EnableArrange();
  // New button sizes: the bar measures itself again; the second pass centres the
  // buttons on the row thickness the dock took from the first.
  Toolbar2->ArrangeControls();
  Toolbar2->ArrangeControls();
  UpdateBoardOffsets();
}

void TMainToolbar::LayoutBysetting() {
  if (m_.S.LargeButtons) LayoutLargeButtons();
  else LayoutSmallButtons();
}

void TMainToolbar::ApplyButtonStyle() {
  for (QWidget* w : items_)
    if (auto* b = qobject_cast<TToolbarButton*>(w)) {
      b->SetFlat(m_.S.FlatButtons);
      b->SetShowHint(m_.S.ShowHints);
    }
  for (TToolbarButton* b : {tbtnPlay, tbtnPause, tbtnStop}) {
    b->SetFlat(m_.S.FlatButtons);
    b->SetShowHint(m_.S.ShowHints);
  }
}

// Just the top and left docks lie before the board in the grid, so these alone shift it. A bar 30
// pixels high in the top dock gives VDelta 30 and GDelta 0; a bar that is hidden, floating or
// docked right or below gives 0 for both.
void TMainToolbar::UpdateBoardOffsets() {
  TBoard& b = m_.Board();
  const bool shown = Toolbar2->Visible();
  b.VDelta = shown && Toolbar2->DockedTo() == Dock1 ? Toolbar2->height() : 0;
  b.GDelta = shown && Toolbar2->DockedTo() == Dock4 ? Toolbar2->width() : 0;
}

void TMainToolbar::ToolBarMenuClick(bool Shown) {
  m_.S.ToolBar = Shown;
  TBoard& b = m_.Board();
  Toolbar2->SetVisible(Shown);
  if (Shown) {
    // Only the offset of the side it is docked on changes.
    if (Toolbar2->DockedTo() == Dock1) b.VDelta = Toolbar2->height();
    if (Toolbar2->DockedTo() == Dock4) b.GDelta = Toolbar2->width();
  } else {
    b.VDelta = 0;
    b.GDelta = 0;
  }
}

// Runs the stored layout first and then corrects the visibility, since the layout may have changed
// it. The offsets come last because they depend on the final dock and visibility.
void TMainToolbar::Restore(const SettingsStore& Store) {
  RestoreToolWindowLayout(&m_, Store);
  // The toolbar's own switch wins over a stored visibility; the demonstration bar
  // only shows in demonstration mode.
  Toolbar2->SetVisible(m_.S.ToolBar);
  DemoToolbar->SetVisible(false);
  UpdateBoardOffsets();
}

// Copies the current buttons and visibility into the settings, then writes the window layout. It
// has to run before DestroyToolbar, which hides the bar and empties the list, so that an empty
// configuration would be recorded.
void TMainToolbar::Store(SettingsStore& Store) {
  m_.S.tbconf = Lists.BuildToolbarConfig();
  m_.S.ToolBar = Toolbar2->Visible();
  StoreToolWindowLayout(&m_, Store);
}

// Deletes the buttons and empties both lists. To fill the bar again, InitializeToolbtns must come
// first, as parsing a configuration finds nothing to take from empty spares.
void TMainToolbar::DestroyToolbar() {
  Toolbar2->SetVisible(false);
  Toolbar2->DisableArrange();
  for (QWidget* w : items_) delete w;
  items_.clear();
  SelectButton = UndoButton = RedoButton = HintButton = AutoplayButton = StatisticsButton = OptionsButton =
      NewOrHelpButton = RestartButton = OpenButton = SaveButton = ExitButton = nullptr;
  Toolbar2->EnableArrange();
  Lists.ToolbarButtonList.clear();
  Lists.SpareButtonList.clear();
}

}  // namespace orv
