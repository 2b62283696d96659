#pragma once

#include <QString>

#include <cassert>
#include <functional>
#include <type_traits>
#include <utility>

// Catches, in debug builds, calls the history cannot represent or undo exactly.
#define ORV_DEBUG_ASSERT(cond, why) assert((cond) && (why))

namespace orv {

class TCard;
class TDeck;
class TBoard;
class TBoardButton;

// A predicate answering whether Card may lie on Top. Plain function pointers, so a
// pile's rule can be compared with the known predicates by identity.
using TCardRule = bool (*)(TCard* Top, TCard* Card);

// An event slot: a handler plus an identity, so that game code can ask which shared
// routine is installed ("is this pile's OnSelect the board's RefuseSelect?").
// An empty slot is skipped by the engine. In-out parameters are references; the
// caller initialises them before the call.
template <class Sig>
class Slot;

template <class... Args>
class Slot<void(Args...)> {
public:
    using Fn = std::function<void(Args...)>;

    Slot() = default;
    // Any callable of the signature; implicit, so `pile->OnSelect = handler;` reads well.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Slot>
                                                && std::is_invocable_r_v<void, F&, Args...>>>
    Slot(F fn, const void* identity = nullptr) : fn_(std::move(fn)), id_(identity) {} // NOLINT: implicit on purpose
    Slot(std::nullptr_t) {}                                                           // NOLINT

    void Set(Fn fn, const void* identity = nullptr) { fn_ = std::move(fn); id_ = fn_ ? identity : nullptr; }
    void Clear() { fn_ = nullptr; id_ = nullptr; }

    bool Assigned() const { return static_cast<bool>(fn_); }
    explicit operator bool() const { return Assigned(); }
    const void* Identity() const { return id_; }
    // True when a handler is installed under this identity.
    bool Is(const void* identity) const { return fn_ && identity && id_ == identity; }

    void operator()(Args... args) const { fn_(std::forward<Args>(args)...); }

private:
    Fn fn_;
    const void* id_ = nullptr;
};

// The identity of a handler method: one distinct address per method, the same in every
// translation unit.
template <auto Method>
const void* HandlerId()
{
    static const char tag = 0;
    return &tag;
}

namespace detail {
template <class M>
struct MethodArgs;
template <class C, class... A>
struct MethodArgs<void (C::*)(A...)> {
    template <auto Method, class Obj>
    static Slot<void(A...)> bind(Obj* obj)
    {
        return Slot<void(A...)>([obj](A... a) { (obj->*Method)(std::forward<A>(a)...); }, HandlerId<Method>());
    }
};
} // namespace detail

// A slot running obj->Method under the method's identity:
//   pile->OnSelect = Handler<&TMain_F::SelectTopUnlessAce>(this);
//   if (pile->OnSelect.Is(HandlerId<&TBoard::RefuseSelect>())) ...
template <auto Method, class Obj>
auto Handler(Obj* obj)
{
    return detail::MethodArgs<decltype(Method)>::template bind<Method>(obj);
}

// The pile and board event types. Parameter order as the game code knows them.
using TNotifyEvent = Slot<void(void* Sender)>;
using TDeckEvent = Slot<void(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked)>;
using TDeckSelectEvent = Slot<void(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked,
                                   bool& clickable, bool& ActionOnClick)>;
using TDragRuleEvent = Slot<void(TCard* Source, TDeck* Dest, bool& Action)>;
using TDragSelectEvent = Slot<void(TCard* Source, bool& Action)>;
using TDeckNEvent = Slot<void(TDeck* Source, TDeck* Dest, TCard* ACard)>;
using TDeckEEvent = Slot<void(TDeck* Sender)>;
using TBoardEvent = Slot<void(TDeck* Sender)>; // the board passes nullptr

// A stacked pile grows one thickness step per this many cards.
inline constexpr int FlatPileStep = 9;

// Status tips keep at most this many characters.
inline constexpr int TipStringMax = 250;

// The screen cursor shown over a pile that would take the selected card.
inline constexpr int crDefault = 0;
inline constexpr int crDownArrow = 5;

// "A", "2".."10", "J", "Q", "K" for ranks 1..13; empty outside.
QString RankLetter(int rank);
// "any single card" (-2), "any card" (-1), "" (0), "an Ace", "2".."10", "a Jack",
// "a Queen", "a King" (1..13); empty outside -2..13.
QString RankName(int rank);

// Card values read from a CardFace.
inline int FaceRank(int cardFace) { return cardFace & 0xFF; }
inline int FaceSuit(int cardFace) { return (cardFace >> 8) & 0xFF; }

// Fills the %s places of a tip format with the given texts in order, by plain text
// replacement (a tip format is never handed to a printf-style formatter). Places
// beyond the given texts become empty.
QString FillTipFormat(const QString& format, const QString& first, const QString& second);

} // namespace orv
