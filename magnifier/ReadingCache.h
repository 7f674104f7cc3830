// A value read from the platform and used again for a short while. Under Wine every query of the
// screen's size or of a cursor's hot spot is a request to the window server (or a copy of two
// bitmaps); a live frame asks for them up to sixty times a second although they change only when
// the user changes the display or the pointer's shape. A reading is used again while it is younger
// than its lifetime and asked for with the same key; it is read afresh otherwise, and after
// Forget. A failed read is not kept.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

template <class Key, class Value>
class ReadingCache {
  public:
    explicit ReadingCache(std::uint64_t lifetimeMs) : lifetimeMs_(lifetimeMs) {}

    // read() returns std::optional<Value>; it is called only when no usable reading is kept.
    template <class Read>
    std::optional<Value> Get(const Key& key, std::uint64_t nowMs, Read&& read) {
        if (kept_ && kept_->key == key && nowMs >= kept_->takenMs && nowMs - kept_->takenMs < lifetimeMs_)
            return kept_->value;
        std::optional<Value> value = std::forward<Read>(read)();
        if (value)
            kept_ = Entry{key, *value, nowMs};
        else
            kept_.reset();
        return value;
    }

    void Forget() { kept_.reset(); }

  private:
    struct Entry {
        Key key;
        Value value;
        std::uint64_t takenMs;
    };
    std::uint64_t lifetimeMs_;
    std::optional<Entry> kept_;
};
