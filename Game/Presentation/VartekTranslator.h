#pragma once
#include "Engine/Core/Event.h"
#include "Game/Presentation/Language.h"

// Process-wide translator: the language-changed event (the translation requests come later).
class VartekTranslator {
public:
    using Language = ::Language;
    static engine::Event<Language>& OnLanguageUpdate() {
        static engine::Event<Language> e;
        return e;
    }
};
