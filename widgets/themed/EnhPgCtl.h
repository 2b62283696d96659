#pragma once

// The tabbed page control and its pages. QTabWidget cannot refuse a change of page and
// numbers, hides and draws its tabs by other rules, so this is a widget of our own: the
// tab strip lies in the control's contents margins and is laid out by ArrangeTabs, the
// pages are child widgets filling the contents rectangle, and a painter per tab style
// draws the strip.

#include "widgets/themed/EnhImageList.h"
#include "widgets/themed/EnhImgFrm.h"
#include "widgets/themed/EnhTabs.h"
#include "widgets/themed/EnhThemedControl.h"

#include <QFont>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>


namespace orv {

class TEnhPageControl;
class TEnhSoundMap;

enum TEnhTabDrawState { edsBackground, edsEdges, edsContents };
enum TEnhCloseBtnMode { cbmNone, cbmActive, cbmAll };

class TEnhTabSheet : public QWidget {
public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    explicit TEnhTabSheet(QWidget* parent = nullptr);
    ~TEnhTabSheet() override;

    TEnhPageControl* PageControl() const { return control_; }
    void SetPageControl(TEnhPageControl* control);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool TabVisible() const { return tab_visible_; }
    void SetTabVisible(bool on);
    bool TabShowing() const { return tab_showing_; }
    bool TabEnabled() const { return tab_enabled_; }
    void SetTabEnabled(bool on);
    QColor TabColor() const { return tab_color_; }
    void SetTabColor(const QColor& c);
    bool UseTabColor() const { return use_tab_color_; }
    void SetUseTabColor(bool on);
    int ImageIndex() const { return image_index_; }
    void SetImageIndex(int i);
    QColor Color() const { return color_; }
    void SetColor(const QColor& c) { color_ = c; update(); }
    bool ShowCloseButton() const { return show_close_; }
    void SetShowCloseButton(bool on);
    // The wide hint; AnsiHint is its packed 8-bit form, as the control's own hint.
    QString Hint() const { return hint_; }
    void SetHint(const QString& hint);
    QByteArray AnsiHint() const { return ansi_hint_; }
    // The menu a right click on this page's tab opens (else PopupMenu, else the control's).
    QMenu* TabMenu() const { return tab_menu_; }
    void SetTabMenu(QMenu* menu) { tab_menu_ = menu; }
    QMenu* PopupMenu() const { return popup_menu_; }
    void SetPopupMenu(QMenu* menu) { popup_menu_ = menu; }

    // Position among the pages whose tab shows; -1 when this one does not show.
    int TabIndex() const;
    int PageIndex() const;
    void SetPageIndex(int index);

    bool PageThemed() const;
    HTHEME PageThemeHandle() const;

    TNotifyEvent OnShow, OnHide;

    // Layout results.
    TRect TabRect{};
    bool TabInView = false;
    int TabRow = -1;
    bool TabLaidOut = false;
    TRect CloseButtonRect{};
    bool CloseButtonPressed = false;

    void UpdateTabShowing();

protected:
    virtual void DoShow();
    virtual void DoHide();
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    friend class TEnhPageControl;
    TEnhPageControl* control_ = nullptr;
    QString caption_, hint_;
    QByteArray ansi_hint_;
    QPointer<QMenu> tab_menu_, popup_menu_;
    bool tab_visible_ = true, tab_showing_ = false, tab_enabled_ = true, use_tab_color_ = false;
    bool show_close_ = false;
    QColor tab_color_, color_;
    int image_index_ = -1;
};

class TEnhTab;

// The hint text a wide hint shows when the 8-bit text about to show is aboutToShow: the
// whole wide hint when a handler or the caller offered more than the short part, else its
// short part (before '|'); empty for an empty hint.
QString WideHintToShow(const QString& wide, const QString& aboutToShow);

class TEnhPageControl : public TEnhXPThemedControl<QWidget> {
public:
    using TNotifyEvent = std::function<void(QObject* sender)>;
    using TEnhTabChangingEvent = std::function<void(QObject* sender, TEnhTabSheet* newPage, bool& allowChange)>;
    using TEnhTabGetImageEvent = std::function<void(QObject* sender, int pageIndex, int& imageIndex)>;
    using TEnhMeasureTabEvent = std::function<void(QObject* sender, TEnhTabSheet* page, QSize& size)>;
    using TEnhPaintTabEvent = std::function<void(QObject* sender, QPainter& p, TEnhTabSheet* page, const TRect& rect,
                                                 TEnhTabDrawState step, bool& defaultDrawing)>;
    using TEnhPageCloseQueryEvent = std::function<void(QObject* sender, TEnhTabSheet* page, bool& canClose)>;

    explicit TEnhPageControl(QWidget* parent = nullptr);
    ~TEnhPageControl() override;

    QString GetThemedClassName() const override { return QStringLiteral("TAB"); }
    void CreateThemeHandle() override;
    void FreeThemeHandle() override;
    HTHEME ButtonTheme() const { return button_theme_; }
    HTHEME SpinTheme() const { return spin_theme_; }
    HTHEME WindowTheme() const { return window_theme_; }
    // The painters' question: draw with the theme.
    bool Themed() const { return ThemeApplied() && ThemeProvider::current().Loaded(); }

    // Pages and activation.
    int PageCount() const { return int(pages_.size()); }
    TEnhTabSheet* Pages(int i) const { return pages_.at(size_t(i)); }
    int IndexOf(const TEnhTabSheet* page) const;
    TEnhTabSheet* ActivePage() const { return active_; }
    void SetActivePage(TEnhTabSheet* page);
    int ActivePageIndex() const { return IndexOf(active_); }
    void SetActivePageIndex(int index);
    int TabIndex() const;
    void SetTabIndex(int index);
    TEnhTabSheet* FindNextPage(TEnhTabSheet* cur, bool forward, bool checkTabEnabled, bool checkTabShowing) const;
    void SelectNextPage(bool forward);
    bool HasShowingTabs() const;
    TEnhTabSheet* FirstTab() const { return first_tab_; }
    void ScrollTabsTo(TEnhTabSheet* page);
    void MakeTabVisible(TEnhTabSheet* page);
    bool CanScrollPrior() const;
    bool CanScrollNext() const;
    TEnhTabSheet* PageAtPoint(QPoint p) const;
    void UpdateTabs(bool resetFirstTab);
    void RedrawTabs(bool eraseNow);
    TEnhTabSheet* TrackTab() const { return track_; }
    TEnhTabSheet* DownTab() const { return down_; }

    // Look.
    TEnhTabStyle Style() const { return style_; }
    void SetStyle(TEnhTabStyle s);
    TEnhTabPosition TabPosition() const { return position_; }
    void SetTabPosition(TEnhTabPosition p);
    bool Multiline() const { return multiline_; }
    void SetMultiline(bool on);
    bool RaggedRight() const { return ragged_; }
    void SetRaggedRight(bool on);
    bool ShowTabs() const { return show_tabs_; }
    void SetShowTabs(bool on);
    bool ShowBorder() const { return show_border_; }
    void SetShowBorder(bool on);
    int BorderWidth() const { return border_width_; }
    void SetBorderWidth(int w);
    bool Flat() const { return flat_; }
    void SetFlat(bool on) { flat_ = on; RedrawTabs(false); }
    bool DrawFocus() const { return draw_focus_; }
    void SetDrawFocus(bool on) { draw_focus_ = on; RedrawTabs(false); }
    bool HotTrack() const { return hot_track_; }
    void SetHotTrack(bool on) { hot_track_ = on; RedrawTabs(false); }
    QFont HotTrackFont() const { return hot_font_; }
    QColor HotTrackFontColor() const { return hot_color_; }
    void SetHotTrackFont(const QFont& f, const QColor& c) { hot_font_ = f; hot_color_ = c; RedrawTabs(false); }
    QFont ActiveTabFont() const { return active_font_; }
    void SetActiveTabFont(const QFont& f) { active_font_ = f; RedrawTabs(false); }
    bool UseActiveTabFont() const { return use_active_font_; }
    void SetUseActiveTabFont(bool on) { use_active_font_ = on; UpdateTabs(false); }
    QColor ActiveTabColor() const { return active_color_; }
    void SetActiveTabColor(const QColor& c) { active_color_ = c; RedrawTabs(false); }
    QColor InactiveTabColor() const { return inactive_color_; }
    void SetInactiveTabColor(const QColor& c) { inactive_color_ = c; RedrawTabs(false); }
    QColor TabBkColor() const { return tab_bk_color_; }
    void SetTabBkColor(const QColor& c) { tab_bk_color_ = c; RedrawTabs(false); }
    QColor FlatTabBorderColor() const { return flat_border_color_; }
    void SetFlatTabBorderColor(const QColor& c) { flat_border_color_ = c; RedrawTabs(false); }
    QColor NetShadeColor() const { return net_shade_; }
    void SetNetShadeColor(const QColor& c) { net_shade_ = c; RedrawTabs(false); }
    QColor Color() const { return color_; }
    void SetColor(const QColor& c);
    unsigned TabWidth() const { return tab_width_; }
    void SetTabWidth(unsigned w) { tab_width_ = w; UpdateTabs(false); }
    unsigned TabHeight() const { return tab_height_; }
    void SetTabHeight(unsigned h) { tab_height_ = h; UpdateTabs(false); }
    int MinTabWidth() const { return min_tab_width_; }
    void SetMinTabWidth(int w) { min_tab_width_ = w; UpdateTabs(false); }
    int MinTabHeight() const { return min_tab_height_; }
    void SetMinTabHeight(int h) { min_tab_height_ = h; UpdateTabs(false); }
    const TEnhImageList* Images() const { return images_; }
    void SetImages(const TEnhImageList* images) { images_ = images; UpdateTabs(false); }
    bool ShowImages() const { return show_images_; }
    void SetShowImages(bool on) { show_images_ = on; UpdateTabs(false); }
    bool VerticalSideCaptions() const { return vertical_captions_; }
    void SetVerticalSideCaptions(bool on) { vertical_captions_ = on; UpdateTabs(true); }
    bool SavvyMode() const { return savvy_; }
    void SetSavvyMode(bool on) { savvy_ = on; }
    TEnhSoundMap* SoundMap() const { return sound_map_; }
    void SetSoundMap(TEnhSoundMap* map) { sound_map_ = map; }
    QByteArray ActivateSound() const { return activate_sound_; }
    void SetActivateSound(const QByteArray& s) { activate_sound_ = s; }
    TEnhTabSheet* DefaultPage() const { return default_page_; }
    void SetDefaultPage(TEnhTabSheet* page) { default_page_ = page; }
    // Puts DefaultPage up, as the end of loading a form does.
    void Loaded();

    // Extras.
    TEnhCloseBtnMode CloseButtonMode() const { return close_mode_; }
    void SetCloseButtonMode(TEnhCloseBtnMode m) { close_mode_ = m; UpdateTabs(false); }
    bool CloseButtonShown(const TEnhTabSheet* page) const;
    bool DraggablePages() const { return draggable_; }
    void SetDraggablePages(bool on) { draggable_ = on; drag_state_ = -1; }
    bool ShowTabHints() const { return show_tab_hints_; }
    void SetShowTabHints(bool on) { show_tab_hints_ = on; }
    int HintInterval() const { return hint_timer_.interval(); }
    // The text the tab hint shows for a page (its whole wide hint); empty for none.
    QString TabHintText(const TEnhTabSheet* page) const;

    // Menus: a right click on the strip offers the tab's menu (with the page as popup
    // component), else the control's PopupMenu (with the control); nothing over a
    // scroll button. The popup component is kept as the menu's "PopupComponent" property.
    QMenu* PopupMenu() const { return popup_menu_; }
    void SetPopupMenu(QMenu* menu) { popup_menu_ = menu; }
    QMenu* TabMenuAt(QPoint p, QObject** component) const;
    static QObject* PopupComponent(const QMenu* menu);

    // Page accelerators: an Alt+letter marked with '&' in a page's caption activates an
    // enabled page whose tab may show. True when a page took the key.
    bool DialogChar(const QKeySequence& key);

    // Docking: a control docked into the control gets a page of its own, captioned with its
    // window title and showing its tab while the control is not hidden; undocking (a double
    // click on it, or its tab dragged out of the control) lets it float as a window.
    bool DockSite() const { return dock_site_; }
    void SetDockSite(bool on) { dock_site_ = on; }
    TEnhTabSheet* DockClient(QWidget* client);
    void UndockClient(QWidget* client);
    QWidget* DockClientAtPoint(QPoint p) const;
    TEnhTabSheet* PageOfDockClient(const QWidget* client) const;
    TEnhTabSheet* NewDockPage() const { return new_dock_page_; }
    TEnhTabSheet* UndockPage() const { return undock_page_; }

    // A shared background for the strip, the active tab and pages without a theme.
    TEnhImageForm* ImageForm() const { return image_form_link_.ImageForm(); }
    void SetImageForm(TEnhImageForm* form);
    // Where a hint of that size opens for a rest at screen point at, kept on the desktop.
    static QPoint HintPosition(QPoint at, int cursorMargin, QSize hint, const QRect& desktop);

    TEnhTabChangingEvent OnChanging;
    TNotifyEvent OnChange;
    TEnhTabGetImageEvent OnGetImageIndex;
    TEnhMeasureTabEvent OnMeasureTab;
    TEnhPaintTabEvent OnDrawTab;
    TEnhPageCloseQueryEvent OnClosePageQuery;

    // The strip's layout of the last pass, its rectangle and the scroll buttons.
    const TabLayoutResult& Layout() const { return layout_; }
    TRect StripArea() const { return strip_area_; }
    TRect PriorButtonRect() const { return layout_.PriorButton; }
    TRect NextButtonRect() const { return layout_.NextButton; }
    int ScrollButtonState() const { return scroll_state_; }
    int RowCount() const { return layout_.RowCount; }

    // A tab's size as the layout takes it (text measured with the tab's font).
    QSize MeasureTabSize(TEnhTabSheet* page) const;
    QFont TabFont(const TEnhTabSheet* page, bool drawing, QColor* color = nullptr) const;
    TEnhTab& Painter() const { return *painter_; }

    // Pages call these.
    void InsertPage(TEnhTabSheet* page);
    void RemovePage(TEnhTabSheet* page);

    // Paints the strip (and the page area's border) into p; paintEvent uses it.
    void PaintFrame(QPainter& p);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    virtual bool CanChange(TEnhTabSheet* newPage);
    virtual void Change();
    void ChangeActivePage(TEnhTabSheet* page);
    void WindowCreatedStep() override;
    void ThemeHandleChanged() override;

    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    friend class TEnhTabSheet;
    void relayout();
    TabLayoutInput layoutInput() const;
    void placePages();
    void setScrollState(int s);
    void scrollTick();
    void reactivate();
    void setTrackTab(TEnhTabSheet* page);
    void showHint();
    void updateAccelerators();
    void popupTabMenu(QPoint p);
    void endDockDrag(QPoint global, bool outside);

    std::vector<TEnhTabSheet*> pages_;
    TEnhTabSheet* active_ = nullptr;
    TEnhTabSheet* first_tab_ = nullptr;
    TEnhTabSheet* track_ = nullptr;
    TEnhTabSheet* down_ = nullptr;
    TEnhTabSheet* default_page_ = nullptr;
    TEnhTabSheet* drag_page_ = nullptr;
    int drag_state_ = -1;
    std::unique_ptr<TEnhTab> painter_;
    TabLayoutResult layout_;
    TRect strip_area_{};
    HTHEME button_theme_ = 0, spin_theme_ = 0, window_theme_ = 0;
    TEnhTabStyle style_ = etsTabs;
    TEnhTabPosition position_ = etpTop;
    bool multiline_ = false, ragged_ = false, show_tabs_ = true, show_border_ = true, flat_ = false;
    bool draw_focus_ = false, hot_track_ = true, use_active_font_ = false, show_images_ = true;
    bool vertical_captions_ = true, savvy_ = false, draggable_ = false, show_tab_hints_ = true;
    bool relayouting_ = false;
    int border_width_ = 0;
    QFont hot_font_, active_font_;
    QColor hot_color_, active_color_, inactive_color_, tab_bk_color_, flat_border_color_, net_shade_, color_;
    unsigned tab_width_ = 0, tab_height_ = 0;
    int min_tab_width_ = 40, min_tab_height_ = 40;
    const TEnhImageList* images_ = nullptr;
    TEnhSoundMap* sound_map_ = nullptr;
    QByteArray activate_sound_;
    TEnhCloseBtnMode close_mode_ = cbmNone;
    int scroll_state_ = 0;
    QTimer* scroll_timer_ = nullptr;
    QTimer hint_timer_;
    QPoint hint_point_;
    QPointer<QMenu> popup_menu_;
    QMap<int, TEnhTabSheet*> accelerators_;
    bool dock_site_ = false;
    TEnhTabSheet* new_dock_page_ = nullptr;
    TEnhTabSheet* undock_page_ = nullptr;
    QPointer<QWidget> dock_drag_client_;
    QPoint dock_press_;
    bool dock_dragging_ = false;
    TImgFormChangeLink image_form_link_;
};

// ---- painters ---------------------------------------------------------------------------

class TEnhTab {
public:
    explicit TEnhTab(TEnhPageControl& control) : c(control) {}
    virtual ~TEnhTab() = default;

    virtual int EdgeMargin() const { return 0; }
    virtual int TabGap() const { return 0; }
    virtual void DrawTabFace(QPainter& p, TRect r, TEnhTabSheet* page);
    // How far the gap step moves the position; separators are drawn by DrawGap.
    virtual int GapAdvance() const { return TabGap(); }
    virtual void DrawGap(QPainter&, const TabLayoutResult::Gap&) {}
    virtual bool DrawsInPass(bool activePass) const { return !activePass; }
    virtual int StripRise() const { return 0; }
    virtual void GrowTabRect(bool, TRect&) const {}
    virtual void GrowTabSize(QSize&) const {}
    virtual void FillRectAdjust(bool after, TRect& r, TEnhTabSheet* page) const;
    virtual void DrawBaseline(QPainter&, const TRect&) {}
    virtual void FillStrip(QPainter& p, const TRect& r);
    virtual void FillTabBody(QPainter& p, TRect r, TEnhTabSheet* page);
    virtual void DrawScrollButtons(QPainter& p, const TRect& prior, bool canNext, bool canPrior, const TRect& next);
    virtual int RowGap() const { return 0; }
    virtual void DrawTabFrame(QPainter& p, TRect& r, TEnhTabSheet* page) = 0;
    virtual void PaintCloseButton(QPainter& p, TRect& r, TEnhTabSheet* page);
    virtual int TextInset() const { return 4; }
    virtual void AfterPaintTab(QPainter&, const TRect&, TEnhTabSheet*) {}
    // Whether the active tab is drawn again after the others (painted last).
    virtual bool DrawsActiveLast() const { return DrawsInPass(true); }
    virtual bool DrawsActiveInListPass() const { return DrawsInPass(false); }

    void PaintTab(QPainter& p, TRect r, TEnhTabSheet* page);

protected:
    bool themedTop() const { return c.Themed() && c.TabPosition() == etpTop; }
    // The "TAB" tab-item part and state of a page (standard, net and flat tabs).
    void tabPartState(const TEnhTabSheet* page, int& part, int& state) const;
    TEnhPageControl& c;
};

class TEnhStdTab : public TEnhTab {
public:
    using TEnhTab::TEnhTab;
    int EdgeMargin() const override { return 2; }
    int StripRise() const override { return 2; }
    bool DrawsInPass(bool activePass) const override { return activePass; }
    void GrowTabRect(bool active, TRect& r) const override;
    void GrowTabSize(QSize& s) const override;
    void FillRectAdjust(bool after, TRect& r, TEnhTabSheet* page) const override;
    void DrawTabFrame(QPainter& p, TRect& r, TEnhTabSheet* page) override;
    void DrawBaseline(QPainter& p, const TRect& r) override;
};

class TEnhBtnTab : public TEnhTab {
public:
    using TEnhTab::TEnhTab;
    int TabGap() const override { return 4; }
    int RowGap() const override { return 2; }
    void GrowTabSize(QSize& s) const override;
    void FillTabBody(QPainter& p, TRect r, TEnhTabSheet* page) override;
    void DrawTabFrame(QPainter& p, TRect& r, TEnhTabSheet* page) override;

protected:
    int buttonState(const TEnhTabSheet* page) const;
};

class TEnhFlatBtnTab : public TEnhBtnTab {
public:
    using TEnhBtnTab::TEnhBtnTab;
    int TabGap() const override { return 10; }
    int GapAdvance() const override;
    void DrawGap(QPainter& p, const TabLayoutResult::Gap& g) override;
    void FillTabBody(QPainter& p, TRect r, TEnhTabSheet* page) override;
    void DrawTabFrame(QPainter& p, TRect& r, TEnhTabSheet* page) override;
};

class TEnhNetTab : public TEnhTab {
public:
    using TEnhTab::TEnhTab;
    int EdgeMargin() const override { return 4; }
    int TabGap() const override { return 3; }
    int StripRise() const override { return 2; }
    bool DrawsInPass(bool activePass) const override { return activePass; }
    int GapAdvance() const override;
    void DrawGap(QPainter& p, const TabLayoutResult::Gap& g) override;
    void GrowTabRect(bool active, TRect& r) const override;
    void GrowTabSize(QSize& s) const override;
    void FillStrip(QPainter& p, const TRect& r) override;
    void FillTabBody(QPainter& p, TRect r, TEnhTabSheet* page) override;
    void DrawTabFrame(QPainter& p, TRect& r, TEnhTabSheet* page) override;
    void DrawBaseline(QPainter& p, const TRect& r) override;
};

class TEnhFlatTab : public TEnhTab {
public:
    using TEnhTab::TEnhTab;
    int EdgeMargin() const override { return 4; }
    int TabGap() const override { return 2; }
    int StripRise() const override { return 2; }
    bool DrawsInPass(bool activePass) const override { return activePass; }
    void GrowTabRect(bool active, TRect& r) const override;
    void GrowTabSize(QSize& s) const override;
    void DrawTabFrame(QPainter& p, TRect& r, TEnhTabSheet* page) override;
    void DrawBaseline(QPainter& p, const TRect& r) override;
};

class TEnhAngledTab : public TEnhTab {
public:
    using TEnhTab::TEnhTab;
    int EdgeMargin() const override { return 4; }
    int TabGap() const override { return -5; }
    int StripRise() const override { return 2; }
    int TextInset() const override { return 9; }
    bool DrawsInPass(bool) const override { return true; }
    void GrowTabRect(bool active, TRect& r) const override;
    void GrowTabSize(QSize& s) const override;
    void FillTabBody(QPainter& p, TRect r, TEnhTabSheet* page) override;
    void DrawTabFrame(QPainter& p, TRect& r, TEnhTabSheet* page) override;
    void AfterPaintTab(QPainter& p, const TRect& r, TEnhTabSheet* page) override;
    void DrawBaseline(QPainter& p, const TRect& r) override;
};

std::unique_ptr<TEnhTab> MakeTabPainter(TEnhTabStyle style, TEnhPageControl& control);

// Pixels drawn from a to b, b itself left out, as a pen line is drawn.
void LineTo(QPainter& p, QPoint a, QPoint b, const QColor& c);

} // namespace orv
