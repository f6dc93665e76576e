/*
 * Connects a store row to its widgets: paths from the row's JSON go to the load context, and
 * static helpers then bind, fill and switch the widgets. The helpers check for a null reference,
 * so a row may lack a widget.
 */
#pragma once
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Presentation/WidgetText.h"
#include <functional>
#include <string>

// Reads a row's widget paths and binds the row's buttons.
class StoreRowFields {
public:
    // Both arguments are kept as references, so the JSON and the load context must outlive this
    // object.
    StoreRowFields(const nlohmann::json& f, engine::LoadContext& ctx) : f_(f), ctx_(ctx) {}
    template <class T> void Link(const char* key, engine::Ref<T>& ref) {
        std::string p;
        // A key that cannot be read leaves the reference untouched.
        if (engine::fields::Read(f_, key, p)) ctx_.Link(ref, p);
    }
    void LinkObject(const char* key, engine::Ref<engine::GameObject>& ref) {
        std::string p;
        if (engine::fields::Read(f_, key, p)) ctx_.LinkObject(ref, p);
    }

    // The row keeps `binding`; binding again replaces the earlier handler.
    static void Bind(const engine::Ref<engine::Button>& button, engine::Connection& binding,
                     std::function<void()> handler) {
        // Without a button the binding is overwritten with an empty connection.
        binding = button ? button->onClick.Subscribe(std::move(handler)) : engine::Connection();
    }
    // Arabic texts arrive shaped, in display order.
    static void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
        // The language is looked up at each call, so a text set again after a language change gets
        // the right flag.
        if (t) WidgetText::Set(*t, s, EconomyData::Instance().CurrentLanguage == Language::ar);
    }
    static void SetInteractable(const engine::Ref<engine::Button>& b, bool on) {
        if (b) b->setInteractable(on);
    }

private:
    const nlohmann::json& f_;
    engine::LoadContext& ctx_;
};
