#pragma once
#include "Engine/Core/Scene.h"
#include "Engine/Core/Template.h"
#include "Engine/Core/Utf8.h"
#include "Engine/UI/Text.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Presentation/VartekTranslator.h"
#include "tests/Foundation/LogCapture.h"
#include "tests/Support/EngineFixture.h"
#include <string>

// Clean engine, fresh economy record in a temp folder, no language listeners, no translator settings.
class LocalisationTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        EconomyData::ResetForTests();
        VartekTranslator::OnLanguageUpdate().Clear();
        VartekTranslator::UseSettings(std::nullopt);
        engine::Debug::SetEchoToStderr(false);
    }
    void TearDown() override {
        engine::Debug::SetEchoToStderr(true);
        VartekTranslator::UseSettings(std::nullopt);
        VartekTranslator::OnLanguageUpdate().Clear();
        EngineFixture::TearDown();
        EconomyData::ResetForTests();
    }

    static void StoreLanguage(int value) {
        EconomyData::Instance().CurrentLanguage = static_cast<Language>(value);
    }

    // Stores the language and tells the listeners, the way the game data manager does.
    static void ChangeLanguage(Language language) {
        EconomyData::Instance().CurrentLanguage = language;
        VartekTranslator::OnLanguageUpdate().Invoke(language);
    }

    LogCapture log;
};

// Code points of a UTF-8 string.
inline std::u32string CodePoints(const std::string& s) {
    return engine::utf8::Decode(s);
}

inline bool IsPresentationForm(char32_t c) {
    return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}
// An Arabic letter left in its logical form although it joins (the lone hamza never joins).
inline bool IsLogicalArabic(char32_t c) {
    return c >= 0x0600 && c <= 0x06FF && c != U'\u0621';
}
