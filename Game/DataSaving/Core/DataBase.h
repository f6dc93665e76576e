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

    // A failed allocation leaves no instance (the next use loads again) and reaches the caller.
    static void Load() {
        const std::string& path = DataPath();
        m_Instance.reset();
        auto read = RecordFile::Read(path);
        auto loaded = std::make_unique<T>();
        if (read.status == RecordFile::ReadStatus::Loaded) {
            loaded->ReadJson(read.json);
            loaded->Normalize();
            // Whatever the reader or Normalize dropped or changed is still in the original file.
            const auto changes = RecordJson::Changes(read.json, loaded->ToJson());
            if (!changes.empty()) RecordJson::KeepOriginal(path, changes);
        }
        m_Instance = std::move(loaded);
        switch (read.status) {
        case RecordFile::ReadStatus::Loaded:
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

    // Writes the record at once, whatever the tutorial state (not when it is read-only or held).
    static bool InitialSave() {
        if (m_Held || m_ReadOnly) return false;
        return SaveQueue::Get().WriteNow(DataPath(), &Text);
    }

    // After a failed restore: the record is never written again in this process, so the files keep
    // what the last good session wrote.
    static void HoldSaves() { m_Held = true; }
    static bool SavesHeld() { return m_Held; }

    // Unless the tutorial is running, the record is written at the end of the frame as it is then (see
    // SaveQueue). False when the tutorial blocks it, the record is read-only or its last write failed.
    static bool Save() {
        if (m_Held || RecordFile::SavesBlockedByTutorial()) return false;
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
        m_Held = false;
        m_ReadOnly = false;
    }

private:
    static std::optional<std::string> Text() {
        if (m_Held) return std::nullopt;
        return RecordFile::Text(DataPath(), Instance().ToJson());
    }

    static inline std::unique_ptr<T> m_Instance;
    static inline std::string m_DataPath;
    static inline bool m_Held = false;
    static inline bool m_ReadOnly = false;
};

} // namespace DataManagementX
