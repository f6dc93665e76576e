#pragma once
#include "Engine/Core/Component.h"
#include <memory>

namespace engine {

// Marks an object made by an ObjectPool: which pool it belongs to and whether it waits in it.
class PooledInstance : public Component {
public:
    bool BelongsTo(const std::shared_ptr<const void>& poolToken) const {
        return !pool_.owner_before(poolToken) && !poolToken.owner_before(pool_);
    }
    bool pooled() const { return pooled_; }

private:
    friend class ObjectPool;
    std::weak_ptr<const void> pool_;
    bool pooled_ = false;
};

} // namespace engine
