// Multicast events with subscription tokens, safe to change while they are being raised.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace hm {

// Identifies one subscription; 0 is "no subscription".
struct EventToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(EventToken, EventToken) = default;
};

class Subscription;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Copying an event would copy its listeners into an unrelated owner.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // While a raise runs, new handlers wait in a side list so the list being walked never
    // reallocates under a running handler; they join when the outermost raise ends.
    EventToken Subscribe(Handler handler) {
        const EventToken token{++_lastId};
        (_raising != 0 ? _pending : _entries).push_back({token.id, std::move(handler)});
        return token;
    }

    // Removing during a raise only marks the entry; it is swept when the outermost raise ends,
    // so iteration indices stay valid and a removed handler is never called afterwards.
    void Unsubscribe(EventToken token) {
        if (!token)
            return;
        if (std::erase_if(_pending, [&](const Entry& e) { return e.id == token.id; }) != 0)
            return;
        for (auto& entry : _entries) {
            if (entry.id == token.id) {
                entry.id = 0;
                ++_dead;
                break;
            }
        }
        Sweep();
    }

    void UnsubscribeAll() {
        _pending.clear();
        for (auto& entry : _entries) {
            if (entry.id != 0) {
                entry.id = 0;
                ++_dead;
            }
        }
        Sweep();
    }

    // Handlers added during a raise are first called by the next raise. Arguments are passed
    // on as lvalues, so an `Event<float&>` lets every handler change the caller's value.
    template <class... CallArgs>
    void Raise(CallArgs&&... args) {
        const std::size_t count = _entries.size();
        // Ends the raise even when a handler throws; a count left raised would park every
        // later subscription in the side list for good.
        const RaiseScope scope(*this);
        for (std::size_t i = 0; i < count; ++i) {
            if (_entries[i].id != 0)
                _entries[i].handler(args...);
        }
    }

    std::size_t Count() const { return _entries.size() + _pending.size() - _dead; }
    bool IsEmpty() const { return Count() == 0; }

private:
    friend class Subscription;

    struct Entry {
        std::uint64_t id;
        Handler handler;
    };

    struct RaiseScope {
        explicit RaiseScope(Event& e) : event(e) { ++event._raising; }
        ~RaiseScope() {
            --event._raising;
            event.Sweep();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        Event& event;
    };

    // Expires with the event, so a Subscription that outlives it knows not to reach it.
    std::weak_ptr<void> Lifetime() {
        if (!_lifetime)
            _lifetime = std::make_shared<char>(0);
        return _lifetime;
    }

    void Sweep() {
        if (_raising != 0)
            return;
        if (_dead != 0) {
            std::erase_if(_entries, [](const Entry& e) { return e.id == 0; });
            _dead = 0;
        }
        if (!_pending.empty()) {
            for (auto& entry : _pending)
                _entries.push_back(std::move(entry));
            _pending.clear();
        }
    }

    std::vector<Entry> _entries;
    std::vector<Entry> _pending;
    std::uint64_t _lastId = 0;
    std::size_t _dead = 0;
    int _raising = 0;
    std::shared_ptr<void> _lifetime;
};

// Unsubscribes on destruction; the usual member of a component that listens while enabled.
// Safe when the event goes first (a registry destroyed before its listener).
class Subscription {
public:
    Subscription() = default;
    template <class... Args>
    Subscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : _release([&event, life = event.Lifetime(), token = event.Subscribe(std::move(handler))] {
              if (!life.expired())
                  event.Unsubscribe(token);
          }) {}
    Subscription(Subscription&& other) noexcept : _release(std::exchange(other._release, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _release = std::exchange(other._release, {});
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (_release)
            std::exchange(_release, {})();
    }
    bool IsActive() const { return static_cast<bool>(_release); }

private:
    std::function<void()> _release;
};

} // namespace hm
