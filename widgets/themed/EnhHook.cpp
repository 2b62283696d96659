#include "widgets/themed/EnhHook.h"

#include <QEvent>

#include <algorithm>

namespace orv {

namespace {

// Every control's hook object; an emptied one stays for the control's next hook.
std::vector<std::unique_ptr<TCtlHook>>& hookList()
{
    static std::vector<std::unique_ptr<TCtlHook>> list;
    return list;
}

} // namespace

TCtlHook* FindControlHook(const QWidget* control)
{
    for (const auto& h : hookList())
        if (h->Control() == control && control)
            return h.get();
    return nullptr;
}

int ControlHookCount()
{
    return int(hookList().size());
}

// ---- TCtlHook ------------------------------------------------------------------------------

TCtlHook::TCtlHook(QWidget* control) : control_(control)
{
    // A control that goes takes its hook object with it. The connection lives on the
    // control's side, so freeing this object inside it is safe.
    QObject::connect(control, &QObject::destroyed, [](QObject* dead) {
        auto& list = hookList();
        for (auto it = list.begin(); it != list.end();) {
            if ((*it)->Control() == dead) {
                (*it)->control_ = nullptr;
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    });
}

TCtlHook::~TCtlHook()
{
    destroying_ = true;
    if (installed_ && control_)
        control_->removeEventFilter(this);
}

void TCtlHook::AddHook(TEnhHook* hook)
{
    hooks_.push_back(hook);
    if (!installed_ && control_) {
        control_->installEventFilter(this);
        installed_ = true;
    }
}

void TCtlHook::RemoveHook(TEnhHook* hook)
{
    for (auto it = hooks_.begin(); it != hooks_.end(); ++it)
        if (*it == hook) {
            hooks_.erase(it);
            break;
        }
    if (hooks_.empty() && installed_) {
        if (control_)
            control_->removeEventFilter(this);
        installed_ = false;
    }
}

bool TCtlHook::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != control_ || !installed_)
        return false;
    // A hook removed while the walk runs must not be called afterwards.
    const std::vector<TEnhHook*> hooks = hooks_;
    bool handled = false;
    if (e->type() != QEvent::Quit && !destroying_) {
        for (auto it = hooks.rbegin(); it != hooks.rend() && !handled; ++it)
            (*it)->BeforeProcess(e, handled);
    }
    if (!handled) {
        // The control handles the event now, so the after-walk sees its result. The
        // event may free the control (a deferred delete), and with it this object.
        QPointer<TCtlHook> self = this;
        static_cast<QObject*>(control_)->event(e);
        if (!self)
            return true;
    }
    handled = false;
    for (auto it = hooks.rbegin(); it != hooks.rend() && !handled; ++it)
        // A hook that left while the control handled the event is not asked.
        if (std::find(hooks_.begin(), hooks_.end(), *it) != hooks_.end())
            (*it)->AfterProcess(e, handled);
    return true;
}

// ---- TEnhHook ------------------------------------------------------------------------------

TEnhHook::TEnhHook(QObject* owner) : QObject(owner) {}

TEnhHook::~TEnhHook()
{
    SetControl(nullptr);
}

void TEnhHook::SetActive(bool on)
{
    if (on == active_)
        return;
    if (!on) {
        if (TCtlHook* h = FindControlHook(control_))
            h->RemoveHook(this);
    } else if (control_) {
        TCtlHook* h = FindControlHook(control_);
        if (!h) {
            hookList().push_back(std::make_unique<TCtlHook>(control_));
            h = hookList().back().get();
        }
        h->AddHook(this);
    }
    active_ = on;
}

void TEnhHook::SetControl(QWidget* control)
{
    const bool wasActive = active_;
    SetActive(false);
    QObject::disconnect(control_gone_);
    control_ = control;
    if (control) {
        SetActive(wasActive);
        control_gone_ = QObject::connect(control, &QObject::destroyed, this, [this] {
            active_ = false;
            control_ = nullptr;
        });
    }
}

void TEnhHook::BeforeProcess(QEvent* e, bool& handled)
{
    if (OnBeforeProcess)
        OnBeforeProcess(this, e, handled);
}

void TEnhHook::AfterProcess(QEvent* e, bool& handled)
{
    if (OnAfterProcess)
        OnAfterProcess(this, e, handled);
}

} // namespace orv
