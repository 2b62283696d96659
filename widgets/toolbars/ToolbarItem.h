#pragma once

#include <QSize>
#include <QWidget>

namespace orv {

// What a TToolbar asks of the controls placed on it. Any child QWidget can sit on a
// toolbar: it is laid out with its own current size (width() x height()), or with its
// sizeHint() while nobody has sized it yet, and hidden children take no room. A control
// that wants a different answer implements this interface.
//
// The toolbar lays out again by itself when a child is added or removed, resized, shown
// or hidden, so a control that changes its own size (a caption that grew) just resizes.
class ToolbarItem {
public:
    virtual ~ToolbarItem() = default;

    // The size the toolbar should give this control. The toolbar moves the control but
    // keeps this size (separators are the exception: the toolbar sizes them).
    virtual QSize toolbarItemSize() const = 0;
};

// The size a toolbar uses for one of its children.
inline QSize ToolbarItemSize(const QWidget* w)
{
    if (auto item = dynamic_cast<const ToolbarItem*>(w))
        return item->toolbarItemSize();
    if (!w->testAttribute(Qt::WA_Resized))
        return w->sizeHint().expandedTo(QSize(0, 0));
    return w->size();
}

} // namespace orv
