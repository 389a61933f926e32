#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

namespace common {

// Whether two values are the same bit for bit (0 and -0 differ): what an entry
// would put back is compared with what is there so.
inline bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
template <std::size_t N>
bool SameBits(const std::array<double, N>& a, const std::array<double, N>& b)
{
    for (std::size_t i = 0; i < N; ++i)
        if (!SameBits(a[i], b[i]))
            return false;
    return true;
}

// What the windows ask of a workspace's way back, whatever its state is made of.
class WayBack {
public:
    virtual ~WayBack() = default;
    // An action begins; `gesture` is the track bar of a drag or of key steps, which
    // are one action together, until EndGesture.
    virtual void Begin(const void* gesture) = 0;
    virtual void EndGesture() = 0;
    // "Zpět" and "Znovu": the state exactly as it was before (after) the last
    // action; nothing when there is none.
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual bool CanUndo() const = 0;
    virtual bool CanRedo() const = 0;
};

// A workspace's way back: the states before its last actions, and the states
// undone, as values. A snapshot is the figure and the last matrix (small
// fixed-capacity values), so an entry is a copy, never a diff.
//
// An action begins before it changes anything (Begin) and becomes an entry at its
// first change (Changed), so that an action that changes nothing leaves none. A
// gesture (a drag of a track bar, a burst of key steps on one) is one action: a
// Begin with the gesture's key while that gesture is open records nothing more.
// While a command runs (BeginCommand to EndCommand), the Begins of what it runs
// record nothing either.
template <typename Snapshot>
class History : public WayBack {
public:
    static constexpr std::size_t Capacity = 1000;

    // How the workspace's state is taken as a snapshot, compared with one (whether
    // the snapshot would put back what is there already) and put back.
    struct State {
        Snapshot (*take)();
        bool (*sameAsNow)(const Snapshot&);
        void (*putBack)(const Snapshot&);
    };
    explicit History(State state) : state_(state) {}

    void Begin(const void* gesture) override
    {
        if (holds_ > 0 || (gesture != nullptr && gesture == open_))
            return;
        open_ = gesture;
        if (gesture != nullptr)
            ++gestures_;
        pending_.emplace(state_.take());
    }
    // Which gesture is open: a number of its own for each (0 when none is), so
    // that two drags of one bar are told apart.
    std::uint64_t OpenGesture() const { return open_ != nullptr ? gestures_ : 0; }
    void EndGesture() override
    {
        open_ = nullptr;
        pending_.reset();
    }
    // The state may have changed: unless it is still the same as when the action
    // began, the action becomes an entry, and what was undone can no longer be redone.
    void Changed()
    {
        if (!pending_ || state_.sameAsNow(*pending_))
            return;
        undo_.push_back(std::move(*pending_));
        pending_.reset();
        if (undo_.size() > Capacity)
            undo_.pop_front();
        redo_.clear();
    }
    // A command that runs others keeps them in its own entry, from its Begin to
    // its End.
    void BeginCommand(const void* command)
    {
        EndGesture();
        Begin(command);
        ++holds_;
    }
    void EndCommand()
    {
        if (holds_ > 0)
            --holds_;
        EndGesture();
    }

    bool CanUndo() const override { return !undo_.empty(); }
    bool CanRedo() const override { return !redo_.empty(); }
    std::size_t UndoCount() const { return undo_.size(); }
    std::size_t RedoCount() const { return redo_.size(); }

    void Undo() override
    {
        if (CanUndo())
            state_.putBack(Move(undo_, redo_));
    }
    void Redo() override
    {
        if (CanRedo())
            state_.putBack(Move(redo_, undo_));
    }

    void Clear()
    {
        undo_.clear();
        redo_.clear();
        pending_.reset();
        open_ = nullptr;
        holds_ = 0;
    }

private:
    // The last entry of `from`; the state as it is goes to `to`.
    Snapshot Move(std::deque<Snapshot>& from, std::deque<Snapshot>& to)
    {
        EndGesture();
        Snapshot back = std::move(from.back());
        from.pop_back();
        to.push_back(state_.take());
        if (to.size() > Capacity)
            to.pop_front();
        return back;
    }

    State state_;
    std::deque<Snapshot> undo_;
    std::deque<Snapshot> redo_;
    std::optional<Snapshot> pending_;
    const void* open_ = nullptr;
    std::uint64_t gestures_ = 0;
    int holds_ = 0;
};

// One command, with everything it runs, as one action of the history `Of()`.
template <auto Of>
class Command {
public:
    Command() { Of().BeginCommand(this); }
    ~Command() { Of().EndCommand(); }
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;
};

} // namespace common
