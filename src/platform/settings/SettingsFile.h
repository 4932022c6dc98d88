#pragma once

#include <QSettings>
#include <QString>

namespace wdx::platform {

// The program's settings: an INI file named after the running program file,
// in the user's configuration folder. A missing file reads as empty values;
// a file that cannot be written loses the changes with one warning on
// standard error per file and run, and never stops the program.
class SettingsFile {
public:
    // Opens the file at path for reading and writing.
    explicit SettingsFile(const QString& path);
    // Closes the file if Close was not called.
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // The user's configuration folder: $XDG_CONFIG_HOME, else ~/.config.
    static QString ConfigFolder();
    // File name of the running program, without its folder.
    static QString ProgramFileName();
    // The settings file of a program file name in the configuration folder.
    static QString PathFor(const QString& programFileName);
    // The settings file of the running program.
    static QString DefaultPath();

    QString Path() const { return path_; }

    // A missing value reads as empty text.
    QString ReadString(const QString& name) const;
    void WriteString(const QString& name, const QString& value);

    // Writes pending changes to the file. Returns false when they could not
    // be written; the first failure for this file in a run prints one warning.
    bool Close();

private:
    QString path_;
    QSettings settings_;
    bool written_ = false;
    bool closed_ = false;
};

} // namespace wdx::platform
