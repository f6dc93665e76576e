/*
 * Points the shared Life cell at the object and nulls it on destruction, so remaining Refs read
 * null.
 */
#include "Engine/Core/Object.h"

namespace engine {

Object::Object() : life_(std::make_shared<Life>()) {
    life_->object = this;
}

Object::~Object() {
    life_->object = nullptr;
}

} // namespace engine
