#pragma once
#include "Engine/Platform/Debug.h"
#include "Game/DataSaving/Core/RecordFile.h"
#include "Game/DataSaving/Core/SaveQueue.h"
#include <memory>
#include <optional>
#include <string>

namespace DataManagementX {

// Process-wide store of one saved record type T (CRTP). T provides:
//   static constexpr const char* kRecordName;   file name without ".json"
//   void ReadJson(const nlohmann::json&);       lenient field reading
//   void Normalize();                           bring loaded values into range
//   nlohmann::ordered_json ToJson() const;      fields in file order
template <class T> class DataBase {
public:
    // The loaded record; the first use loads it.
    static T& Instance() {
        if (!m_Instance) Load();
        return *m_Instance;
    }

    static const std::string& DataPath() {
        if (m_DataPath.empty()) m_DataPath = RecordFile::PathFor(T::kRecordName);
        return m_DataPath;
    }

    static void Load() {
        const std::string& path = DataPath();
        auto read = RecordFile::Read(path);
        m_Instance = std::make_unique<T>();
        switch (read.status) {
        case RecordFile::ReadStatus::Loaded:
            m_Instance->ReadJson(read.json);
            m_Instance->Normalize();
            engine::Debug::Log("Loaded Data from " + path);
            break;
        case RecordFile::ReadStatus::Missing:
        case RecordFile::ReadStatus::MovedAside:
            InitialSave();
            break;
        case RecordFile::ReadStatus::Unusable:
            m_ReadOnly = true; // the file on disk was not read: never replace it with these defaults
            break;
        }
    }

    // Writes the record at once, whatever the tutorial state (not when it is read-only).
    static bool InitialSave() {
        if (m_ReadOnly) return false;
        return SaveQueue::Get().WriteNow(DataPath(), &Text);
    }

    // Unless the tutorial is running, the record is written at the end of the frame as it is then (see
    // SaveQueue). False when the tutorial blocks it, the record is read-only or its last write failed.
    static bool Save() {
        if (RecordFile::SavesBlockedByTutorial()) return false;
        Instance();
        if (m_ReadOnly) return false;
        return SaveQueue::Get().MarkDirty(DataPath(), &Text);
    }

    // True when the record's file could not be read nor moved aside: it is kept as it is, and nothing
    // is written to it this session.
    static bool IsReadOnly() { return m_ReadOnly; }

    // Tests only: forget the instance and the path so the next use loads from the current data folder.
    static void ResetForTests() {
        m_Instance.reset();
        m_DataPath.clear();
        m_ReadOnly = false;
    }

private:
    static std::optional<std::string> Text() { return RecordFile::Text(DataPath(), Instance().ToJson()); }

    static inline std::unique_ptr<T> m_Instance;
    static inline std::string m_DataPath;
    static inline bool m_ReadOnly = false;
};

} // namespace DataManagementX
