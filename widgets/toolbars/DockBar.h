#pragma once

// Docks and dockable tool windows. A TToolDock sits on one edge of a form and holds
// docked tool windows in rows; a TCustomToolWindow is either docked (a child of a dock)
// or floating (a frameless tool window belonging to the form, with its own caption and
// close button). Dragging, docking and resizing are state machines fed by the mouse grab.
//
// A form puts its docks in a layout around its central widget (a grid: the top dock across
// row 0, left dock / centre / right dock in row 1, the bottom dock across row 2): a dock
// fixes its own thickness and stretches along its edge. Tool windows are created unplaced
// and put in place with SetDockedTo (a dock, or null to float over the dock's form) or
// ChangeParent; QWidget::setParent must not be used on them.

#include "widgets/toolbars/DockBarCmn.h"
#include "widgets/toolbars/DragTracker.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QMenu>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace orv {

class SettingsStore;
class TToolDock;
class TCustomToolWindow;
class DragOutlineOverlay;

inline const QString ToolbarVersionText = QStringLiteral("Docking toolbars version 1.8");

enum TDockPosition { dpTop = 0, dpBottom = 1, dpLeft = 2, dpRight = 3 };
// Sets of dock positions (DockableTo) are bit masks of DockBit values.
using TDockableTo = unsigned;
constexpr unsigned DockBit(TDockPosition p) { return 1u << unsigned(p); }
constexpr TDockableTo AllDockPositions = 0xF;

enum TDockBoundLine : unsigned { blTop = 1, blBottom = 2, blLeft = 4, blRight = 8 };
using TDockBoundLines = unsigned;

enum TDockOrientation { doNoOrient, doHorizontal, doVertical };
enum TDragHandleStyle { dhDouble, dhNone, dhSingle };
enum TToolWindowDockMode { dmCanFloat, dmCannotFloat, dmCannotFloatOrChangeDocks };
enum TToolWindowFloatingMode { fmOnTopOfParentForm, fmOnTopOfAllForms };
enum TBorderStyle { bsNone, bsSingle };

// Floating for no dock, horizontal for top and bottom docks, vertical for left and right.
TDockOrientation DockOrientation(const TToolDock* dock);

// The form a control belongs to (for a floating tool window: the form it floats over),
// or null. The raising variant fails with "Control '%s' has no parent window".
QWidget* ToolWindowParentForm(const QWidget* control);
QWidget* ToolWindowParentFormRaise(const QWidget* control);

// A floating caption's text cut to a width: "..." replaces as many trailing characters as
// needed, but the result never gets shorter than 4 characters.
QString CaptionEllipsis(const QString& text, const QFontMetrics& fm, int width);

// ---------------------------------------------------------------------------------------

class TToolDock : public QWidget {
    Q_OBJECT

public:
    // The dock becomes a child of parent (a form, or a panel of one) on the given edge.
    explicit TToolDock(QWidget* parent, TDockPosition position = dpTop);
    ~TToolDock() override;

    // Moves the dock to another container; refuses tool windows and other docks.
    void SetParent(QWidget* parent);

    TDockPosition Position() const { return position_; }
    void SetPosition(TDockPosition p);
    bool AllowDrag() const { return allowDrag_; }
    void SetAllowDrag(bool v);
    TDockBoundLines BoundLines() const { return boundLines_; }
    void SetBoundLines(TDockBoundLines v);
    QColor Color() const { return color_; }
    void SetColor(const QColor& c);
    bool FixAlign() const { return fixAlign_; }
    void SetFixAlign(bool v);
    bool LimitToOneRow() const { return limitToOneRow_; }
    void SetLimitToOneRow(bool v);
    QString Version() const { return ToolbarVersionText; }
    // The context menu shown on a right click (none by default).
    QMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }
    bool IsVertical() const { return position_ == dpLeft || position_ == dpRight; }

    // A picture tiled over the dock and, with BackgroundOnToolbars, over the frames and
    // clients of its docked bars; the tiles start at the dock's parent's origin, so the
    // pattern runs on across every dock of a form and into the bars. With
    // BackgroundTransparent the colour of the picture's bottom-left pixel shows Color.
    QImage Background() const { return background_; }
    void SetBackground(const QImage& picture);
    bool BackgroundOnToolbars() const { return backgroundOnToolbars_; }
    void SetBackgroundOnToolbars(bool v);
    bool BackgroundTransparent() const { return backgroundTransparent_; }
    void SetBackgroundTransparent(bool v);
    // Tiles the background (the transparent form when asked) over clipRect of a painter,
    // from tileOrigin (the parent's origin in the painter's coordinates) rightwards and
    // downwards, leaving out excluded. Nothing without a background.
    void DrawBackground(QPainter& p, const QRect& clipRect, QPoint tileOrigin, const QRect& excluded = {}) const;
    // Whether the docked bars take the background.
    bool BackgroundShownOnToolbars() const { return !background_.isNull() && backgroundOnToolbars_; }

    std::function<void(TToolDock* dock, bool inserting, TCustomToolWindow* bar)> OnInsertRemoveBar;
    std::function<void(TToolDock* dock, TCustomToolWindow* bar, bool& accept)> OnRequestDock;
    std::function<void(TToolDock* dock)> OnResize;

    // Layout postponement: nested; the layout asked for meanwhile runs once at the end.
    void SuspendArrange();
    void ResumeArrange();
    void ArrangeToolbars(bool clipPositions = false);
    int ArrangeCount() const { return arrangeCount_; } // layout passes done so far

    struct RowHit {
        int row;
        bool insertBefore;
        bool operator==(const RowHit&) const = default;
    };
    RowHit RowAtPosition(int offset) const;
    void InsertRow(int row);
    int CountOthersInRow(int row, const TCustomToolWindow* bar) const;
    int RowThicknessOf(int row, const TCustomToolWindow* bar) const;
    const std::vector<int>& RowThickness() const { return rowThickness_; }
    bool HasVisibleBars() const;

    const QList<TCustomToolWindow*>& MemberBars() const { return memberBars_; }
    const QList<TCustomToolWindow*>& VisibleBars() const { return visibleBars_; }
    void ChangeMembership(TCustomToolWindow* bar, bool add);
    void UpdateVisibleBars(TCustomToolWindow* bar, bool forceRemove);

    // Bound lines around the area where bars are placed.
    QMargins NonClient() const;
    // Width (horizontal dock) or height (vertical dock) available to a row.
    int ClientLength() const;
    // The dock's total thickness as the last layout set it.
    int Thickness() const { return thickness_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void changeEvent(QEvent*) override;
    void contextMenuEvent(QContextMenuEvent*) override;

private:
    void checkParent(QWidget* parent) const;
    // The background changed its look: the cache goes, the dock and its bars repaint.
    void backgroundChanged();
    const QImage& tileImage() const;
    void compactRows();
    void sortBars();
    void setThickness(int t);
    int highestRow() const;

    TDockPosition position_;
    bool allowDrag_ = true;
    TDockBoundLines boundLines_ = 0;
    QColor color_;
    QPointer<QMenu> popupMenu_;
    bool fixAlign_ = false;
    bool limitToOneRow_ = false;
    QImage background_;
    bool backgroundOnToolbars_ = true;
    bool backgroundTransparent_ = false;
    mutable QImage transparentCache_;

    QList<TCustomToolWindow*> memberBars_;
    QList<TCustomToolWindow*> visibleBars_;
    std::vector<int> rowThickness_;
    int suspend_ = 0;
    bool arrangeNeeded_ = false;
    bool clipPositions_ = false;
    int arrangeCount_ = 0;
    int thickness_ = 0;
    int lastLength_ = -1;
    bool settingThickness_ = false;

    friend class TCustomToolWindow;
};

// ---------------------------------------------------------------------------------------

class TCustomToolWindow : public QWidget {
    Q_OBJECT

public:
    // A tool window starts unplaced: place it with SetDockedTo or ChangeParent.
    TCustomToolWindow();
    ~TCustomToolWindow() override;

    // The docking state machine: parent must be null, a TToolDock or a form (a top-level
    // widget), which makes the window float over that form.
    void ChangeParent(QWidget* parent);

    bool Docked() const { return dockedTo_ != nullptr; }
    TToolDock* DockedTo() const { return dockedTo_; }
    void SetDockedTo(TToolDock* dock);
    bool Floating() const;
    TToolDock* DefaultDock() const { return defaultDock_; }
    void SetDefaultDock(TToolDock* dock) { defaultDock_ = dock; }
    TToolDock* LastDock() const { return lastDock_; }
    void SetLastDock(TToolDock* dock);
    bool UseLastDock() const { return useLastDock_; }
    void SetUseLastDock(bool v);

    int DockPos() const { return dockPos_; }
    void SetDockPos(int v);
    int DockRow() const { return dockRow_; }
    void SetDockRow(int v);

    // The Visible property: whether the window should show at all (it may still be hidden
    // while its form is minimised or the application is inactive).
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    // Qt's own show() and hide() set the property too, except while this class changes the
    // window's actual visibility or parent itself.
    void setVisible(bool v) override
    {
        if (applyingVisibility_) {
            QWidget::setVisible(v);
            return;
        }
        SetVisible(v);
        // Qt shows a docked bar along with its dock through here: the window follows
        // when the property wants it shown.
        if (v && !isVisible() && ShouldBeVisible())
            applyActualVisibility(true);
    }

    bool ActivateParent() const { return activateParent_; }
    void SetActivateParent(bool v) { activateParent_ = v; }
    bool HideWhenInactive() const { return hideWhenInactive_; }
    void SetHideWhenInactive(bool v);
    bool CloseButton() const { return closeButton_; }
    void SetCloseButton(bool v);
    bool CloseButtonWhenDocked() const { return closeButtonWhenDocked_; }
    void SetCloseButtonWhenDocked(bool v);
    bool FullSize() const { return fullSize_; }
    void SetFullSize(bool v);
    bool Resizable() const { return resizable_; }
    void SetResizable(bool v) { resizable_ = v; }
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool v);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle v);
    TToolWindowDockMode DockMode() const { return dockMode_; }
    void SetDockMode(TToolWindowDockMode v) { dockMode_ = v; }
    TDragHandleStyle DragHandleStyle() const { return dragHandleStyle_; }
    void SetDragHandleStyle(TDragHandleStyle v);
    TDockableTo DockableTo() const { return dockableTo_; }
    void SetDockableTo(TDockableTo v) { dockableTo_ = v; }
    TToolWindowFloatingMode FloatingMode() const { return floatingMode_; }
    void SetFloatingMode(TToolWindowFloatingMode v);
    QColor Color() const { return color_; }
    void SetColor(const QColor& c);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& c);
    // The context menu of the bar and of the controls on it that have none of their own.
    QMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }

    // Top-left corner (screen) where the window floats; kept while docked.
    QPoint FloatingPosition() const { return floatingTopLeft_; }
    void SetFloatingPosition(const QPoint& p);

    void DisableArrange();
    void EnableArrange();
    void ArrangeControls();

    bool ShouldBeVisible() const;
    void UpdateVisibility();
    bool InactiveCaption() const { return inactiveCaption_; }

    // Frame sizes of the current state: docked 2 per side plus the drag handle; floating
    // the border on each side plus the caption on top.
    QMargins NonClientMargins() const { return nc_; }
    QMargins DockedFrameMargins(const TToolDock* dock) const;
    QMargins FloatingFrameMargins() const;
    static int FloatingBorderSize();
    QRect ClientRect() const;

    // Thickness of the row this window is in (or its own when alone).
    int ThicknessInDock() const;

    // Brings a floating window back onto the screen (see MoveRectOnScreen).
    void MoveOnScreen(bool onlyWhenWhollyOutside);

    // ---- Gestures (fed by mouse events; tests call them directly) ----
    enum HitCode { htNowhere, htClient, htClose, htLeft, htRight, htTop, htBottom };
    HitCode HitTest(const QPoint& local) const;

    void BeginDrag(const QPoint& globalPress, bool ctrl);
    void DragMove(const QPoint& globalCursor);
    void DragSetCtrl(bool ctrl);
    void EndDrag(bool accept);
    bool Dragging() const { return drag_ != nullptr; }
    const DragTracker* CurrentDragTracker() const;
    TToolDock* DragTarget() const;
    QRect DragOutline() const;
    bool DragShowsNoDropCursor() const;

    // Sizing edges: 0 left, 1 right, 2 top, 5 bottom.
    void BeginSizing(int edge, const QPoint& globalPress);
    void SizingMove(const QPoint& globalCursor);
    void EndSizing(bool accept);
    bool Sizing() const { return sizing_ != nullptr; }
    QRect SizingOutline() const;
    QPoint CurrentSizingCursor() const;

    void PressCloseButton();
    void CloseButtonMove(bool inside);
    void ReleaseCloseButton();
    bool CloseButtonPressed() const { return closePressed_; }

    // What a double click does: float a docked window, dock a floating one back.
    void ToggleDocking();

    QString Version() const { return ToolbarVersionText; }

    // Events, in the order they fire on a dock change: OnDockChanging, OnDockChangingEx,
    // OnRecreating, OnDockChangingHidden, then OnRecreated and OnDockChanged.
    std::function<void(TCustomToolWindow*)> OnClose;
    std::function<void(TCustomToolWindow*, bool& canClose)> OnCloseQuery;
    std::function<void(TCustomToolWindow*)> OnDockChanged;
    std::function<void(TCustomToolWindow*)> OnDockChanging;
    std::function<void(TCustomToolWindow*, TToolDock* toDock)> OnDockChangingEx;
    std::function<void(TCustomToolWindow*, TToolDock* toDock)> OnDockChangingHidden;
    std::function<void(TCustomToolWindow*)> OnMove;
    std::function<void(TCustomToolWindow*)> OnRecreated;
    std::function<void(TCustomToolWindow*)> OnRecreating;
    std::function<void(TCustomToolWindow*)> OnResize;
    std::function<void(TCustomToolWindow*)> OnVisibleChanged;

    // Stored placement extras (the toolbar keeps its floating wrap width there).
    virtual void ReadPlacementExtras(const SettingsStore& store, const QString& section);
    virtual void WritePlacementExtras(SettingsStore& store, const QString& section) const;

    // The order in which tool windows were created (stands for the form's component order).
    quint64 CreationSerial() const { return serial_; }

    // Every tool window that currently floats.
    static const QList<TCustomToolWindow*>& FloatingToolWindows();

    // ---- What a concrete tool window provides ----
    // Client thickness for an orientation (the largest child across the line).
    virtual int MeasureThickness(TDockOrientation o) const = 0;
    virtual QSize MinimumClientSize() const = 0;
    // Lays the children out (or only measures when !canMove) for the orientation and dock,
    // returning the client size.
    virtual QSize LayoutChildren(bool canMove, TDockOrientation o, TToolDock* dock) = 0;
    virtual void BeforeSizeChange(int /*w*/, int /*h*/) {}

protected:
    // Whether a press on this child starts a drag of the window instead of reaching it.
    virtual bool ChildPassesPress(QWidget* /*child*/) const { return false; }
    virtual void SizingStart(int /*edge*/) {}
    virtual void SizingStep(QRect& /*newRect*/, const QRect& /*startRect*/) {}
    virtual void SizingEnd(bool /*accepted*/) {}

    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void contextMenuEvent(QContextMenuEvent*) override;

    // The frame painters; the toolbar paints its line separators afterwards.
    void DrawDockedFrame(QPainter& p);
    void DrawFloatingFrame(QPainter& p);
    QRect CaptionRect() const;
    QRect FloatingCloseButtonRect() const;
    QRect DockedCloseButtonRect() const;

    bool IsArrangeSuspended() const { return arrangeSuspend_ > 0; }
    bool Destroying() const { return destroying_; }
    void SetBoundsFromLayout(const QRect& r);

private:
    friend class TToolDock;
    friend void ToolWindowHookClient(THookKind kind, QWidget* window, const QEvent* event);

    void calcNonClientSize();
    void applyActualVisibility(bool show);
    void finishDrag(TToolDock* dock, const QRect& outline);
    void updateDragOverlay(const QRect& outline, int thickness);
    // The sizing cursor over an edge of a floating frame, the ordinary one elsewhere.
    void showFrameCursor(const QPoint& local);
    void notifyMove();
    void joinFloatingList(bool floating);
    std::vector<TToolDock*> collectCandidateDocks() const;

    int dockPos_ = -1;
    int dockRow_ = 0;
    TToolDock* dockedTo_ = nullptr;
    QPointer<TToolDock> defaultDock_;
    QPointer<TToolDock> lastDock_;
    bool useLastDock_ = true;
    bool visible_ = true;
    bool activateParent_ = true;
    bool hideWhenInactive_ = true;
    bool closeButton_ = true;
    bool closeButtonWhenDocked_ = false;
    bool fullSize_ = false;
    bool resizable_ = true;
    bool showCaption_ = true;
    TBorderStyle borderStyle_ = bsSingle;
    TToolWindowDockMode dockMode_ = dmCanFloat;
    TDragHandleStyle dragHandleStyle_ = dhDouble;
    TDockableTo dockableTo_ = AllDockPositions;
    TToolWindowFloatingMode floatingMode_ = fmOnTopOfParentForm;
    QColor color_;
    QString caption_;
    QPointer<QMenu> popupMenu_;

    QPoint floatingTopLeft_;
    QMargins nc_;
    int updatingBounds_ = 0;
    int arrangeSuspend_ = 0;
    bool arrangeNeeded_ = false;
    int moveSuppress_ = 0;
    int hidden_ = 0;
    bool inactiveCaption_ = false;
    bool closePressed_ = false;
    bool closeTracking_ = false;
    bool applyingVisibility_ = false;
    bool destroying_ = false;
    bool orientationKnown_ = false;
    quint64 serial_ = 0;

    struct DragState;
    struct SizingState;
    std::unique_ptr<DragState> drag_;
    std::unique_ptr<SizingState> sizing_;
};

} // namespace orv
