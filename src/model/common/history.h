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
class History {
public:
    static constexpr std::size_t Capacity = 1000;

    // `take` makes the snapshot of the state as it is, called only when it is kept.
    template <typename Take>
    void Begin(const void* gesture, Take&& take)
    {
        if (holds_ > 0 || (gesture != nullptr && gesture == open_))
            return;
        open_ = gesture;
        pending_.emplace(take());
    }
    void EndGesture()
    {
        open_ = nullptr;
        pending_.reset();
    }
    // The state may have changed: unless it is still the same as when the action
    // began (`same` compares a snapshot with the state as it is), the action
    // becomes an entry, and what was undone can no longer be redone.
    template <typename Same>
    void Changed(Same&& same)
    {
        if (!pending_ || same(*pending_))
            return;
        undo_.push_back(std::move(*pending_));
        pending_.reset();
        if (undo_.size() > Capacity)
            undo_.pop_front();
        redo_.clear();
    }
    // A command that runs others keeps them in its own entry, from its Begin to
    // its End.
    template <typename Take>
    void BeginCommand(const void* command, Take&& take)
    {
        EndGesture();
        Begin(command, std::forward<Take>(take));
        ++holds_;
    }
    void EndCommand()
    {
        if (holds_ > 0)
            --holds_;
        EndGesture();
    }

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    std::size_t UndoCount() const { return undo_.size(); }
    std::size_t RedoCount() const { return redo_.size(); }

    // The state to put back; `current` can be redone.
    Snapshot Undo(Snapshot current) { return Move(undo_, redo_, std::move(current)); }
    // The state to put back again; `current` can be undone.
    Snapshot Redo(Snapshot current) { return Move(redo_, undo_, std::move(current)); }

    void Clear()
    {
        undo_.clear();
        redo_.clear();
        pending_.reset();
        open_ = nullptr;
        holds_ = 0;
    }

private:
    Snapshot Move(std::deque<Snapshot>& from, std::deque<Snapshot>& to, Snapshot current)
    {
        EndGesture();
        Snapshot back = std::move(from.back());
        from.pop_back();
        to.push_back(std::move(current));
        if (to.size() > Capacity)
            to.pop_front();
        return back;
    }

    std::deque<Snapshot> undo_;
    std::deque<Snapshot> redo_;
    std::optional<Snapshot> pending_;
    const void* open_ = nullptr;
    int holds_ = 0;
};

} // namespace common
