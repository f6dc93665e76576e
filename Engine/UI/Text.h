#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include <string>

namespace engine {

class Text : public Component {
public:
    const std::string& text() const { return text_; }
    void setText(std::string s) { text_ = std::move(s); }
    Vector4 color{1.f};
    void Deserialize(const nlohmann::json& fields, LoadContext& ctx) override;

private:
    std::string text_;
};

} // namespace engine
