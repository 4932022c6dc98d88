#include "platform/settings/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>

#include <cstdio>

namespace wdx::platform {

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
                                .arg(SettingsFile::ProgramFileName(), shown)
                                .toLocal8Bit();
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
}

} // namespace

SettingsFile::SettingsFile(const QString& path)
    : path_(path)
    , settings_(path, QSettings::IniFormat) {}

SettingsFile::~SettingsFile() {
    if (!closed_)
        Close();
}

QString SettingsFile::ConfigFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString SettingsFile::ProgramFileName() {
    // The kernel's link names the program file even without an application object.
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!exe.isEmpty())
        return QFileInfo(exe).fileName();
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return QStringLiteral("wardex");
}

QString SettingsFile::PathFor(const QString& programFileName) {
    return ConfigFolder() + QLatin1Char('/') + programFileName + QLatin1String(SettingsSuffix);
}

QString SettingsFile::DefaultPath() {
    return PathFor(ProgramFileName());
}

QString SettingsFile::ReadString(const QString& name) const {
    const QVariant value = settings_.value(name);
    // An unquoted value with commas, as a hand-edited file may hold, reads as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

void SettingsFile::WriteString(const QString& name, const QString& value) {
    settings_.setValue(name, value);
    written_ = true;
}

bool SettingsFile::Close() {
    closed_ = true;
    if (!written_)
        return true;
    settings_.sync();
    // A format error only concerns what was read; the changes are written all the same.
    if (settings_.status() != QSettings::AccessError)
        return true;
    warnWriteFailed(path_);
    return false;
}

} // namespace wdx::platform
