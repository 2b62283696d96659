#pragma once

// The desktop theme as the widgets see it. A widget opens a handle for a theme class
// ("BUTTON", "STATUS", ...) and draws parts of that class in numbered states through it.
// On this desktop the theme is the application's current QStyle: the default provider
// maps each class, part and state to a QStyle element with State flags. The null
// provider reports no theme at all, so every widget draws its exact classic look; it is
// what the pixel tests and the gallery's --classic run use. The recording provider
// answers like a theme and writes down every call, for tests.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>

class QPainter;
class QWidget;

namespace orv {

using HTHEME = std::uintptr_t; // 0: no theme data

// Part numbers of the classes the widgets use.
enum : int {
    BP_PUSHBUTTON = 1,
    BP_RADIOBUTTON = 2,
    BP_CHECKBOX = 3,
    BP_GROUPBOX = 4,
    SP_GRIPPER = 3,
};

// Theme property and system colour / size indices the widgets read.
enum : int {
    TMT_TEXTCOLOR = 3803,
    COLOR_BTNTEXT = 18,
    COLOR_WINDOWTEXT = 8,
    COLOR_BTNFACE = 15,
    SM_CXVSCROLL_INDEX = 2,
    SM_CYHSCROLL_INDEX = 3,
};

// Size kinds of GetThemePartSize.
enum : int { TS_MIN = 0, TS_TRUE = 1, TS_DRAW = 2 };

// Second flags of DrawThemeText.
enum : unsigned { DTT_GRAYED = 1 };

// The failure answer of the by-class wrappers when a class has no theme data.
constexpr std::int32_t E_NOTIMPL_RESULT = std::int32_t(0x80004001u);
constexpr std::int32_t S_OK_RESULT = 0;

class ThemeProvider {
public:
    virtual ~ThemeProvider() = default;

    // Whether there is a theme library at all; every themed path asks this first.
    virtual bool Loaded() const = 0;
    // Whether theme data could be opened for "WINDOW" when the provider was installed.
    virtual bool ActiveAtStart() const { return false; }

    virtual HTHEME OpenThemeData(QWidget* widget, const QString& classList) = 0;
    virtual void CloseThemeData(HTHEME theme) = 0;
    virtual void DrawThemeBackground(HTHEME theme, QPainter& p, int part, int state, const QRect& rect,
                                     const QRect* clip) = 0;
    virtual void DrawThemeParentBackground(QWidget* widget, QPainter& p, const QRect& rect) = 0;
    virtual void DrawThemeText(HTHEME theme, QPainter& p, int part, int state, const QString& text,
                               unsigned dtFlags, unsigned flags2, const QRect& rect) = 0;
    // Draws the edge and answers the content rectangle inside it.
    virtual QRect DrawThemeEdge(HTHEME theme, QPainter& p, int part, int state, const QRect& rect,
                                unsigned edge, unsigned flags) = 0;
    virtual QRect GetThemeBackgroundContentRect(HTHEME theme, int part, int state, const QRect& bounds) = 0;
    // False leaves size as it was.
    virtual bool GetThemePartSize(HTHEME theme, int part, int state, int sizeKind, QSize& size) = 0;
    virtual QRect GetThemeTextExtent(HTHEME theme, const QFont& font, int part, int state, const QString& text,
                                     unsigned dtFlags, const QRect& bound) = 0;
    virtual QColor GetThemeColor(HTHEME theme, int part, int state, int property) = 0;
    virtual QColor GetThemeSysColor(HTHEME theme, int colorIndex) = 0;
    virtual int GetThemeSysSize(HTHEME theme, int sizeIndex) = 0;
    virtual HTHEME GetWindowTheme(QWidget* widget) = 0;

    // The provider in force: the style-backed one unless another was installed.
    static ThemeProvider& current();
    // Installs p (not owned; nullptr restores the default) and tells every widget that
    // the theme changed, so each reopens its handle.
    static void install(ThemeProvider* p);
};

// Open, use once, close: for a class the widget itself does not hold a handle of.
std::int32_t GetThemePartSizeByClass(const QString& className, QWidget* widget, int part, int state,
                                     int sizeKind, QSize& size);
std::int32_t DrawThemeBackgroundByClass(const QString& className, QWidget* widget, QPainter& p, int part,
                                        int state, const QRect& rect, const QRect* clip);

// No theme library: every widget draws classic.
class NullThemeProvider final : public ThemeProvider {
public:
    bool Loaded() const override { return false; }
    HTHEME OpenThemeData(QWidget*, const QString&) override { return 0; }
    void CloseThemeData(HTHEME) override {}
    void DrawThemeBackground(HTHEME, QPainter&, int, int, const QRect&, const QRect*) override {}
    void DrawThemeParentBackground(QWidget*, QPainter&, const QRect&) override {}
    void DrawThemeText(HTHEME, QPainter&, int, int, const QString&, unsigned, unsigned, const QRect&) override {}
    QRect DrawThemeEdge(HTHEME, QPainter&, int, int, const QRect& r, unsigned, unsigned) override { return r; }
    QRect GetThemeBackgroundContentRect(HTHEME, int, int, const QRect& b) override { return b; }
    bool GetThemePartSize(HTHEME, int, int, int, QSize&) override { return false; }
    QRect GetThemeTextExtent(HTHEME, const QFont&, int, int, const QString&, unsigned, const QRect&) override { return {}; }
    QColor GetThemeColor(HTHEME, int, int, int) override { return {}; }
    QColor GetThemeSysColor(HTHEME, int) override { return {}; }
    int GetThemeSysSize(HTHEME, int) override { return 0; }
    HTHEME GetWindowTheme(QWidget*) override { return 0; }
};

// The desktop's Qt style as the theme.
class StyleThemeProvider final : public ThemeProvider {
public:
    StyleThemeProvider();
    bool Loaded() const override { return true; }
    bool ActiveAtStart() const override { return active_at_start_; }
    HTHEME OpenThemeData(QWidget* widget, const QString& classList) override;
    void CloseThemeData(HTHEME theme) override;
    void DrawThemeBackground(HTHEME theme, QPainter& p, int part, int state, const QRect& rect,
                             const QRect* clip) override;
    void DrawThemeParentBackground(QWidget* widget, QPainter& p, const QRect& rect) override;
    void DrawThemeText(HTHEME theme, QPainter& p, int part, int state, const QString& text, unsigned dtFlags,
                       unsigned flags2, const QRect& rect) override;
    QRect DrawThemeEdge(HTHEME theme, QPainter& p, int part, int state, const QRect& rect, unsigned edge,
                        unsigned flags) override;
    QRect GetThemeBackgroundContentRect(HTHEME theme, int part, int state, const QRect& bounds) override;
    bool GetThemePartSize(HTHEME theme, int part, int state, int sizeKind, QSize& size) override;
    QRect GetThemeTextExtent(HTHEME theme, const QFont& font, int part, int state, const QString& text,
                             unsigned dtFlags, const QRect& bound) override;
    QColor GetThemeColor(HTHEME theme, int part, int state, int property) override;
    QColor GetThemeSysColor(HTHEME theme, int colorIndex) override;
    int GetThemeSysSize(HTHEME theme, int sizeIndex) override;
    HTHEME GetWindowTheme(QWidget* widget) override;

    // Open handles (tests).
    int openCount() const { return int(open_.size()); }

private:
    struct Entry {
        QWidget* widget;
        QString cls;
    };
    const Entry* entry(HTHEME theme) const;
    std::map<HTHEME, Entry> open_;
    HTHEME next_ = 1;
    bool active_at_start_ = false;
};

// Answers like a theme (13 x 13 boxes, 1-pixel edges) and records every call as a line
// of text, e.g. "open BUTTON 1", "close 1", "background 1 3 5".
class RecordingThemeProvider final : public ThemeProvider {
public:
    bool Loaded() const override { return true; }
    bool ActiveAtStart() const override { return true; }
    HTHEME OpenThemeData(QWidget* widget, const QString& classList) override;
    void CloseThemeData(HTHEME theme) override;
    void DrawThemeBackground(HTHEME theme, QPainter& p, int part, int state, const QRect& rect,
                             const QRect* clip) override;
    void DrawThemeParentBackground(QWidget* widget, QPainter& p, const QRect& rect) override;
    void DrawThemeText(HTHEME theme, QPainter& p, int part, int state, const QString& text, unsigned dtFlags,
                       unsigned flags2, const QRect& rect) override;
    QRect DrawThemeEdge(HTHEME theme, QPainter& p, int part, int state, const QRect& rect, unsigned edge,
                        unsigned flags) override;
    QRect GetThemeBackgroundContentRect(HTHEME theme, int part, int state, const QRect& bounds) override;
    bool GetThemePartSize(HTHEME theme, int part, int state, int sizeKind, QSize& size) override;
    QRect GetThemeTextExtent(HTHEME theme, const QFont& font, int part, int state, const QString& text,
                             unsigned dtFlags, const QRect& bound) override;
    QColor GetThemeColor(HTHEME theme, int part, int state, int property) override;
    QColor GetThemeSysColor(HTHEME theme, int colorIndex) override;
    int GetThemeSysSize(HTHEME theme, int sizeIndex) override;
    HTHEME GetWindowTheme(QWidget* widget) override;

    QStringList calls;
    std::map<HTHEME, QString> open;   // handle -> class, while open
    QStringList classesWithoutData;  // OpenThemeData answers 0 for these

    // The lines of calls that start with prefix.
    QStringList callsStartingWith(const QString& prefix) const;

private:
    HTHEME next_ = 1;
};

// Installs a provider for the lifetime of a scope (tests, the gallery).
class ScopedThemeProvider {
public:
    explicit ScopedThemeProvider(ThemeProvider& p) { ThemeProvider::install(&p); }
    ~ScopedThemeProvider() { ThemeProvider::install(nullptr); }
    ScopedThemeProvider(const ScopedThemeProvider&) = delete;
    ScopedThemeProvider& operator=(const ScopedThemeProvider&) = delete;
};

} // namespace orv
