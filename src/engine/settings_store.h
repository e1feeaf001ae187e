// The per-user store of text values, as an interface so Qt-free code (samples, command line) can use it.
#pragma once

#include <map>
#include <string>

namespace deckwright {

namespace settings {
inline constexpr const char* kApplication = "Tarnwick";
inline constexpr const char* kSection = "Deckwright";
inline constexpr const char* kCombo1 = "Combo1";
inline constexpr const char* kText1 = "Text1";
inline constexpr const char* kText2 = "Text2";
inline constexpr const char* kExtension = "Extension";
inline constexpr const char* kLastFolder = "LastFolder";
inline constexpr const char* kLastFolderDot = "LastFolderDot";
inline constexpr const char* kSnapshot = "Snapshot";
// "1" keeps letters of every script in names, "0" (or absent) filters them to Windows-1252.
inline constexpr const char* kKeepLetters = "KeepLetters";
} // namespace settings

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored value, or the default when the key does not exist (an empty stored text is a value).
    virtual std::string GetSetting(const std::string& key, const std::string& defaultValue) = 0;
    // Stores the value; the write is complete when the call returns. Throws when the store refuses it.
    virtual void SaveSetting(const std::string& key, const std::string& value) = 0;
};

// A store that lives only as long as the object (tests, and front ends that must not persist anything).
class MemorySettingsStore : public SettingsStore {
public:
    std::string GetSetting(const std::string& key, const std::string& defaultValue) override {
        auto it = m_values.find(key);
        return it == m_values.end() ? defaultValue : it->second;
    }
    void SaveSetting(const std::string& key, const std::string& value) override { m_values[key] = value; }
    bool contains(const std::string& key) const { return m_values.count(key) != 0; }

private:
    std::map<std::string, std::string> m_values;
};

} // namespace deckwright
