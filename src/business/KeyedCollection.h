#pragma once

#include "platform/core/Error.h"

#include <QString>
#include <memory>
#include <vector>

namespace business {

// An ordered collection of value objects, each with an optional key unique among the keys
// given: positions count from 1 in insertion order; removing one moves the later ones up.
template <class T>
class KeyedCollection {
    struct Member {
        QString key;
        std::shared_ptr<T> object;
    };

public:
    int Count() const { return int(members_.size()); }

    T& Item(int position) const { return *members_.at(indexOf(position)).object; }
    T& Item(const QString& key) const { return *members_.at(indexOf(key)).object; }

    void Remove(int position) { members_.erase(members_.begin() + indexOf(position)); }
    void Remove(const QString& key) { members_.erase(members_.begin() + indexOf(key)); }

    // Removes every member, last first, as the windows empty it.
    void Clear() {
        for (int position = Count(); position >= 1; --position)
            Remove(position);
    }

    // The members from the first to the last.
    class const_iterator {
    public:
        using Inner = typename std::vector<Member>::const_iterator;
        explicit const_iterator(Inner inner) : inner_(inner) {}
        T& operator*() const { return *inner_->object; }
        const_iterator& operator++() {
            ++inner_;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return inner_ != other.inner_; }

    private:
        Inner inner_;
    };
    const_iterator begin() const { return const_iterator(members_.begin()); }
    const_iterator end() const { return const_iterator(members_.end()); }

protected:
    // Appends the new member, under key when key is not empty.
    T& append(T value, const QString& key) {
        if (!key.isEmpty() && find(key) >= 0)
            throw inv::Error(457, QStringLiteral("Collection"),
                             QStringLiteral("This key is already associated with an element of "
                                            "this collection."));
        members_.push_back({key, std::make_shared<T>(std::move(value))});
        return *members_.back().object;
    }

private:
    int find(const QString& key) const {
        for (size_t i = 0; i < members_.size(); ++i)
            if (!members_[i].key.isEmpty() && members_[i].key == key)
                return int(i);
        return -1;
    }
    size_t indexOf(int position) const {
        if (position < 1 || position > Count())
            throw inv::Error(9, QStringLiteral("Collection"), QStringLiteral("Subscript out of range"));
        return size_t(position - 1);
    }
    size_t indexOf(const QString& key) const {
        const int index = find(key);
        if (index < 0)
            throw inv::Error(5, QStringLiteral("Collection"),
                             QStringLiteral("Invalid procedure call or argument"));
        return size_t(index);
    }

    std::vector<Member> members_;
};

}  // namespace business
