#pragma once
// What the editor benchmarks share: a private home, so that nothing of the
// user's own settings or files is read or written, and the median of runs.
#include <QByteArray>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

// Before the application is made: the settings and data folders it finds.
inline void UsePrivateHome(const QTemporaryDir& home)
{
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Once the application exists: where its settings are kept.
inline void UsePrivateSettings(const QTemporaryDir& home)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
