#pragma once

// The toolbar: a tool window holding controls in a line. Docked, its children form one
// line along the dock; floating, they wrap into lines within a width the user picks by
// dragging the frame, snapping to the shapes the content can take.

#include "widgets/toolbars/DockBar.h"

#include <QList>
#include <QPointer>

namespace orv {

class TCustomToolbar;

class TToolbarSep : public QWidget {
    Q_OBJECT

public:
    // The separator must sit on a toolbar (or nowhere yet).
    explicit TToolbarSep(QWidget* parent = nullptr);

    void SetParent(QWidget* parent);

    bool Blank() const { return blank_; }
    void SetBlank(bool v);
    int SizeHorz() const { return sizeHorz_; }
    void SetSizeHorz(int v);
    int SizeVert() const { return sizeVert_; }
    void SetSizeVert(int v);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    static void checkParent(QWidget* parent);
    void rearrangeToolbar();

    bool blank_ = false;
    int sizeHorz_ = 6;
    int sizeVert_ = 6;
};

class TCustomToolbar : public TCustomToolWindow {
    Q_OBJECT

public:
    TCustomToolbar();
    ~TCustomToolbar() override;

    // The wrap width of the floating lines in client pixels; 0 means one line.
    int FloatRightX() const { return floatRightX_; }
    void SetFloatRightX(int v);

    // Children in layout order.
    const QList<QPointer<QWidget>>& ChildOrder() const { return childOrder_; }
    // Re-sorts the children by their position (Left, or Top on a vertical dock), as after
    // loading a form whose controls were placed by hand.
    void SortChildOrderByPosition();

    struct LineSeparator {
        int offset;
        bool blank;
    };
    const QList<LineSeparator>& LineSeparators() const { return lineSeparators_; }

    // The shapes a floating toolbar can take (client sizes), widest first.
    QList<QSize> ListFloatingSizes();

    int MeasureThickness(TDockOrientation o) const override;
    QSize MinimumClientSize() const override { return QSize(0, 0); }
    QSize LayoutChildren(bool canMove, TDockOrientation o, TToolDock* dock) override;

    void ReadPlacementExtras(const SettingsStore& store, const QString& section) override;
    void WritePlacementExtras(SettingsStore& store, const QString& section) const override;

protected:
    bool ChildPassesPress(QWidget* child) const override;
    void SizingStart(int edge) override;
    void SizingStep(QRect& newRect, const QRect& startRect) override;
    void SizingEnd(bool accepted) override;

    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    struct Group {
        QList<QWidget*> controls;
        int width = 0;
        int height = 0;
    };
    QList<Group> buildGroups() const;
    QList<QWidget*> shownChildren() const;
    void childAdded(QWidget* w);
    void childRemoved(QObject* o);

    int floatRightX_ = 0;
    bool arrangeQueued_ = false;
    QList<QPointer<QWidget>> childOrder_;
    QList<LineSeparator> lineSeparators_;
    bool layingOut_ = false;

    struct SizingInfo {
        int edge = 0;
        QList<QSize> sizes; // window sizes, in snapping order
        int newFloatRightX = 0;
        int snap = 12;
        bool moved = false;
        bool lastGrowing = false;
    };
    std::unique_ptr<SizingInfo> sizingInfo_;
};

class TToolbar : public TCustomToolbar {
    Q_OBJECT

public:
    TToolbar() = default;
};

// Whether a control counts as shown for layout: not hidden on purpose.
bool ToolbarChildShown(const QWidget* w);

} // namespace orv
