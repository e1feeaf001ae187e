// SettingsStore on QSettings: INI file "Tarnwick.ini" in the user's configuration folder, group "Deckwright".
#pragma once

#include "front/settings_store.h"

#include <memory>

class QSettings;

namespace deckwright {

class QSettingsStore : public SettingsStore {
public:
    QSettingsStore();
    ~QSettingsStore() override;
    std::string GetSetting(const std::string& key, const std::string& defaultValue) override;
    // Flushes to disk before returning; throws std::runtime_error when the file cannot be written.
    void SaveSetting(const std::string& key, const std::string& value) override;
    // Where the values live (for messages and tests).
    std::string fileName() const;

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace deckwright
