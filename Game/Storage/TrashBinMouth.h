#pragma once
#include "Engine/Core/Component.h"

// The trigger volume round the bin: what is thrown against the bin is handed to it.
class TrashBinMouth : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};
