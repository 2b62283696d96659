/*
 * Declares an abstract group that manages the buttons, a radio group that adds the selection, and
 * a plain class on top of it. Derived groups plug in through CreateItem, ItemsChanged,
 * RebuildItems and ItemClicked. The lists returned by Items and Hints are live: an edit made
 * through them reaches the group by its change handlers. Button and group know each other, and the
 * button's destructor relies on the group still having its list.
 */
#pragma once

// A group box that owns one button per line of its Items, lays them out in columns,
// passes its looks on to them and turns their clicks into its own OnClick; and the radio
// group, whose ItemIndex names the selected line.

#include "widgets/themed/EnhCheckCtl.h"
#include "widgets/themed/EnhGroupBox.h"
#include "widgets/themed/EnhList.h"
#include "widgets/themed/EnhUnicodeStrings.h"

namespace orv {

class TEnhCheckItemGroup;

// A radio button that belongs to an item group.
class TEnhGroupButton : public TEnhRadioButton {
public:
    explicit TEnhGroupButton(TEnhCheckItemGroup* group);
    ~TEnhGroupButton() override;
    TEnhCheckItemGroup* Group() const { return group_; }

protected:
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Not owned. The group must outlive the button, whose destructor reaches into it.
    TEnhCheckItemGroup* group_;
};

class TEnhCheckItemGroup : public TCustomEnhGroupBox {
public:
    explicit TEnhCheckItemGroup(QWidget* parent = nullptr);
    ~TEnhCheckItemGroup() override;

    TEnhWideStrings& Items() { return items_; }
    void SetItems(const TEnhWideStrings& items) { items_.Assign(items); }
    TEnhWideStrings& Hints() { return hints_; }
    void SetHints(const TEnhWideStrings& hints) { hints_.Assign(hints); }
    int Columns() const { return columns_; }
    void SetColumns(int c);
    TLeftRight Alignment() const { return alignment_; }
    void SetAlignment(TLeftRight a);
    int ItemHeight() const { return item_height_; }
    void SetItemHeight(int h);
    int ItemSpacing() const { return item_spacing_; }
    void SetItemSpacing(int s);
    int HorzOffset() const { return horz_offset_; }
    void SetHorzOffset(int o);
    int VertOffset() const { return vert_offset_; }
    void SetVertOffset(int o);

    // The buttons, in line order.
    int ButtonCount() const { return buttons_.Count(); }
    // Has no range check of its own, so callers must keep the index below ButtonCount().
    TEnhRadioButton* Button(int index) const { return static_cast<TEnhRadioButton*>(buttons_.Get(index)); }
    bool IsItemEnabled(int index) const;
    void EnableItem(int index, bool enabled);

    // Looks passed on to every button.
    void SetFlat(bool on) override;
    void SetIsHTML(bool on) override;
    void SetTransparent(bool on) override;
    void SetUseXPThemes(bool on) override;
    void SetCheckSound(const QByteArray& name) override;
    void SetGlyph(const QImage& glyph) override;
    void SetImages(TEnhImageList* images) override;
    void SetSoundMap(TEnhSoundMap* map) override;
    void SetUseCustomGlyphs(bool on) override;
    void SetUseImageList(bool on) override;
    void SetMoneyFlat(bool on) override;
    void SetImageForm(TEnhImageForm* form) override;
    void SetCheckBoxChecked(bool on) override;

    void Loaded() override;
    void ArrangeItems();

    // A key that reached an item button (the group's OnKeyDown sees it).
    void ItemKeyDown(QKeyEvent* e);

protected:
    // The button's constructor, destructor and click handler use buttons_ and ItemClicked, which
    // are protected.
    friend class TEnhGroupButton;
    virtual void ItemsChanged();
    virtual void RebuildItems();
    // The new button must enter itself in buttons_, as TEnhGroupButton does; setItemCount repeats
    // the call until the count is reached and would not end otherwise.
    virtual TEnhRadioButton* CreateItem() = 0;
    virtual void ItemClicked(QObject* sender);
    // A check box that is shown but not ticked disables the items even while the group itself is
    // enabled.
    bool ItemsEnabled() const { return isEnabled() && (!ShowCheckBox() || CheckBoxChecked()); }
    void EnabledChanged() override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void setItemCount(int n);
    void applyItemsEnabled();

    TEnhList buttons_;
    // True while the radio group restores its check after a rebuild; its ItemClicked then changes
    // and reports nothing.
    bool updating_ = false;

private:
    TEnhWideStringList items_;
    TEnhWideStringList hints_;
    TLeftRight alignment_ = taRightJustify;
    int columns_ = 1;
    // -1 means automatic; a fixed row height needs item_spacing_ set as well.
    int item_height_ = -1;
    int item_spacing_ = -1;
    // Moves the items sideways and is also taken off the column width.
    int horz_offset_ = 0;
    int vert_offset_ = 0;
    bool destroying_ = false;
};

class TCustomEnhRadioGroup : public TEnhCheckItemGroup {
public:
    explicit TCustomEnhRadioGroup(QWidget* parent = nullptr) : TEnhCheckItemGroup(parent) {}
    int ItemIndex() const { return item_index_; }
    void SetItemIndex(int index);

protected:
    void ItemsChanged() override;
    void RebuildItems() override;
    TEnhRadioButton* CreateItem() override;
    void ItemClicked(QObject* sender) override;

private:
    // -1 means no selection. A value set while loading is stored without a range check.
    int item_index_ = -1;
};

class TEnhRadioGroup : public TCustomEnhRadioGroup {
public:
    explicit TEnhRadioGroup(QWidget* parent = nullptr) : TCustomEnhRadioGroup(parent) {}
};

} // namespace orv
