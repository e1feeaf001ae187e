// QSettings behind the SettingsStore interface.
#include "app/settings_qt.h"

#include <QSettings>
#include <QString>

#include <stdexcept>

namespace deckwright {

namespace {
// Every key goes under the settings::kSection group, written as "section/key", so all the window's
// values share one group.
QString Key(const std::string& key) {
    return QString::fromLatin1(settings::kSection) + QLatin1Char('/') + QString::fromStdString(key);
}
} // namespace

QSettingsStore::QSettingsStore()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QString::fromLatin1(settings::kApplication))) {}

QSettingsStore::~QSettingsStore() = default;

// Gives defaultValue only when the key is absent: a stored empty string comes back empty, not as
// the default.
std::string QSettingsStore::GetSetting(const std::string& key, const std::string& defaultValue) {
    // Another copy of the program may have written since: read what is on disk.
    m_settings->sync();
    QString k = Key(key);
    if (!m_settings->contains(k))
        return defaultValue;
    return m_settings->value(k).toString().toStdString();
}

void QSettingsStore::SaveSetting(const std::string& key, const std::string& value) {
    m_settings->setValue(Key(key), QString::fromStdString(value));
    // Writes at once, so that status() below reports this write's outcome rather than an earlier
    // or later one.
    m_settings->sync();
    // A failed write throws, and the message names the key and the file's path.
    if (m_settings->status() != QSettings::NoError)
        throw std::runtime_error("Cannot save the setting " + key + " in " + fileName());
}

std::string QSettingsStore::fileName() const {
    return m_settings->fileName().toStdString();
}

} // namespace deckwright
