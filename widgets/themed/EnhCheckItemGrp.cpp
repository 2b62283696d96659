/*
 * Keeps a list of item buttons in step with a list of text lines and places them in a grid inside
 * a group box. A change to the lines goes through ItemsChanged to RebuildItems, which matches the
 * number of buttons and hands them the group's settings, and then to ArrangeItems, which computes
 * their geometry. Clicks travel back from the button to ItemClicked, where the radio group updates
 * its index. While loading_ is set, this work is put off until Loaded.
 */
#include "widgets/themed/EnhCheckItemGrp.h"

#include <QKeyEvent>

namespace orv {

// ---- the item button ------------------------------------------------------------------------

TEnhGroupButton::TEnhGroupButton(TEnhCheckItemGroup* group) : TEnhRadioButton(group), group_(group)
{
    // New buttons go to the end, so a button's position in buttons_ is the index of its line.
    group_->buttons_.Add(this);
    setVisible(false);
    setEnabled(group_->isEnabled());
    SetTabStop(false);
    OnClick = [this](QObject* sender) {
        if (group_)
            group_->ItemClicked(sender);
    };
}

TEnhGroupButton::~TEnhGroupButton()
{
    // Leaving the list here is what ends the loops that delete buttons_.Last() until the count is
    // right.
    if (group_)
        group_->buttons_.Remove(this);
}

void TEnhGroupButton::nextCheckState()
{
    if (group_ && !group_->CanModify())
        return;
    TEnhRadioButton::nextCheckState();
}

void TEnhGroupButton::keyPressEvent(QKeyEvent* e)
{
    // Accepting the key without passing it on keeps it from the base class, and the early return
    // keeps it from ItemKeyDown too.
    if ((e->key() == Qt::Key_Space || e->key() == Qt::Key_Backspace) && group_ && !group_->CanModify()) {
        e->accept();
        return;
    }
    TEnhRadioButton::keyPressEvent(e);
    // The group hears the key too, but its caption box is left alone.
    if (group_)
        group_->ItemKeyDown(e);
}

// ---- the item group -------------------------------------------------------------------------

TEnhCheckItemGroup::TEnhCheckItemGroup(QWidget* parent) : TCustomEnhGroupBox(parent)
{
    items_.OnChange = [this](TEnhWideStringList*) { ItemsChanged(); };
    hints_.OnChange = [this](TEnhWideStringList*) {
        if (!loading_)
            RebuildItems();
    };
}

TEnhCheckItemGroup::~TEnhCheckItemGroup()
{
    destroying_ = true;
    // The handlers go first so that a list change can no longer start a rebuild. The buttons are
    // then deleted while buttons_ still exists, since their destructors write to it.
    items_.OnChange = nullptr;
    hints_.OnChange = nullptr;
    while (buttons_.Count() > 0)
        delete static_cast<TEnhGroupButton*>(buttons_.Last());
}

void TEnhCheckItemGroup::SetColumns(int c)
{
    // ArrangeItems divides by this value, so the lower bound of 1 matters.
    c = qBound(1, c, 16);
    if (c == columns_)
        return;
    columns_ = c;
    ArrangeItems();
    update();
}

void TEnhCheckItemGroup::SetAlignment(TLeftRight a)
{
    alignment_ = a;
    for (int i = 0; i < buttons_.Count(); ++i)
        Button(i)->SetAlignment(a);
}

void TEnhCheckItemGroup::SetItemHeight(int h)
{
    item_height_ = h;
    if (!loading_)
        ArrangeItems();
}

void TEnhCheckItemGroup::SetItemSpacing(int s)
{
    item_spacing_ = s;
    if (!loading_)
        ArrangeItems();
}

void TEnhCheckItemGroup::SetHorzOffset(int o)
{
    horz_offset_ = o;
    if (!loading_)
        ArrangeItems();
}

void TEnhCheckItemGroup::SetVertOffset(int o)
{
    vert_offset_ = o;
    if (!loading_)
        ArrangeItems();
}

bool TEnhCheckItemGroup::IsItemEnabled(int index) const
{
    // While loading there can be more lines than buttons, so the index is checked against both
    // lists.
    if (index < 0 || index >= items_.Count() || index >= buttons_.Count())
        return false;
    return Button(index)->isEnabled();
}

void TEnhCheckItemGroup::EnableItem(int index, bool enabled)
{
    if (index < 0 || index >= items_.Count() || index >= buttons_.Count())
        return;
    // This lasts until RebuildItems or applyItemsEnabled next gives every button the group's own
    // state.
    Button(index)->setEnabled(enabled);
}

#define ORV_PASS_ON(setter, type)                                  \
    void TEnhCheckItemGroup::setter(type value)                    \
    {                                                              \
        TCustomEnhGroupBox::setter(value);                         \
        for (int i = 0; i < buttons_.Count(); ++i)                 \
            Button(i)->setter(value);                              \
    }

ORV_PASS_ON(SetFlat, bool)
ORV_PASS_ON(SetIsHTML, bool)
ORV_PASS_ON(SetTransparent, bool)
ORV_PASS_ON(SetUseXPThemes, bool)
ORV_PASS_ON(SetCheckSound, const QByteArray&)
ORV_PASS_ON(SetGlyph, const QImage&)
ORV_PASS_ON(SetImages, TEnhImageList*)
ORV_PASS_ON(SetSoundMap, TEnhSoundMap*)
ORV_PASS_ON(SetUseCustomGlyphs, bool)
ORV_PASS_ON(SetUseImageList, bool)
ORV_PASS_ON(SetMoneyFlat, bool)
ORV_PASS_ON(SetImageForm, TEnhImageForm*)
#undef ORV_PASS_ON

void TEnhCheckItemGroup::applyItemsEnabled()
{
    const bool on = ItemsEnabled();
    for (int i = 0; i < buttons_.Count(); ++i)
        Button(i)->setEnabled(on);
}

void TEnhCheckItemGroup::SetCheckBoxChecked(bool on)
{
    TCustomEnhGroupBox::SetCheckBoxChecked(on);
    applyItemsEnabled();
}

void TEnhCheckItemGroup::EnabledChanged()
{
    TCustomEnhGroupBox::EnabledChanged();
    applyItemsEnabled();
}

void TEnhCheckItemGroup::ItemsChanged()
{
    if (!loading_) {
        RebuildItems();
        ArrangeItems();
    }
}

void TEnhCheckItemGroup::setItemCount(int n)
{
    // The result of CreateItem is not kept, because the button has entered itself in buttons_.
    // Going from 5 buttons to 3 deletes indices 4 and 3 and leaves 0 to 2 in place.
    while (buttons_.Count() < n)
        CreateItem();
    while (buttons_.Count() > n)
        delete static_cast<TEnhGroupButton*>(buttons_.Last());
}

void TEnhCheckItemGroup::RebuildItems()
{
    setItemCount(items_.Count());
    const bool enabled = ItemsEnabled();
    for (int i = 0; i < buttons_.Count(); ++i) {
        TEnhRadioButton* b = Button(i);
        b->SetCaption(items_.Get(i));
        b->SetAlignment(alignment_);
        b->SetTransparent(Transparent());
        b->SetFlat(Flat());
        if (i < hints_.Count())
            b->SetHint(hints_.Get(i));
        b->SetIsHTML(IsHTML());
        b->SetSoundMap(SoundMap());
        b->SetCheckSound(CheckSound());
        b->SetImages(Images());
        b->SetUseCustomGlyphs(UseCustomGlyphs());
        b->SetUseImageList(UseImageList());
        b->SetGlyph(Glyph());
        b->SetFlatAlways(true);
        b->SetMoneyFlat(MoneyFlat());
        b->SetMoneyFlatActiveColor(MoneyFlatActiveColor());
        b->SetMoneyFlatInactiveColor(MoneyFlatInactiveColor());
        b->SetMoneyFlatDownColor(MoneyFlatDownColor());
        b->setEnabled(enabled);
    }
}

void TEnhCheckItemGroup::ArrangeItems()
{
    const int n = buttons_.Count();
    if (n == 0 || loading_)
        return;
    const int ch = CaptionHeight();
    const int C = columns_;
    // Rounds up: 7 items in 3 columns need (7 + 2) / 3 = 3 rows. Items run down a column first, so
    // item 4 lands in column 4 / 3 = 1, row 4 % 3 = 1.
    const int rows = (n + C - 1) / C;
    const int w = (width() - 10) / C - horz_offset_;
    const int avail = height() - ch - 5;
    int h, top;
    // Height and spacing count only together; if either is -1, the rows share the available
    // height.
    const bool fixed = item_spacing_ != -1 && item_height_ != -1;
    if (!fixed) {
        h = avail / rows;
        // Half of the left-over pixels goes above the first row: 95 pixels in 10 rows give h = 9
        // and 5 / 2 = 2 extra.
        top = ch + 1 + (avail % rows) / 2;
    } else {
        h = item_height_;
        top = ch + 1;
    }
    for (int i = 0; i < n; ++i) {
        TEnhRadioButton* b = Button(i);
        const int row = i % rows;
        const int y = fixed ? top + vert_offset_ + row * (h + item_spacing_) : top + vert_offset_ + row * h;
        int x = (i / rows) * w + horz_offset_ + 5;
        b->setVisible(true);
        b->SetAutoSize(false);
        // The direction must be set before isRightToLeft is read, which decides whether x is
        // mirrored.
        b->setLayoutDirection(layoutDirection());
        if (b->isRightToLeft())
            x = width() - x - w - 5;
        b->setGeometry(x, y, w, h);
    }
}

void TEnhCheckItemGroup::Loaded()
{
    TCustomEnhGroupBox::Loaded();
    // The base class comes first because ArrangeItems returns at once while loading_ is set.
    RebuildItems();
    ArrangeItems();
}

void TEnhCheckItemGroup::ItemClicked(QObject*)
{
    // The plain item group has no selection of its own.
}

void TEnhCheckItemGroup::ItemKeyDown(QKeyEvent* e)
{
    if (OnKeyDown)
        OnKeyDown(this, e);
}

void TEnhCheckItemGroup::resizeEvent(QResizeEvent* e)
{
    TCustomEnhGroupBox::resizeEvent(e);
    if (!loading_)
        ArrangeItems();
}

void TEnhCheckItemGroup::changeEvent(QEvent* e)
{
    TCustomEnhGroupBox::changeEvent(e);
    if (e->type() == QEvent::FontChange && !loading_)
        ArrangeItems();
}

// ---- the radio group ------------------------------------------------------------------------

TEnhRadioButton* TCustomEnhRadioGroup::CreateItem()
{
    return new TEnhGroupButton(this);
}

// Items already holds the new lines while buttons_ still has the old ones, so SetItemIndex(-1) can
// uncheck a button that is about to go: with index 4 and 3 lines left, button 4 is cleared, then
// deleted.
void TCustomEnhRadioGroup::ItemsChanged()
{
    // A selection past the new end is dropped before the buttons are rebuilt.
    if (!loading_ && item_index_ >= Items().Count())
        SetItemIndex(-1);
    TEnhCheckItemGroup::ItemsChanged();
}

void TCustomEnhRadioGroup::RebuildItems()
{
    TEnhCheckItemGroup::RebuildItems();
    if (item_index_ >= 0 && item_index_ < buttons_.Count()) {
        // updating_ makes ItemClicked leave the index and OnClick alone if SetChecked reports a
        // click.
        updating_ = true;
        Button(item_index_)->SetChecked(true);
        updating_ = false;
    }
    // A change of hints calls RebuildItems alone, so the layout is refreshed here as well.
    if (!loading_)
        ArrangeItems();
    update();
}

void TCustomEnhRadioGroup::SetItemIndex(int index)
{
    if (loading_) {
        // The buttons may not exist yet, so the index is stored as given; RebuildItems tests its
        // range before using it.
        item_index_ = index;
        return;
    }
    // With no buttons the upper bound is -1, so the result is no selection.
    index = qBound(-1, index, buttons_.Count() - 1);
    if (index == item_index_)
        return;
    if (item_index_ >= 0 && item_index_ < buttons_.Count())
        Button(item_index_)->SetChecked(false);
    // The index changes between the two SetChecked calls, so a click raised by either one finds
    // its own button's index in item_index_, and ItemClicked returns without OnClick.
    item_index_ = index;
    if (index >= 0) {
        TEnhRadioButton* b = Button(index);
        b->SetChecked(true);
        if (hasFocus() && b->isEnabled() && b->isVisible())
            b->setFocus();
    }
}

void TCustomEnhRadioGroup::ItemClicked(QObject* sender)
{
    const int index = buttons_.IndexOf(sender);
    if (!updating_) {
        if (index == item_index_)
            return;
        item_index_ = index;
    }
    if (!updating_ && OnClick)
        OnClick(this);
}

} // namespace orv
