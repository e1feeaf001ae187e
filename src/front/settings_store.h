// The per-user store of text values, as an interface so Qt-free code (samples, command line) can use it.
#pragma once

#include <map>
#include <string>

namespace deckwright {

namespace settings {
// Where the store lives: the application's name and the section of its keys.
inline constexpr const char* kApplication = "Tarnwick";
inline constexpr const char* kSection = "Deckwright";
// The scrambled list of the sample files.
inline constexpr const char* kSnapshot = "Snapshot";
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
