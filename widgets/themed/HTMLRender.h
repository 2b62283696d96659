#pragma once

// Captions written in a small subset of HTML: bold, italic, underline and strike-out,
// sub- and superscript, fonts and colours, links, line and paragraph breaks, rules,
// pictures and bulleted lists. The renderer parses a caption into styled runs, measures
// them into lines, paints them and tells which link lies under a point.

#include "widgets/themed/EnhUnicodeStrings.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QFont;
class QPainter;

namespace orv {

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

// A caption the parser cannot read ("HTML engine error - the text is not valid HTML").
class EHTMLError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TEnhHTMLData;

class TEnhHTMLItem {
public:
    enum Kind : unsigned char {
        TextRun = 0, WrapBreak = 1, LineBreak = 2, Paragraph = 3, Picture = 4, Rule = 5, ListItem = 6, ListIndent = 7,
    };
    enum Flag : unsigned { IsLink = 1, IsSub = 2, IsSup = 4 };

    virtual ~TEnhHTMLItem() = default;
    virtual bool IsBreak() const { return false; }

    Kind ItemKind = TextRun;
    QString Text;
    TFontStyles FontStyle = 0;
    int FontHeight = -11;
    QColor FontBgColor;   // invalid: none
    QColor FontColor;
    QString HRef;
    QString FontName;
    int ColorCount = 0;   // explicit colours in force
    int CachedWidth = -1; // -1: not measured
    int Width = 0;
    int Height = 0;
    int Indent = 0;
    unsigned Flags = 0;
};

class TEnhHTMLBreakItem final : public TEnhHTMLItem {
public:
    bool IsBreak() const override { return true; }
    int Align = 0; // 0 left, 1 centre, 2 right
    int Descent = 0;
    int ListLevel = 0;
    int ListNumber = -1;
};

class TEnhHTMLData {
public:
    QColor LinkColor = QColor(0, 0, 255);
    QColor DefaultColor = QColor(0, 0, 0);
    TFontStyles LinkStyle = fsUnderline;
    TFontStyles DefaultStyle = 0;
    int DefaultHeight = -11;
    QString DefaultFont = QStringLiteral("MS Sans Serif");
    QColor DefaultBgColor;
    std::vector<std::unique_ptr<TEnhHTMLItem>> Items;
    QRect LastRect;
    QSize TextSize;
};

class TEnhHTMLRender {
public:
    using TImageNeeded = std::function<void(const QString& src, QImage& image)>;

    TEnhHTMLRender() = default;

    TEnhHTMLData& Data() { return data_; }
    const TEnhHTMLData& Data() const { return data_; }
    TImageNeeded ImageNeeded;

    // Parses and measures; raises EHTMLError on a caption it cannot read (the items
    // are then empty and the renderer stays usable).
    void PrepareText(const QString& text, int maxWidth = 0, bool autoWrap = false);
    QSize TextSize() const { return data_.TextSize; }
    void PaintText(QPainter& p, QPoint origin, const QColor& contrastColor, const QRect& rect);
    void PaintTextEx(QPainter& p, QPoint origin, const QColor& contrastColor, const QColor& highlightBg,
                     const QColor& highlightText, const QColor& overrideBg, const QColor& overrideText,
                     bool useOverrides, const QRect& rect);
    bool IsCursorOverLink(QPoint pt, QPoint origin, QString& href, const QRect& rect);
    // The item under a point, nullptr when none.
    const TEnhHTMLItem* HitTest(QPoint pt, QPoint origin, const QRect& rect);
    void RequestImage(const QString& src, QImage& image);

    // The screen's vertical dots per inch, read once, for relative font sizes.
    static int LogPixelsY();

private:
    void parse(const QString& text, int maxWidth, bool autoWrap);
    void measureLines();
    int itemWidth(TEnhHTMLItem& item);
    int itemHeight(const TEnhHTMLItem& item, int& descent, bool first);
    QFont runFont(const TEnhHTMLItem& item) const;
    int lineStartX(const TEnhHTMLBreakItem& br, int width) const;

    TEnhHTMLData data_;
};

} // namespace orv
