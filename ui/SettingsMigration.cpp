/*
 * Copies the old settings key by key, but only when an old file exists and a current one does not.
 */
#include "ui/SettingsMigration.h"

#include <QFileInfo>
#include <QSettings>

#include "ui/KorvelApp.h"

namespace {

constexpr const char* kOldSettingsOrganization = "Local AppWizard-Generated Applications";

}  // namespace

void CarryOverOldSettings()
{
    QSettings current(kSettingsOrganization, kSettingsApplication);
    // Once the current file exists, later starts copy nothing and so cannot overwrite newer
    // choices.
    if (QFileInfo::exists(current.fileName()))
        return;
    const QSettings old(kOldSettingsOrganization, kSettingsApplication);
    if (!QFileInfo::exists(old.fileName()))
        return;
    for (const QString& key : old.allKeys())
        current.setValue(key, old.value(key));
    current.sync();
}
