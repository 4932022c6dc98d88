#include "settings/settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>

#include <cstdio>

namespace wdx::settings {

namespace {

constexpr auto SettingsSuffix = ".ini";

// Reports a failed write once per file and run: the window and the store
// module both write at program end, and one line says it all.
void warnWriteFailed(const QString& path) {
    static QSet<QString> warned;
    if (warned.contains(path))
        return;
    warned.insert(path);
    QString shown = path;
    shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray line = QStringLiteral("%1: warning: settings not saved, cannot write %2\n")
                                .arg(SettingsFile::programFileName(), shown)
                                .toLocal8Bit();
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
}

} // namespace

SettingsFile::SettingsFile(const QString& path)
    : m_path(path)
    , m_settings(path, QSettings::IniFormat) {}

SettingsFile::~SettingsFile() {
    if (!m_closed)
        close();
}

QString SettingsFile::configFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString SettingsFile::programFileName() {
    // The kernel's link names the program file even without an application object.
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!exe.isEmpty())
        return QFileInfo(exe).fileName();
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return QStringLiteral("wardex");
}

QString SettingsFile::defaultPath() {
    return configFolder() + QLatin1Char('/') + programFileName() + QLatin1String(SettingsSuffix);
}

QString SettingsFile::stateFolder() {
    // A relative XDG_STATE_HOME is invalid by the base directory rules and is ignored.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QLatin1String("/.local/state");
    return base + QLatin1Char('/') + programFileName();
}

QString SettingsFile::readString(const QString& name) const {
    const QVariant value = m_settings.value(name);
    // An unquoted value with commas, as a hand-edited file may hold, reads as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

void SettingsFile::writeString(const QString& name, const QString& value) {
    m_settings.setValue(name, value);
    m_written = true;
}

bool SettingsFile::close() {
    m_closed = true;
    if (!m_written)
        return true;
    m_settings.sync();
    // A format error only concerns what was read; the changes are written all the same.
    if (m_settings.status() != QSettings::AccessError)
        return true;
    warnWriteFailed(m_path);
    return false;
}

} // namespace wdx::settings
