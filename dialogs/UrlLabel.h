#pragma once

// A label that behaves like a web link: underlined in a link colour, a hand cursor, a
// different look while the pointer is over it, opens its URL (a web page or a mail link)
// when clicked, a small context menu to open or copy the URL, and the URL as its tool
// tip when it has none of its own.

#include <QColor>
#include <QLabel>
#include <QUrl>

#include <functional>

class QMenu;

namespace orv {

// Opens Url in the desktop's browser and says so when none opened, in one line with the
// address selectable to be copied.
void OpenWebPage(QWidget* Parent, const QUrl& Url);

class TOrvURLLabel : public QLabel {
    Q_OBJECT
public:
    // Font styles as a set of flags (the look while the pointer is over the label).
    enum FontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

    explicit TOrvURLLabel(QWidget* parent = nullptr);
    explicit TOrvURLLabel(const QString& text, QWidget* parent = nullptr);

    QString URL() const { return url_; }
    void SetURL(const QString& url) { url_ = url; }

    bool Visited() const { return visited_; }
    void SetVisited(bool on);
    QColor VisitedColor() const { return visitedColor_; }
    void SetVisitedColor(const QColor& c);
    QColor HyperLinkColour() const { return hoverColour_; }
    void SetHyperLinkColour(const QColor& c) { hoverColour_ = c; }
    int HyperLinkStyle() const { return hoverStyle_; }
    void SetHyperLinkStyle(int styles) { hoverStyle_ = styles; }
    bool ShowURLInHint() const { return showUrlInHint_; }
    void SetShowURLInHint(bool on) { showUrlInHint_ = on; }

    // The font colour and style flags as drawn now.
    QColor FontColor() const;
    void SetFontColor(const QColor& c);
    int FontStyles() const;
    void SetFontStyles(int styles);

    // A context menu of the caller's; when set, the built-in one is never made.
    void SetPopupMenu(QMenu* menu) { popup_ = menu; }
    QMenu* PopupMenu() const { return popup_; }
    // The menu a right click shows: the caller's, or the built-in one (made on first use).
    QMenu* ContextMenu();
    bool HasBuiltInMenu() const { return builtIn_ != nullptr; }

    // The text of the tool tip: the label's own hint, or the URL when it has none and
    // ShowURLInHint is on.
    QString EffectiveHint() const;

    // Opens the URL (only while the label is enabled); marks it visited.
    void OpenURL();
    void CopyURL() const;

    // How a URL is opened: the desktop's browser or mail program unless a test replaces it.
    std::function<bool(const QUrl&)> Opener;

signals:
    // The label was clicked (runs before the URL is opened).
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Init();

    QString url_;
    bool visited_ = false;
    QColor visitedColor_;
    QColor hoverColour_ = Qt::black;
    int hoverStyle_ = 0;
    bool showUrlInHint_ = true;
    bool pressed_ = false;
    bool hovering_ = false;
    QColor savedColor_;
    int savedStyle_ = 0;
    QMenu* popup_ = nullptr;
    QMenu* builtIn_ = nullptr;
};

} // namespace orv
