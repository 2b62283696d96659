#pragma once

// Lets an object watch and answer the events of a control without deriving from it.
// Every hooked control has one TCtlHook, an event filter that asks its hooks newest
// first before the control sees an event (a hook may answer it alone), hands the event
// to the control, and then asks the hooks again, newest first, afterwards. The filter
// is on the control from the first active hook to the last one's removal.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QEvent;

namespace orv {

class TCtlHook;

class TEnhHook : public QObject {
public:
    using TEnhHookEvent = std::function<void(TEnhHook* sender, QEvent* e, bool& handled)>;

    explicit TEnhHook(QObject* owner = nullptr);
    ~TEnhHook() override;

    bool Active() const { return active_; }
    void SetActive(bool on);
    QWidget* Control() const { return control_; }
    void SetControl(QWidget* control);
    // There is no design time here; kept for the forms that set it.
    bool DesignActive() const { return design_active_; }
    void SetDesignActive(bool on) { design_active_ = on; }

    TEnhHookEvent OnBeforeProcess;
    TEnhHookEvent OnAfterProcess;

    virtual void BeforeProcess(QEvent* e, bool& handled);
    virtual void AfterProcess(QEvent* e, bool& handled);

private:
    bool design_active_ = false;
    bool active_ = false;
    QWidget* control_ = nullptr; // forgotten when the control is destroyed
    QMetaObject::Connection control_gone_;
};

// The one filter per hooked control.
class TCtlHook final : public QObject {
public:
    explicit TCtlHook(QWidget* control);
    ~TCtlHook() override;

    QWidget* Control() const { return control_; }
    int HookCount() const { return int(hooks_.size()); }
    // Whether the filter sits on the control.
    bool Installed() const { return installed_; }
    void AddHook(TEnhHook* hook);
    void RemoveHook(TEnhHook* hook);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::vector<TEnhHook*> hooks_; // in order of addition
    // A plain pointer: the control is still there while its destructor runs (when its
    // guarded pointers already read null) and is forgotten when it is destroyed.
    QWidget* control_;
    bool installed_ = false;
    bool destroying_ = false;
};

// The control's hook object, or nullptr when it was never hooked.
TCtlHook* FindControlHook(const QWidget* control);
// Hooked controls known (tests).
int ControlHookCount();

} // namespace orv
