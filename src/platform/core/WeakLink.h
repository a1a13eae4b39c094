#pragma once
// Links to an object that callbacks may outlive: a store completion, a timer,
// a service event that arrives after its receiver is gone. The object holds a
// Weakable as its last member, so that every link is cut before any other
// member goes; a callback captures a WeakLink and asks it for the object
// before touching it. One thread: a link checked is good until the callback
// itself destroys the object, which it asks again afterwards.
//
//   class Saver {
//       void issue() {
//           store.write(..., [self = weak_.link()](const Result& r) {
//               if (Saver* s = self.get()) s->completed(r);
//           });
//       }
//       Weakable<Saver> weak_{this};
//   };

#include <cassert>
#include <memory>

namespace vs {

template <class T>
class Weakable;

template <class T>
class WeakLink {
public:
    // A link to nothing: get() gives nullptr.
    WeakLink() = default;

    // The object, or nullptr once it is gone.
    T* get() const { return alive() ? object_ : nullptr; }
    bool alive() const { return !token_.expired(); }
    explicit operator bool() const { return alive(); }
    T* operator->() const {
        assert(alive() && "a link is followed only while its object lives");
        return object_;
    }

private:
    friend class Weakable<T>;
    WeakLink(T* object, const std::shared_ptr<const char>& token) : object_(object), token_(token) {}

    T* object_ = nullptr;
    std::weak_ptr<const char> token_;
};

template <class T>
class Weakable {
public:
    explicit Weakable(T* owner) : owner_(owner) { assert(owner && "a weakable object has an owner"); }
    // A copy or a move would carry the links to another object.
    Weakable(const Weakable&) = delete;
    Weakable& operator=(const Weakable&) = delete;

    WeakLink<T> link() const { return WeakLink<T>(owner_, token_); }

private:
    T* owner_;
    std::shared_ptr<const char> token_ = std::make_shared<const char>('\0');
};

}  // namespace vs
