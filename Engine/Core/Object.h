#pragma once
#include <memory>
#include <string>

namespace engine {

// Shared liveness cell: Ref<T> handles read it to know whether the object still exists.
struct Life {
    class Object* object = nullptr;
};

// Base of everything that lives in a scene and can be referred to weakly.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::shared_ptr<Life>& life() const { return life_; }

protected:
    std::string name_;

private:
    std::shared_ptr<Life> life_;
};

} // namespace engine
