#pragma once
#include "Engine/Core/Object.h"
#include <memory>

namespace engine {

// Weak handle to a scene object or component: reads as null once the object is destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : life_(p ? p->life() : nullptr) {}
    template <class U> Ref(const Ref<U>& other) : life_(other.life_) {
        static_assert(std::is_convertible_v<U*, T*>);
    }

    T* get() const {
        if (!life_ || !life_->object) return nullptr;
        return static_cast<T*>(life_->object);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { life_.reset(); }

private:
    template <class U> friend class Ref;
    std::shared_ptr<Life> life_;
};

} // namespace engine
